// Fill regions: flood regions bounded by other tiles, their order, the edges of both board sizes,
// rectangles, outlines, the pattern fills and the stat limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/boardedit/fillregion.h"
#include "support/boardfixture.h"
#include "world/zztboard.h"

using boardedit::Area;
using boardedit::Cell;
using boardedit::FillCells;
using boardedit::FillKind;
using boardedit::FillStyle;
using boardedit::FloodRegion;
using kovtest::NewBoard;
using kovtest::Put;
using kovtest::ScanFlood;

namespace {

constexpr int kNormal = 22, kSolid = 21, kObject = 36;

// Draws a picture: '#' normal wall 0x0E, '%' normal wall 0x0C, 'S' solid 0x0E, '.' empty.
void Draw(clsZZTBoard& b, int left, int top, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const int x = left + static_cast<int>(c), y = top + static_cast<int>(r);
            switch (rows[r][c]) {
                case '#': Put(b, x, y, kNormal, 0x0E); break;
                case '%': Put(b, x, y, kNormal, 0x0C); break;
                case 'S': Put(b, x, y, kSolid, 0x0E); break;
                default: Put(b, x, y, 0, 0); break;
            }
        }
}

std::set<std::pair<int, int>> AsSet(const std::vector<Cell>& cells) {
    std::set<std::pair<int, int>> s;
    for (const Cell& c : cells) s.insert({c.X, c.Y});
    return s;
}

}  // namespace

// A walled room, a wall of another colour and a solid block of the same colour bound the regions.
TEST(FloodRegion, StopsAtOtherElementsAndColours) {
    clsZZTBoard b = NewBoard(false);
    Draw(b, 2, 2,
         {"#######",
          "#...#.#",
          "#.#.%.#",
          "#...#.#",
          "###S###"});
    struct Case {
        const char* what;
        int x, y;
        size_t size;
    } cases[] = {
        {"the room around the pillar", 3, 3, 8},
        {"the narrow room beside the red wall", 7, 4, 3},
        {"the yellow walls, not the red one, the solid or the lone pillar", 2, 2, 21},
        {"the red wall alone", 6, 4, 1},
        {"the solid alone", 5, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Cell> cells = FloodRegion(b, c.x, c.y);
        EXPECT_EQ(cells.size(), c.size);
        EXPECT_EQ(AsSet(cells).size(), cells.size()) << "a cell listed twice";
        for (const Cell& k : cells) {
            EXPECT_EQ(b.BoardID(k.X, k.Y), b.BoardID(c.x, c.y));
            EXPECT_EQ(b.BoardCol(k.X, k.Y), b.BoardCol(c.x, c.y));
        }
    }
}

TEST(FloodRegion, DoesNotStepDiagonally) {
    clsZZTBoard b = NewBoard(false);
    Draw(b, 0, 0,
         {".#",
          "#."});
    EXPECT_EQ(AsSet(FloodRegion(b, 0, 0)), (std::set<std::pair<int, int>>{{0, 0}}));
}

// The placements happen in the scan order; worked out by hand on a closed 3 x 3 room.
TEST(FloodRegion, OrderOfAClosedRoom) {
    clsZZTBoard b = NewBoard(false);
    Draw(b, 9, 4,
         {"#####",
          "#...#",
          "#...#",
          "#...#",
          "#####"});
    const std::vector<Cell> expected = {{11, 6}, {10, 6}, {12, 6}, {11, 5}, {11, 7},
                                        {10, 7}, {12, 7}, {12, 5}, {10, 5}};
    EXPECT_EQ(FloodRegion(b, 11, 6), expected);
}

// Winding regions need many scans; the order must still be the scans' order.
TEST(FloodRegion, OrderMatchesRepeatedScansOnWindingRegions) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "96 x 80" : "60 x 25");
        clsZZTBoard b = NewBoard(super);
        b.MovePlayer(b.Width() - 1, b.Height() - 1);  // out of the corridors
        // A serpentine corridor: walls on every other column with a gap alternating top and
        // bottom, and a few holes in the walls that make loops and shortcuts.
        for (int x = 1; x < b.Width(); x += 2)
            for (int y = 0; y < b.Height(); ++y)
                if (y != ((x / 2) % 2 ? 0 : b.Height() - 1)) Put(b, x, y, kNormal, 0x0E);
        uint32_t seed = 7;
        for (int k = 0; k < b.Width() / 4; ++k) {
            seed = seed * 1103515245u + 12345u;
            const int x = 1 + 2 * static_cast<int>((seed >> 8) % static_cast<uint32_t>(b.Width() / 2));
            const int y = static_cast<int>((seed >> 20) % static_cast<uint32_t>(b.Height()));
            if (x < b.Width()) Put(b, x, y, 0, 0);
        }
        ASSERT_GT(FloodRegion(b, 0, 0).size(), static_cast<size_t>(b.Width() * b.Height() / 3));
        for (Cell start : {Cell{0, 0}, Cell{b.Width() - 1, b.Height() - 1}, Cell{b.Width() / 2, 3}}) {
            if (b.BoardID(start.X, start.Y) != 0) continue;
            EXPECT_EQ(FloodRegion(b, start.X, start.Y), ScanFlood(b, start.X, start.Y));
        }
        // Also from a wall.
        EXPECT_EQ(FloodRegion(b, 1, 1), ScanFlood(b, 1, 1));
    }
}

