// Tile placement on a board: the rules of putting a brush's tile down (plain tiles, stats
// from the template, moving the player, keeping the tile under a stat and borrowing its
// background) and straight lines of placements. No window: a board and a brush in, the
// changed board out.
#pragma once
#include <utility>
#include <vector>

#include "editor/boardedit/brush.h"
#include "editor/boardedit/fillregion.h"

class clsZZTBoard;

namespace boardedit {

// Whether a world of that kind can store the element: its writer keeps it as it is (a ZZT
// world has no Super ZZT elements; a Super ZZT world has no water, which its records hold as lava).
bool KindStores(int element, bool bSuperZZT);

// Stat elements whose values need no choosing: placing them never opens the stat editor.
bool NeedsNoStatEditor(int element);

struct PlaceResult {
    bool Changed = false;     // the board was written
    bool StatPlaced = false;  // a new stat was made from the template
    bool MovedPlayer = false;
    int Element = -1;         // what -1 stood for
    int Color = -1;
};

// Places at cell (x, y). element / colour -1 stand for the brush's; plain never makes a stat.
// Refused, leaving the board as it was: a cell off the board; an element the world's kind
// cannot store; a stat element on the player's cell or on a board whose stat list is full.
PlaceResult PlaceTile(clsZZTBoard& board, bool bSuperZZT, int x, int y, const Brush& brush, int element = -1,
                      int colour = -1, bool plain = false);

// Whether PlaceTile with these arguments writes nothing but the tile of cell (x, y): no stat is
// made, moved or removed (a plain tile on a cell no stat stands on).
bool WritesOnlyTile(const clsZZTBoard& board, int x, int y, const Brush& brush, int element = -1, bool plain = false);

// One cell of a fill or replacement: PlaceTile with the brush, LeftOut when the tile needed a
// stat and the board had no free slot for it.
FillStep PlaceForFill(clsZZTBoard& board, bool bSuperZZT, int x, int y, const Brush& brush);

// The cells of a straight line from (x0, y0) to (x1, y1), both ends included, in drawing order.
std::vector<std::pair<int, int>> LineCells(int x0, int y0, int x1, int y1);

// Places the brush's tile along LineCells; true when any cell changed.
bool PlaceLine(clsZZTBoard& board, bool bSuperZZT, const Brush& brush, int x0, int y0, int x1, int y1);

}  // namespace boardedit
