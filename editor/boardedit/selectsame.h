// Select Same and Replace Tiles: the cells of a board that hold the same element (and colour) as
// one cell, and the replacement of every tile of one element and colour by the brush on a board
// or across the world.
#pragma once
#include <vector>

#include "editor/boardedit/cellset.h"
#include "editor/boardedit/fillregion.h"
#include "world/types.h"

class clsZZTBoard;
class clsZZTWorld;

namespace boardedit {

// The cells of the board with the element of (x, y), and with sameColour also its colour byte.
// Empty when the cell is off the board.
CellSet SelectSame(const clsZZTBoard& board, int x, int y, bool sameColour);

// Every cell holding exactly this tile (element and colour byte).
CellSet TilesLike(const clsZZTBoard& board, Tile tile);

// Whether a fill of that kind paints the cells of a set when the area is one (the rectangle fills
// do; the outline, the floods and the whole board keep their own cells).
bool FillsCellSet(FillKind kind);
// The cells of the set a rectangle fill paints, in placement order: all of them, or for the
// pattern fill those where the pattern anchored at the set's top-left corner is on.
std::vector<Cell> FillCellsIn(const CellSet& cells, FillKind kind, const FillStyle& style);

// What Replace Tiles did.
struct ReplaceTilesOutcome {
    int Replaced = 0;  // tiles that went through the placement
    int LeftOut = 0;   // tiles left as they were because the board's stats ran out
    std::vector<int> Boards;  // boards that changed, ascending
};

// Places on every tile like `from` through `place` (the editor's placement rules), in fill order.
ReplaceTilesOutcome ReplaceTiles(clsZZTBoard& board, Tile from, const PlaceFunction& place);
// The same on every board of the world.
ReplaceTilesOutcome ReplaceTilesEverywhere(clsZZTWorld& world, Tile from, const PlaceFunction& place);

}  // namespace boardedit