// From each corner and edge of an empty board the region is every cell but the player's.
TEST(FloodRegion, EdgesAndCornersOfBothBoardSizes) {
    for (bool super : {false, true}) {
        clsZZTBoard b = NewBoard(super);
        const int W = b.Width(), H = b.Height();
        for (Cell start : {Cell{0, 0}, Cell{W - 1, 0}, Cell{0, H - 1}, Cell{W - 1, H - 1}, Cell{W / 2, 0},
                           Cell{0, H / 3}}) {
            SCOPED_TRACE(std::to_string(W) + " x " + std::to_string(H) + " from " + std::to_string(start.X) + "," +
                         std::to_string(start.Y));
            const std::vector<Cell> cells = FloodRegion(b, start.X, start.Y);
            EXPECT_EQ(cells.size(), static_cast<size_t>(W * H - 1));
            EXPECT_EQ(cells.front(), start);
            EXPECT_EQ(AsSet(cells).count({W / 2, H / 2}), 0u) << "the player's cell is not empty";
            for (const Cell& c : cells) {
                EXPECT_TRUE(c.X >= 0 && c.Y >= 0 && c.X < W && c.Y < H);
            }
        }
        EXPECT_TRUE(FloodRegion(b, -1, 0).empty());
        EXPECT_TRUE(FloodRegion(b, W, H - 1).empty());
    }
}

TEST(FillStyle, FreshPatternIsEmptyFourByFour) {
    const FillStyle s = FillStyle::Fresh();
    EXPECT_TRUE(s.PatternDefined);
    EXPECT_EQ(s.PatternWidth, 4);
    EXPECT_EQ(s.PatternHeight, 4);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) EXPECT_FALSE(s.CellOn(c, r));
    // An unsized pattern paints every cell.
    EXPECT_TRUE(FillStyle{}.PaintsAt(-5, 3));
}

// The pattern repeats in both directions from its anchor, also left of and above it.
TEST(FillStyle, PaintsAtRepeatsFromTheAnchor) {
    FillStyle s = FillStyle::Fresh();
    s.PatternWidth = 3;
    s.PatternHeight = 2;
    s.SetCell(1, 0, true);
    s.SetCell(0, 1, true);
    s.SetCell(5, 5, true);  // outside the size: does not count
    struct Case {
        int dx, dy;
        bool on;
    } cases[] = {
        {0, 0, false}, {1, 0, true},  {-2, 0, true}, {4, 0, true}, {-1, 0, false},
        {0, 1, true},  {0, -1, true}, {3, 3, true},  {1, 1, false}, {5, 5, false},
    };
    for (const Case& c : cases) EXPECT_EQ(s.PaintsAt(c.dx, c.dy), c.on) << c.dx << "," << c.dy;
    // Cells outside the size keep their state and count again when the size grows.
    s.PatternWidth = s.PatternHeight = 6;
    EXPECT_TRUE(s.PaintsAt(5, 5));
}

