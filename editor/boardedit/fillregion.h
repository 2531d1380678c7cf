// The cells a fill command paints: flood regions, rectangles, outlines, the whole board, with or
// without the on/off fill pattern, in the order the editor places them (which decides the numbers
// new stats get and the tiles a random buffer pick gives).
#pragma once
#include <array>
#include <functional>
#include <vector>

class clsZZTBoard;

namespace boardedit {

// A board cell, 0-based.
struct Cell {
    int X = 0, Y = 0;
    bool operator==(const Cell&) const = default;
};

// A rectangle of board cells, inclusive; all -1 when nothing is selected.
struct Area {
    int Left = -1, Top = -1, Right = -1, Bottom = -1;
    bool Complete() const { return Left >= 0 && Top >= 0 && Right >= 0 && Bottom >= 0; }
    bool operator==(const Area&) const = default;
};

// The pattern of the pattern fills: an 8 x 8 grid of on/off cells of which the top-left
// PatternWidth x PatternHeight are used, repeated over the filled cells.
struct FillStyle {
    static constexpr int kMaxSize = 8;
    std::array<std::array<bool, kMaxSize>, kMaxSize> FillPattern{};  // [column][row]
    int PatternWidth = 0, PatternHeight = 0;                          // 1..8 once defined
    bool PatternDefined = false;  // false until the pattern has been edited once

    // What every opening of the pattern editor starts from: 4 x 4, all off.
    static FillStyle Fresh();
    bool CellOn(int column, int row) const;
    void SetCell(int column, int row, bool on);
    // Whether the pattern paints the cell dx columns right and dy rows below its anchor
    // (negative for cells left of or above it). An unsized pattern paints everywhere.
    bool PaintsAt(int dx, int dy) const;
    bool operator==(const FillStyle&) const = default;
};

// The fill commands.
enum class FillKind {
    Flood,             // the region around the start cell
    FloodPattern,      // the same region, painted where the pattern anchored at the start cell is on
    Rectangle,         // every cell of the area
    RectanglePattern,  // the area, painted where the pattern anchored at its top-left corner is on
    Outline,           // the border of the area
    WholeBoard,        // every cell of the board
};

// The flood region: the cells 4-connected to (x, y) that hold the element and colour byte the
// start cell holds. Returned in placement order: the start cell, then repeated scans of the board
// (x outer, y inner), each cell of the region listed when it is first reached from a neighbour
// looked at in the order left, right, up, down. Empty when the start is off the board.
std::vector<Cell> FloodRegion(const clsZZTBoard& board, int x, int y);

// The cells a fill paints, in placement order, all on the board. Flood fills start at `start`;
// the rectangle fills and the outline use `area` (nothing when it is not complete); the pattern
// is used by the two pattern kinds only. The outline lists each border cell once.
std::vector<Cell> FillCells(const clsZZTBoard& board, FillKind kind, Cell start, const Area& area,
                            const FillStyle& style);

// What placing a tile on one cell of a fill did.
enum class FillStep {
    Placed,   // the cell got the tile, was refused by the placement rules, or already had it
    LeftOut,  // the tile needs a stat and the board has no free stat slot: the cell is unchanged
};

// What a fill did: the cells that went through the placement and those left out because the
// board's stats ran out.
struct FillOutcome {
    int Placed = 0;
    int LeftOut = 0;
};

using PlaceFunction = std::function<FillStep(clsZZTBoard& board, int x, int y)>;

// Places the cells in order through `place` (the editor's placement rules) and counts the result.
FillOutcome ApplyCells(clsZZTBoard& board, const std::vector<Cell>& cells, const PlaceFunction& place);

}  // namespace boardedit
