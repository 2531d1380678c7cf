// recovery: keeps an unsaved world across an exit. The editor exits without asking, so at exit
// an unsaved world is written to a recovery file in the per-user data folder, and the next
// start offers to open it again.
#pragma once
#include "app/layer.h"
#include <QString>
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
// Nothing is written (and true returned) when there are no unsaved changes.
bool SaveRecovery(clsZZTWorld& world, std::string& retError);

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