TEST(FillCells, FloodPatternAnchorsAtTheStartAndStillWalksOffCells) {
    clsZZTBoard b = NewBoard(false);
    Draw(b, 0, 3, {"##########", "#........#", "##########"});  // a corridor x 1..8, y 4
    FillStyle s = FillStyle::Fresh();
    s.PatternWidth = 3;
    s.PatternHeight = 1;
    s.SetCell(1, 0, true);  // only every third cell, one right of the start
    const std::vector<Cell> cells = FillCells(b, FillKind::FloodPattern, {5, 4}, {}, s);
    // The start (pattern column 0) is off, yet the flood carries on past it both ways.
    EXPECT_EQ(AsSet(cells), (std::set<std::pair<int, int>>{{3, 4}, {6, 4}}));

    FillStyle allOff = FillStyle::Fresh();
    EXPECT_TRUE(FillCells(b, FillKind::FloodPattern, {5, 4}, {}, allOff).empty());
    FillStyle one = FillStyle::Fresh();
    one.PatternWidth = one.PatternHeight = 1;
    one.SetCell(0, 0, true);
    EXPECT_EQ(FillCells(b, FillKind::FloodPattern, {5, 4}, {}, one), FloodRegion(b, 5, 4));
}

TEST(FillCells, RectanglesAndTheWholeBoard) {
    clsZZTBoard b = NewBoard(false);
    FillStyle checker = FillStyle::Fresh();
    checker.PatternWidth = checker.PatternHeight = 2;
    checker.SetCell(0, 0, true);
    checker.SetCell(1, 1, true);
    struct Case {
        const char* what;
        FillKind kind;
        Area area;
        std::vector<Cell> expected;
    } cases[] = {
        {"x outer, y inner", FillKind::Rectangle, {2, 3, 3, 4}, {{2, 3}, {2, 4}, {3, 3}, {3, 4}}},
        {"one cell", FillKind::Rectangle, {7, 7, 7, 7}, {{7, 7}}},
        {"cut at the right and bottom edges", FillKind::Rectangle, {58, 23, 61, 26}, {{58, 23}, {58, 24}, {59, 23}, {59, 24}}},
        {"nothing selected", FillKind::Rectangle, {}, {}},
        {"pattern anchored at the top-left corner", FillKind::RectanglePattern, {5, 1, 7, 2}, {{5, 1}, {6, 2}, {7, 1}}},
        {"outline without repeats", FillKind::Outline, {2, 2, 4, 4},
         {{2, 2}, {2, 4}, {3, 2}, {3, 4}, {4, 2}, {4, 4}, {2, 3}, {4, 3}}},
        {"outline one cell wide", FillKind::Outline, {3, 1, 3, 3}, {{3, 1}, {3, 3}, {3, 2}}},
        {"outline at the right edge has four sides", FillKind::Outline, {57, 20, 59, 22},
         {{57, 20}, {57, 22}, {58, 20}, {58, 22}, {59, 20}, {59, 22}, {57, 21}, {59, 21}}},
        {"outline of nothing", FillKind::Outline, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FillCells(b, c.kind, {40, 10}, c.area, checker), c.expected);
    }

    clsZZTBoard big = NewBoard(true);
    const std::vector<Cell> all = FillCells(big, FillKind::WholeBoard, {}, {}, {});
    ASSERT_EQ(all.size(), 96u * 80u);
    EXPECT_EQ(all[1], (Cell{0, 1}));
    EXPECT_EQ(all[80], (Cell{1, 0}));
    EXPECT_EQ(all.back(), (Cell{95, 79}));
}

// A fill of stat elements places what the board's 150 stats allow and counts the rest.
TEST(ApplyCells, PlacesWhatFitsAndCountsTheRest) {
    clsZZTBoard b = NewBoard(false);
    for (int i = 0; i < 140; ++i) {
        Put(b, i % 60, 20 + i / 60, kObject, 0x0F);
        b.CreateStat(i % 60, 20 + i / 60);
    }
    ASSERT_EQ(b.StatCount(), 140);
    Draw(b, 0, 0, {"####", "#..#", "#..#", "#..#", "#..#", "#..#", "#..#", "####"});  // 12 cells
    auto placeObject = [](clsZZTBoard& board, int x, int y) {
        if (board.NextFreeStat(x, y) < 0) return boardedit::FillStep::LeftOut;
        Put(board, x, y, kObject, 0x0F);
        board.CreateStat(x, y);
        return boardedit::FillStep::Placed;
    };
    const std::vector<Cell> cells = FillCells(b, FillKind::Flood, {1, 1}, {}, {});
    ASSERT_EQ(cells.size(), 12u);
    const boardedit::FillOutcome r = boardedit::ApplyCells(b, cells, placeObject);
    EXPECT_EQ(r.Placed, 10);
    EXPECT_EQ(r.LeftOut, 2);
    EXPECT_EQ(b.StatCount(), 150);
    // The first ten cells in fill order got the objects; the last two are still empty.
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(b.BoardID(cells[i].X, cells[i].Y), i < 10 ? kObject : 0) << i;
}
