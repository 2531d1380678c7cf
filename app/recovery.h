// recovery: keeps an unsaved world across an exit. The editor exits without asking, so at exit
// an unsaved world is written to a recovery file in the per-user data folder, and the next
// start offers to open it again.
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

inline constexpr const char* Question = "Kov was closed with unsaved changes. Open the recovered world?";

// The per-user data folder (QStandardPaths::AppDataLocation), read anew on every call.
QString Folder();
// Folder() + "/recovery.zzt" or "/recovery.szt".
QString FilePath(bool bSuperZZT);

// Writes the world to the recovery file of its kind when it has unsaved changes, and removes
// a recovery file of the other kind. The world's name and unsaved flag are not touched.
// Nothing is written (and true returned) when there are no unsaved changes. The file is
// replaced as a save replaces a world: a write cut short leaves the previous one whole.
bool SaveRecovery(clsZZTWorld& world, std::string& retError);
bool SaveRecovery(clsZZTWorld& world, bool unsaved, std::string& retError);
// Removes both recovery files.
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

    void Tick(clsZZTWorld& world, bool unsaved, Clock::time_point now);
    // At exit (and on termination): as SaveRecovery, and a clean world removes this session's file.
    bool Final(clsZZTWorld& world, bool unsaved, std::string& retError);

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

// At start-up: when a recovery file exists, asks once through `box` (Yes/No, "Confirmation")
// and on Yes loads it into `world` with the unsaved flag set. The recovery files are deleted
// in every case, so the question never comes twice. The caller selects the start board
// and redraws on Recovered.
Offer OfferRecovery(clsZZTWorld& world, const toolkit::MsgResponder& box);

}  // namespace recovery
