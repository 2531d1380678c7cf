// The commands of Find in World, Select Same and Replace Tiles, as the command table runs them,
// and going to a cell or a match in the editor.
#pragma once
#include "editor/layer.h"

#include "editor/boardedit/find.h"

class QString;
class frmEdit;
namespace commands {
struct CommandContext;
}

namespace findcommands {

// Goes to a match: its board and cell, and the stat editor at its line; a board title opens the
// board information, a flag the world information.
void GoToMatch(frmEdit& w, const boardedit::FindMatch& m);
// A short message in the main window's status bar.
void ShowStatus(frmEdit& w, const QString& text);

void ShowFindInWorld(commands::CommandContext& c);
// The cells of the current board with the element (and colour) at the cursor become the area.
void SelectSame(commands::CommandContext& c, bool sameColour);
// Every tile of the board (or of every board) like the one at the cursor replaced by the drawing
// tile through the placement rules, one step; the count goes to the status bar.
void ReplaceTiles(commands::CommandContext& c, bool wholeWorld);

}  // namespace findcommands
