// The copied block of the area commands: a rectangle of tiles with the stats that stood on them,
// copied from one board and pasted at any cell of the same or another board or world of the same
// kind, mirrored if wanted; plus the area's erase and its text form for other programs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "editor/boardedit/cellset.h"
#include "editor/boardedit/fillregion.h"
#include "world/types.h"

class clsZZTBoard;

namespace boardedit {

// One stat of a block: every field and the code it runs. Its position is the cell it is on.
struct BlockStat {
    Stat Fields;  // X and Y 0; Length and Code are the code it runs, its own or the bound one's
    // Stats of the block that ran the same code (one bound to the other) share a group: the
    // index of the group's first stat. A paste binds the group again instead of repeating it.
    int CodeGroup = -1;
    // A centipede's links to other stats of the block (their indexes), -1 for none or for a
    // stat left behind: a paste links the pasted segments and cuts the others.
    int FollowerIndex = -1, LeaderIndex = -1;
    bool operator==(const BlockStat&) const = default;
};

// One cell of a block: the tile and the index of the stat on it in the block's stats (-1 none).
struct BlockCell {
    Tile Content;
    int StatIndex = -1;
    bool Outside = false;  // not part of the copied area: a paste leaves the cell below as it is
    bool operator==(const BlockCell&) const = default;
};

// The copied area.
struct CopiedBlock {
    int Width = 0, Height = 0;
    bool SuperZZT = false;         // the kind of world it came from
    std::vector<BlockCell> Cells;  // Height rows from the top, each Width cells from the left
    std::vector<BlockStat> Stats;  // in the order of the cells, rows from the top

    bool Empty() const { return Width <= 0 || Height <= 0; }
    const BlockCell& At(int column, int row) const { return Cells[static_cast<size_t>(row * Width + column)]; }
    bool operator==(const CopiedBlock&) const = default;
};

// The block of `area` (the part on the board). Nothing (an empty block) when the area is not
// complete. The player's cell copies with its stat like any other: pasted, it becomes a clone
// (a player tile with a stat of its own), and the player stays where it is. Bound code is
// copied as the code it runs.
CopiedBlock CopyBlock(const clsZZTBoard& board, const Area& area, bool superZZT);

// The block of the set's bounding rectangle, its cells outside the set left out (Outside, no
// stat); nothing when the set is empty.
CopiedBlock CopyCells(const clsZZTBoard& board, const CellSet& cells, bool superZZT);

// Empties every cell of the area on the board as erasing by hand does: Empty with colour 0,
// the stats on them removed; the player stays and gets Empty under it.
void EraseArea(clsZZTBoard& board, const Area& area);

// The same for the cells of a set.
void EraseCells(clsZZTBoard& board, const CellSet& cells);

// Removes every stat but the player's in the area, each cell getting the tile under its stat.
void EraseStatsIn(clsZZTBoard& board, const Area& area);

// Mirrors left to right and top to bottom; stats move with their cells and keep every value.
void FlipHorizontally(CopiedBlock& block);
void FlipVertically(CopiedBlock& block);

// What a paste did.
struct PasteOutcome {
    int CellsWritten = 0;  // cells of the block that reached the board and were written
    int StatsPasted = 0;
    int StatsLeftOut = 0;  // stats that found no free slot on the board (their cells keep what was there)
};

// Writes the block with its top-left cell at (x, y). Cells past the board's edges are cut off;
// the player's cell and the cells outside the copied area are never written over. A stat standing on a written cell is removed first.
// Stats are created in cell order while the board has free slots; code shared in the block is
// bound again on the board, and centipedes are linked to their pasted segments.
PasteOutcome PasteBlock(clsZZTBoard& board, const CopiedBlock& block, int x, int y);

// How a cell of the block shows, as the board view would draw it there (stat glyphs at their
// first frame, lines joined to their neighbours in the block): for previews and the text form.
void CellLook(const CopiedBlock& block, int column, int row, int& retGlyph, int& retColour);

// The characters of the block as UTF-8, one line per row, each ending in a line feed: the
// glyphs shown (code page 437), with byte 0 as a space and no control characters.
std::string BlockText(const CopiedBlock& block);

}  // namespace boardedit
