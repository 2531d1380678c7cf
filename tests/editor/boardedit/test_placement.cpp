// Placement rules on a bare board, without the window: what a brush puts down, what a new
// stat keeps under it, when placing is refused, and the cells of a line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/boardedit/brush.h"
#include "editor/boardedit/placement.h"
#include "world/elements.h"
#include "world/zztboard.h"

using boardedit::PlaceTile;

namespace {

// The placement tests share one path: ResetBoard makes the board, Put or a prepare function
// changes it, MakeBrush gives the brush, and PlaceTile or PlaceLine acts on it. The result is then
// read back as the cell's element and colour, the stat found there and the stat count. Where
// placing must do nothing, the whole board is compared with a copy taken just before the call.
// Cells are 0-based and stat 0 is the player. The remaining tests check KindStores, LineCells and
// Brush::Derive by their results alone.
constexpr int kX = 10, kY = 10;  // the cell placed on; the player stands at (30, 12)

// Derive runs last because it works the colour out from the fields set above it. A caller that
// changes the element or colours afterwards, or places in a Super ZZT world, has to derive again.
Brush MakeBrush(int element, bool stats, int fore = 15, int back = 0) {
    Brush b;
    b.Element = element;
    b.WithStats = stats;
    b.Fore = fore;
    b.Back = back;
    b.Template.Cycle = static_cast<int16_t>(DefaultCycle(element));
    b.Template.P1 = static_cast<uint8_t>(DefaultP1(element));
    b.Derive(false);
    return b;
}

// Writes the tile alone. A case that needs a stat on the cell must also call CreateStat.
void Put(clsZZTBoard& b, int id, int col, int x = kX, int y = kY) {
    b.SetBoardID(x, y, id);
    b.SetBoardCol(x, y, col);
}

// One row of the table. A null prepare leaves the board as ResetBoard made it. When changed is
// false, the fields after it are not compared, so their zeros mean nothing.
struct PlaceCase {
    const char* name;
    bool super;
    std::function<void(clsZZTBoard&)> prepare;  // the board before placing at (10, 10)
    Brush brush;
    bool changed;        // whether the board changes at all
    int element, color;  // the cell afterwards
    int statDelta;       // change of the stat count
    int underId, underColor;  // of the stat on the cell; -1: no stat there
};

TEST(Placement, RulesOnABareBoard) {
    Brush player = MakeBrush(4, true);
    player.MovesPlayer = true;
    Brush textA = MakeBrush(52, false);
    // The colour byte is background times 16 plus foreground: 14 on 1 gives 0x1E. A stat brush
    // with background 0 can borrow from the tile it keeps, so 15 over a fake wall of 0x40 gives
    // 0x4F, and the shark's 7 over water of 0x1F gives 0x17. A background of its own wins: 15 on 2
    // stays 0x2F.
    const PlaceCase cases[] = {
        {"plain wall", false, nullptr, MakeBrush(22, false, 14, 1), true, 22, 0x1E, 0, -1, -1},
        {"clone with S makes a second player stat", false, nullptr, MakeBrush(4, true), true, 4, 0x0F, 1, 0, 0},
        {"clone without S is a bare tile", false, nullptr, MakeBrush(4, false), true, 4, 0x0F, 0, -1, -1},
        {"object on fake wall borrows its background", false, [](clsZZTBoard& b) { Put(b, 27, 0x40); },
         MakeBrush(36, true), true, 36, 0x4F, 1, 27, 0x40},
        {"object on normal keeps nothing", false, [](clsZZTBoard& b) { Put(b, 22, 0x4E); }, MakeBrush(36, true),
         true, 36, 0x0F, 1, 0, 0},
        {"object on empty keeps it, borrows nothing", false, [](clsZZTBoard& b) { Put(b, 0, 0x30); },
         MakeBrush(36, true), true, 36, 0x0F, 1, 0, 0x30},
        {"shark swims in water", false, [](clsZZTBoard& b) { Put(b, 19, 0x1F); }, MakeBrush(38, true, 7), true, 38,
         0x17, 1, 19, 0x1F},
        {"lion drowns the water", false, [](clsZZTBoard& b) { Put(b, 19, 0x1F); }, MakeBrush(41, true, 12), true,
         41, 0x0C, 1, 0, 0},
        {"object with its own background keeps it", false, [](clsZZTBoard& b) { Put(b, 27, 0x40); },
         MakeBrush(36, true, 15, 2), true, 36, 0x2F, 1, 27, 0x40},
        {"stat replaces the stat standing there", false,
         [](clsZZTBoard& b) {
             // This stat exists before the count is taken. Removing it and adding the lion's gives
             // 1 - 1 = 0, the expected change.
             Put(b, 36, 0x0F);
             b.CreateStat(kX, kY);
         },
         MakeBrush(41, true, 12), true, 41, 0x0C, 0, 0, 0},
        {"text element placed plain", false, nullptr, textA, true, 52, 0x0F, 0, -1, -1},
        {"Super ZZT floor keeps its background", true, [](clsZZTBoard& b) { Put(b, 88, 0x30); },
         [] {
             Brush b = MakeBrush(36, true);
             // MakeBrush derived for a ZZT world, so the brush is derived again for Super ZZT.
             b.Derive(true);
             return b;
         }(),
         true, 36, 0x3F, 1, 88, 0x30},
        {"ZZT world refuses floor", false, nullptr, MakeBrush(88, false), false, 0, 0, 0, -1, -1},
        {"ZZT world refuses a roton", false, nullptr, MakeBrush(94, true), false, 0, 0, 0, -1, -1},
        {"Super ZZT world refuses water (its records hold lava there)", true, nullptr, MakeBrush(19, false), false, 0,
         0, 0, -1, -1},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        clsZZTBoard b;
        b.ResetBoard(c.super);
        if (c.prepare) c.prepare(b);
        // The copy and the count are taken after prepare, so that what prepare did is not put down
        // to PlaceTile.
        const clsZZTBoard before = b;
        const int stats = b.StatCount();
        const auto r = PlaceTile(b, c.super, kX, kY, c.brush);
        EXPECT_EQ(r.Changed, c.changed);
        if (!c.changed) {
            EXPECT_TRUE(b == before) << "a refused placement leaves the board as it was";
            continue;
        }
        EXPECT_EQ(b.BoardID(kX, kY), c.element);
        EXPECT_EQ(b.BoardCol(kX, kY), c.color);
        EXPECT_EQ(b.StatCount() - stats, c.statDelta);
        // ObjectAt gives the number of the stat on the cell, 0 for the player and -1 where there
        // is none.
        const int n = b.ObjectAt(kX, kY);
        if (c.underId < 0) {
            EXPECT_EQ(n, -1);
            continue;
        }
        // This has to stop the test, since GetStat would otherwise be asked for stat -1. Zero
        // fails as well, because the new stat must not be the player's.
        ASSERT_GT(n, 0);
        EXPECT_EQ(b.GetStat(n).UnderID, c.underId);
        EXPECT_EQ(b.GetStat(n).UnderColor, c.underColor);
    }
}

TEST(Placement, TemplateGoesIntoTheNewStat) {
    clsZZTBoard b;
    b.ResetBoard(false);
    Brush brush = MakeBrush(36, true);
    brush.Template.Cycle = 3;
    brush.Template.P1 = 2;
    brush.Template.XStep = -1;
    brush.Template.Code = "@guard\r\n#end";
    // An assertion, because the lines below look the stat up by its cell and need it to be there.
    ASSERT_TRUE(PlaceTile(b, false, kX, kY, brush).StatPlaced);
    const Stat& s = b.GetStat(b.ObjectAt(kX, kY));
    EXPECT_EQ(s.Cycle, 3);
    EXPECT_EQ(s.P1, 2);
    EXPECT_EQ(s.XStep, -1);
    EXPECT_EQ(b.ObjectOOP(b.ObjectAt(kX, kY)), "@guard\r\n#end");
}

TEST(Placement, PlayerMovesInsteadOfBeingCopied) {
    clsZZTBoard b;
    b.ResetBoard(false);
    Put(b, 27, 0x70, 5, 6);  // a fake wall where the player goes
    Brush player = MakeBrush(4, true);
    // This flag makes the difference: in the table above, the same brush without it adds a second
    // player stat.
    player.MovesPlayer = true;
    const int stats = b.StatCount();
    const auto r = PlaceTile(b, false, 5, 6, player);
    EXPECT_TRUE(r.MovedPlayer);
    EXPECT_EQ(b.StatCount(), stats);
    // Stat 0 itself has moved, and no other stat has taken its place on the cell.
    EXPECT_EQ(b.ObjectAt(5, 6), 0);
    EXPECT_EQ(b.BoardID(5, 6), 4);
    EXPECT_EQ(b.BoardID(30, 12), 0) << "the old cell shows what lay under the player";
    EXPECT_EQ(b.GetStat(0).UnderID, 27);
    // Placing the player where it stands changes nothing.
    const clsZZTBoard before = b;
    EXPECT_FALSE(PlaceTile(b, false, 5, 6, player).Changed);
    EXPECT_TRUE(b == before);
}

TEST(Placement, RefusedWithoutChangingTheBoard) {
    struct Case {
        const char* name;
        std::function<void(clsZZTBoard&)> prepare;
        int x, y;
        Brush brush;
    };
    // Uses up all 150 stats a board can have besides the player. Each gets a cell of its own, from
    // (1, 20) for i = 1 to (30, 22) for i = 150, clear of both the cell placed on and the player.
    auto fill = [](clsZZTBoard& b) {
        for (int i = 1; i <= 150; ++i) {
            b.SetBoardID(i % 60, 20 + i / 60, 36);
            b.CreateStat(i % 60, 20 + i / 60);
        }
    };
    // A ZZT board has 60 by 25 cells, the last being (59, 24), so 60 and 25 are the first values
    // outside.
    const Case cases[] = {
        // The player's stat keeps its steps, cycle, code and the tile under it.
        {"stat element on the player's cell", nullptr, 30, 12, MakeBrush(36, true)},
        {"stat element on a full stat list", fill, kX, kY, MakeBrush(36, true)},
        {"off the board, left", nullptr, -1, 0, MakeBrush(22, false)},
        {"off the board, right", nullptr, 60, 0, MakeBrush(22, false)},
        {"off the board, below", nullptr, 0, 25, MakeBrush(22, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsZZTBoard b;
        b.ResetBoard(false);
        // Marks the player's stat with chosen values, so the comparison below fails if a refused
        // placement rebuilds or overwrites it.
        Stat& p = b.StatRef(0);
        p.P1 = 7;
        p.Cycle = 9;
        p.UnderID = 27;
        if (c.prepare) c.prepare(b);
        const clsZZTBoard before = b;
        EXPECT_FALSE(PlaceTile(b, false, c.x, c.y, c.brush).Changed);
        EXPECT_TRUE(b == before);
    }
    // A plain wall still goes onto a board whose stat list is full.
    clsZZTBoard b;
    b.ResetBoard(false);
    fill(b);
    EXPECT_TRUE(PlaceTile(b, false, kX, kY, MakeBrush(22, false)).Changed);
}

// The second argument is true for a Super ZZT world. Elements 88 to 99 are stored only there, and
// 19 only in ZZT, which agrees with the refusals in the first table. 60 lies between the two
// ranges tested.
TEST(Placement, KindStoresWhatItsWriterKeeps) {
    for (int e = 0; e <= 53; ++e) EXPECT_TRUE(boardedit::KindStores(e, false)) << e;
    for (int e = 88; e <= 99; ++e) {
        EXPECT_FALSE(boardedit::KindStores(e, false)) << e;
        EXPECT_TRUE(boardedit::KindStores(e, true)) << e;
    }
    EXPECT_FALSE(boardedit::KindStores(19, true));
    EXPECT_TRUE(boardedit::KindStores(22, true));
    EXPECT_FALSE(boardedit::KindStores(60, false));
}

TEST(Placement, LineCells) {
    using Cells = std::vector<std::pair<int, int>>;
    struct Case {
        int x0, y0, x1, y1;
        Cells cells;
    };
    // Both ends belong to the line, and the cells are compared in order from start to end. There
    // is one cell per step along the longer axis: from (0, 0) to (1, 5) that is 5 + 1 = 6 cells. A
    // line from a point to itself is that single cell.
    const Case cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}},
        {5, 5, 5, 9, {{5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}}},
        {4, 4, 4, 4, {{4, 4}}},
        {3, 0, 0, 0, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        {0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
        {0, 0, 1, 5, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x0) + "," + std::to_string(c.y0) + " to " + std::to_string(c.x1) + "," +
                     std::to_string(c.y1));
        EXPECT_EQ(boardedit::LineCells(c.x0, c.y0, c.x1, c.y1), c.cells);
    }
    clsZZTBoard b;
    b.ResetBoard(false);
    EXPECT_TRUE(boardedit::PlaceLine(b, false, MakeBrush(21, false), 0, 0, 3, 1));
    for (const auto& [x, y] : Cells{{0, 0}, {1, 1}, {2, 1}, {3, 1}}) EXPECT_EQ(b.BoardID(x, y), 21);
    EXPECT_EQ(b.BoardID(1, 0), 0);
}

TEST(Placement, BrushDerivesColourAndGlyph) {
    struct Case {
        const char* name;
        int element, fore, back;
        bool defaultColor, blinks;
        int color, shown;
    };
    // Color is what goes onto the board. Without Blinks its top bit is cleared, so 15 on 12, which
    // is 0xCF, is stored as 0x4F. For text the byte holds a character instead, 4 * 16 + 1 = 0x41,
    // and the colour shown comes from the element.
    const Case cases[] = {
        {"plain", 22, 14, 9, false, true, 0x9E, 0x9E},
        {"blink cleared", 22, 15, 12, false, false, 0x4F, 0xCF},
        {"blink kept", 22, 15, 12, false, true, 0xCF, 0xCF},
        {"text: colour byte is the character", 47, 1, 4, false, true, 0x41, ElementColor(47, 0, 0)},
        {"default colour of a gem", 7, 1, 4, true, true, ElementColor(7, 0x41, 0), ElementColor(7, 0x41, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Brush b;
        b.Element = c.element;
        b.Fore = c.fore;
        b.Back = c.back;
        b.DefaultColor = c.defaultColor;
        b.Blinks = c.blinks;
        b.Derive(false);
        EXPECT_EQ(b.Color, c.color);
        EXPECT_EQ(b.ShownColor, c.shown);
    }
}

}  // namespace
