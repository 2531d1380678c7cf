#include "app/recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <vector>

#include "world/bytes.h"
#include "world/zztworld.h"

namespace recovery {

QString Folder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString FilePath(bool bSuperZZT) {
    return Folder() + (bSuperZZT ? QStringLiteral("/recovery.szt") : QStringLiteral("/recovery.zzt"));
}

namespace {

uint64_t Hash(const std::vector<uint8_t>& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (uint8_t c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

bool WriteRecovery(const std::vector<uint8_t>& bytes, bool super, std::string& retError) {
    if (!QDir().mkpath(Folder())) {
        retError = "cannot create the folder " + Folder().toStdString();
        return false;
    }
    if (!kovbytes::WriteFileAtomically(QFile::encodeName(FilePath(super)).toStdString(), bytes, retError))
        return false;
    // Only one recovered world may wait; an older one of the other kind is stale now.
    QFile::remove(FilePath(!super));
    return true;
}

}  // namespace

bool SaveRecovery(clsZZTWorld& world, std::string& retError) {
    return SaveRecovery(world, world.UnsavedChanges(), retError);
}

bool SaveRecovery(clsZZTWorld& world, bool unsaved, std::string& retError) {
    if (!unsaved) return true;
    std::vector<uint8_t> bytes;
    // Encoding leaves the world's name alone, unlike SaveWorld, so the recovered world keeps it.
    if (!world.EncodeWorld(bytes, retError)) return false;
    return WriteRecovery(bytes, world.IsSuperZZT(), retError);
}

void RemoveRecovery() {
    QFile::remove(FilePath(false));
    QFile::remove(FilePath(true));
}

void Keeper::Tick(clsZZTWorld& world, bool unsaved, Clock::time_point now) {
    if (!unsaved) {
        if (wrote_) RemoveRecovery();
        wrote_ = false;
        lastWritten_.reset();
        lastCheck_.reset();
        return;
    }
    // The minute starts with the first change: work younger than that is all a crash can lose.
    if (!lastCheck_) {
        lastCheck_ = now;
        return;
    }
    if (now - *lastCheck_ < Interval) return;
    lastCheck_ = now;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!world.EncodeWorld(bytes, error)) return;  // the exit says why, should it fail then too
    const uint64_t hash = Hash(bytes);
    if (lastWritten_ == hash) return;
    if (!WriteRecovery(bytes, world.IsSuperZZT(), error)) return;
    lastWritten_ = hash;
    wrote_ = true;
}

bool Keeper::Final(clsZZTWorld& world, bool unsaved, std::string& retError) {
    if (!unsaved) {
        if (wrote_) RemoveRecovery();
        wrote_ = false;
        return true;
    }
    if (!SaveRecovery(world, true, retError)) return false;
    wrote_ = true;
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
    RemoveRecovery();
    return result;
}

}  // namespace recovery
