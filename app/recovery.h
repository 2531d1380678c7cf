// recovery: keeps an unsaved world across an exit. The editor exits without asking, so at exit
// an unsaved world is written to a recovery file in the per-user data folder, and the next
// start offers to open it again. Each running editor keeps files of its own, named by its
// process and claimed under a lock file while it runs, so that editors side by side never
// overwrite or offer each other's work.
#pragma once
#include "app/layer.h"
#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/toolkit.h"

class clsZZTWorld;

namespace recovery {

// The question at start for one recovery file: the world's name and the file it came from
// (empty: a new world; worldName empty: a file that may not read).
QString Question(const QString& worldName, const QString& fromFile);

// The per-user data folder (QStandardPaths::AppDataLocation), read anew on every call.
QString Folder();
// This editor's own recovery file: Folder() + "/recovery-<process id>.zzt" or ".szt".
QString FilePath(bool bSuperZZT);

// Claims this editor's recovery files for as long as it runs (from start-up to shut-down):
// another editor neither offers nor removes them while the claim holds.
void Claim();
void Release();

// Writes the world to this editor's recovery file of its kind when it has unsaved changes, with
// the world's file (empty for a new world), and removes its file of the other kind. A board
// larger than a saved board may be is kept as it is (the loader reads it back). The world's name
// and unsaved flag are not touched. Nothing is written (and true returned) when there are no
// unsaved changes. The file is replaced as a save replaces a world: a write cut short leaves
// the previous one whole.
bool SaveRecovery(clsZZTWorld& world, std::string& retError, const QString& fromFile = {});
bool SaveRecovery(clsZZTWorld& world, bool unsaved, std::string& retError, const QString& fromFile = {});
// Removes this editor's recovery files.
void RemoveRecovery();

// Keeps the recovery file current while the editor runs, so that a crash or a power loss loses
// at most a minute of work: once the world has been unsaved for a minute, Tick (from the main
// loop) writes it, and then at most once a minute, only when the world changed since the last
// write. Once the world is saved again, the file this session wrote goes, so that no stale work
// is offered.
class Keeper {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds Interval{60};

    void Tick(clsZZTWorld& world, bool unsaved, Clock::time_point now, const QString& fromFile = {});
    // At exit (and on termination): as SaveRecovery, and a clean world removes this session's file.
    bool Final(clsZZTWorld& world, bool unsaved, std::string& retError, const QString& fromFile = {});

private:
    std::optional<Clock::time_point> lastCheck_;
    std::optional<uint64_t> lastWritten_;  // hash of the bytes last written
    bool wrote_ = false;
};

enum class Offer {
    None,        // no recovery file
    Declined,    // the user answered No
    Recovered,   // the world now holds the recovered world, flagged unsaved
    Unreadable,  // the file could not be read; the world is unchanged and the user was told
};

// At start-up: offers the recovery files that editors no longer running left behind, newest
// first, one question each through `box` (Yes/No, "Confirmation"). Yes loads that world into
// `world` with the unsaved flag set, gives its file in retFromFile, and ends the offer: the
// files not yet offered wait for the next start. A file offered is deleted whatever the answer,
// so that no question comes twice. The caller selects the start board and redraws on Recovered.
Offer OfferRecovery(clsZZTWorld& world, const toolkit::MsgResponder& box, QString* retFromFile = nullptr);

}  // namespace recovery
