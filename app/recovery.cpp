#include "app/recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <vector>

#include "world/zztworld.h"

namespace recovery {

QString Folder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString FilePath(bool bSuperZZT) {
    return Folder() + (bSuperZZT ? QStringLiteral("/recovery.szt") : QStringLiteral("/recovery.zzt"));
}

bool SaveRecovery(clsZZTWorld& world, std::string& retError) {
    if (!world.UnsavedChanges()) return true;
    std::vector<uint8_t> bytes;
    // Encoding leaves the world's name alone, unlike SaveWorld, so the recovered world keeps it.
    if (!world.EncodeWorld(bytes, retError)) return false;
    if (!QDir().mkpath(Folder())) {
        retError = "cannot create the folder " + Folder().toStdString();
        return false;
    }
    QSaveFile out(FilePath(world.IsSuperZZT()));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !out.commit()) {
        retError = out.errorString().toStdString();
        return false;
    }
    // Only one recovered world may wait; an older one of the other kind is stale now.
    QFile::remove(FilePath(!world.IsSuperZZT()));
    return true;
}

Offer OfferRecovery(clsZZTWorld& world, const toolkit::MsgResponder& box) {
    const QFileInfo zzt(FilePath(false)), szt(FilePath(true));
    if (!zzt.exists() && !szt.exists()) return Offer::None;
    // Both exist only when a removal failed; the newer one is the last exit's.
    const QFileInfo& found =
        !zzt.exists() ? szt : !szt.exists() ? zzt : (szt.lastModified() > zzt.lastModified() ? szt : zzt);
    const QString path = found.filePath();

    auto ask = [&box](const toolkit::MsgRequest& r) { return box ? box(r) : toolkit::MsgResult::No; };
    Offer result = Offer::Declined;
    if (ask({QString::fromLatin1(Question), toolkit::MsgButtons::YesNo, toolkit::MsgIcon::None,
             QStringLiteral("Confirmation")}) == toolkit::MsgResult::Yes) {
        std::string err, warn;
        // No question for an unknown kind: the model then refuses the file and keeps the world.
        if (world.LoadWorld(path.toStdString(), err, warn)) {
            world.SetUnsavedChanges(true);
            result = Offer::Recovered;
        } else {
            ask({QStringLiteral("The recovered world could not be opened:\r\n") + QString::fromStdString(err),
                 toolkit::MsgButtons::OK, toolkit::MsgIcon::Critical, toolkit::ProgramTitle()});
            result = Offer::Unreadable;
        }
    }
    QFile::remove(FilePath(false));
    QFile::remove(FilePath(true));
    return result;
}

}  // namespace recovery
