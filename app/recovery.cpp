#include "app/recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>
#include <vector>

#include "world/bytes.h"
#include "world/zztworld.h"

namespace recovery {

QString Question(const QString& worldName, const QString& fromFile) {
    const QString world = worldName.isEmpty() ? QStringLiteral("a world")
                                              : QStringLiteral("the world \"") + worldName + QLatin1Char('"');
    const QString from = fromFile.isEmpty() ? QStringLiteral("a new world") : QStringLiteral("from ") + fromFile;
    return QStringLiteral("Kov was closed with unsaved changes to ") + world + QStringLiteral(" (") + from +
           QStringLiteral("). Open the recovered world?");
}

QString Folder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

namespace {

// The files of one editor's recovery share a stem: "recovery-<process id>" (or "recovery", as
// an older editor named them), with .zzt or .szt for the world, .from for the world's file and
// .lock for the claim.
QString OwnStem() { return QStringLiteral("recovery-") + QString::number(QCoreApplication::applicationPid()); }

QString StemPath(const QString& stem, const char* ext) { return Folder() + QLatin1Char('/') + stem + QLatin1String(ext); }

std::unique_ptr<QLockFile>& Claimed() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// Takes the claim of another editor's files when that editor no longer runs.
std::unique_ptr<QLockFile> ClaimLeftBehind(const QString& stem) {
    auto lock = std::make_unique<QLockFile>(StemPath(stem, ".lock"));
    lock->setStaleLockTime(0);  // an editor may run for days: only a dead process frees its files
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

uint64_t Hash(const std::vector<uint8_t>& bytes, const QString& from) {
    uint64_t h = 14695981039346656037ull;
    for (uint8_t c : bytes) h = (h ^ c) * 1099511628211ull;
    for (QChar c : from) h = (h ^ c.unicode()) * 1099511628211ull;
    return h;
}

void RemoveStem(const QString& stem) {
    QFile::remove(StemPath(stem, ".zzt"));
    QFile::remove(StemPath(stem, ".szt"));
    QFile::remove(StemPath(stem, ".from"));
}

bool WriteRecovery(const std::vector<uint8_t>& bytes, bool super, const QString& from, std::string& retError) {
    if (!QDir().mkpath(Folder())) {
        retError = "cannot create the folder " + Folder().toStdString();
        return false;
    }
    const QString stem = OwnStem();
    const std::string fromPath = QFile::encodeName(StemPath(stem, ".from")).toStdString();
    if (from.isEmpty()) {
        QFile::remove(StemPath(stem, ".from"));
    } else {
        const QByteArray utf8 = from.toUtf8();
        if (!kovbytes::WriteFileAtomically(fromPath, std::vector<uint8_t>(utf8.begin(), utf8.end()), retError))
            return false;
    }
    if (!kovbytes::WriteFileAtomically(QFile::encodeName(FilePath(super)).toStdString(), bytes, retError))
        return false;
    // One world per editor: its older one of the other kind is stale now.
    QFile::remove(FilePath(!super));
    return true;
}

bool Encode(clsZZTWorld& world, std::vector<uint8_t>& bytes, std::string& retError) {
    // Encoding leaves the world's name alone, unlike SaveWorld, so the recovered world keeps it;
    // a board too large to save is kept whole, as the loader reads it.
    return world.EncodeWorld(bytes, retError, true);
}

}  // namespace

QString FilePath(bool bSuperZZT) { return StemPath(OwnStem(), bSuperZZT ? ".szt" : ".zzt"); }

void Claim() {
    if (Claimed()) return;
    QDir().mkpath(Folder());
    auto lock = std::make_unique<QLockFile>(StemPath(OwnStem(), ".lock"));
    lock->setStaleLockTime(0);
    // Without a claim the files are still written; another editor might then offer them early.
    if (lock->tryLock(0)) Claimed() = std::move(lock);
}

void Release() { Claimed().reset(); }

bool SaveRecovery(clsZZTWorld& world, std::string& retError, const QString& fromFile) {
    return SaveRecovery(world, world.UnsavedChanges(), retError, fromFile);
}

bool SaveRecovery(clsZZTWorld& world, bool unsaved, std::string& retError, const QString& fromFile) {
    if (!unsaved) return true;
    std::vector<uint8_t> bytes;
    if (!Encode(world, bytes, retError)) return false;
    return WriteRecovery(bytes, world.IsSuperZZT(), fromFile, retError);
}

void RemoveRecovery() { RemoveStem(OwnStem()); }

void Keeper::Tick(clsZZTWorld& world, bool unsaved, Clock::time_point now, const QString& fromFile) {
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
    if (!Encode(world, bytes, error)) return;  // the exit says why, should it fail then too
    const uint64_t hash = Hash(bytes, fromFile);
    if (lastWritten_ == hash) return;
    if (!WriteRecovery(bytes, world.IsSuperZZT(), fromFile, error)) return;
    lastWritten_ = hash;
    wrote_ = true;
}

bool Keeper::Final(clsZZTWorld& world, bool unsaved, std::string& retError, const QString& fromFile) {
    if (!unsaved) {
        if (wrote_) RemoveRecovery();
        wrote_ = false;
        return true;
    }
    if (!SaveRecovery(world, true, retError, fromFile)) return false;
    wrote_ = true;
    return true;
}

Offer OfferRecovery(clsZZTWorld& world, const toolkit::MsgResponder& box, QString* retFromFile) {
    // Newest first; a stem with both kinds (a removal failed) offers its newer one.
    const QFileInfoList files =
        QDir(Folder()).entryInfoList({QStringLiteral("recovery*.zzt"), QStringLiteral("recovery*.szt")},
                                     QDir::Files | QDir::Hidden, QDir::Time);
    auto ask = [&box](const toolkit::MsgRequest& r) { return box ? box(r) : toolkit::MsgResult::No; };
    Offer result = Offer::None;
    QStringList done;
    for (const QFileInfo& file : files) {
        const QString stem = file.completeBaseName();
        if (done.contains(stem)) continue;
        // This editor's own stem holds only what a process of the same number left behind.
        std::unique_ptr<QLockFile> claim;
        if (stem != OwnStem() && !(claim = ClaimLeftBehind(stem))) continue;  // its editor still runs
        done << stem;
        QFile fromFile(StemPath(stem, ".from"));
        const QString from = fromFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(fromFile.readAll()) : QString();
        clsZZTWorld found;
        std::string err, warn;
        // No question for an unknown kind: the model then refuses the file.
        const bool readable = found.LoadWorld(QFile::encodeName(file.filePath()).toStdString(), err, warn);
        const QString name = readable ? toolkit::FromCP437(found.WorldName()) : QString();
        const bool yes = ask({Question(name, from), toolkit::MsgButtons::YesNo, toolkit::MsgIcon::None,
                              QStringLiteral("Confirmation")}) == toolkit::MsgResult::Yes;
        RemoveStem(stem);
        if (yes && readable) {
            world = found;
            world.SetUnsavedChanges(true);
            if (retFromFile) *retFromFile = from;
            return Offer::Recovered;
        }
        if (yes) {
            ask({QStringLiteral("The recovered world could not be opened:\r\n") + QString::fromStdString(err),
                 toolkit::MsgButtons::OK, toolkit::MsgIcon::Critical, toolkit::ProgramTitle()});
            result = Offer::Unreadable;
        } else if (result == Offer::None) {
            result = Offer::Declined;
        }
    }
    return result;
}

}  // namespace recovery
