// Select Same, Replace Tiles and the area commands on a set of cells, on the boards of real worlds
// with their stats: the cells chosen, the stats made or removed, and no stat left without its tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/boardedit/copiedblock.h"
#include "editor/boardedit/placement.h"
#include "editor/boardedit/selectsame.h"
#include "support/boardfixture.h"
#include "support/paths.h"
#include "world/elements.h"
#include "world/zztworld.h"

namespace fs = std::filesystem;

namespace {

// The tests work out what a command should do by plain scans over cells and stats, run the command
// on a copy of the board or world, and compare the two. Plain and With turn an element and colour
// into the place function that the replace commands take. StatWithoutItsTile is the rule checked
// after each change to a board: no stat may lose its tile or share its cell. The last test needs
// no world and builds its cell set by hand.
constexpr int kEmpty = 0, kBoulder = 24, kNormal = 22, kObject = 36, kPlayer = 4;

// Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
// After a failed load the test is marked failed but goes on with whatever the world holds.
clsZZTWorld Load(const fs::path& p) {
    clsZZTWorld w;
    std::string error, warning;
    EXPECT_TRUE(w.LoadWorld(p.string(), error, warning)) << p << ": " << error;
    return w;
}

// Tiles are stored row by row: cell (5, 2) of a 60 wide board is index 2 * 60 + 5 = 125. There is
// no range check, so the caller must pass a cell on the board.
Tile At(const clsZZTBoard& b, int x, int y) { return b.Tiles()[static_cast<size_t>(y * b.Width() + x)]; }

// Every stat stands on its own cell of the board, and that cell holds an element with stats.
// Returns the first stat that does not (-1 when all do).
int StatWithoutItsTile(const clsZZTBoard& b) {
    std::set<std::pair<int, int>> cells;
    for (int n = 0; n <= b.StatCount(); ++n) {
        const Stat& s = b.GetStat(n);
        const int x = s.X - 1, y = s.Y - 1;
        if (x < 0 || y < 0 || x >= b.Width() || y >= b.Height()) continue;  // stats on the board's edge
        // The insertion fails when an earlier stat already stands on the cell, so of two stats
        // sharing a cell the later number is returned.
        if (!cells.insert({x, y}).second || !ElementHasStats(b.BoardID(x, y))) return n;
    }
    return -1;
}

// Counts from stat 1, leaving the player out just as StatCount does, so the two can be subtracted
// from each other.
int StatsOn(const clsZZTBoard& b, const boardedit::CellSet& cells) {
    int n = 0;
    for (int k = 1; k <= b.StatCount(); ++k)
        if (cells.Contains(b.GetStat(k).X - 1, b.GetStat(k).Y - 1)) ++n;
    return n;
}

// Splits a colour byte into the brush's two halves: 0x4E becomes foreground 14 on background 4.
Brush Plain(int element, int colour) {
    Brush brush;
    brush.Element = element;
    brush.Fore = colour & 15;
    brush.Back = colour >> 4;
    brush.Derive(false);
    return brush;
}

boardedit::PlaceFunction With(const Brush& brush, bool super) {
    // The brush and the flag are captured by value, since the function returned outlives this
    // call's parameters.
    return [brush, super](clsZZTBoard& b, int x, int y) { return boardedit::PlaceForFill(b, super, x, y, brush); };
}

}  // namespace

TEST(SelectSame, TakesEveryCellOfTheElementAndWithShiftOfTheColourToo) {
    KOV_REQUIRE_WORLDS();
    for (const fs::path& p : kovtest::RealWorlds()) {
        const clsZZTWorld w = Load(p);
        for (int b = 0; b <= w.BoardCount(); ++b) {
            const clsZZTBoard& board = w.board(b);
            // Every 397th cell serves as a start, which on a 60 by 25 board gives four: cells 0,
            // 397, 794 and 1191, the second being (37, 6).
            for (int k = 0; k < board.Width() * board.Height(); k += 397) {
                const int sx = k % board.Width(), sy = k / board.Width();
                const Tile t = At(board, sx, sy);
                SCOPED_TRACE(p.filename().string() + " board " + std::to_string(b) + " from " + std::to_string(sx) +
                             "," + std::to_string(sy));
                for (bool colour : {false, true}) {
                    const boardedit::CellSet set = boardedit::SelectSame(board, sx, sy, colour);
                    int count = 0;
                    for (int x = 0; x < board.Width(); ++x)
                        for (int y = 0; y < board.Height(); ++y) {
                            const Tile c = At(board, x, y);
                            const bool same = c.ID == t.ID && (!colour || c.Color == t.Color);
                            count += same;
                            ASSERT_EQ(set.Contains(x, y), same) << x << "," << y;
                        }
                    EXPECT_EQ(set.Count(), count);
                    // As membership was checked for every cell, an equal list size also rules out
                    // a cell listed twice.
                    EXPECT_EQ(static_cast<int>(set.Cells().size()), count);
                }
            }
        }
    }
    // Off the board nothing is chosen.
    EXPECT_TRUE(boardedit::SelectSame(kovtest::NewBoard(), 60, 0, false).Empty());
}

TEST(ReplaceTiles, PlainTilesOverStatsRemoveThemAndStatTilesMakeThem) {
    KOV_REQUIRE_WORLDS();
    // Many boards are passed over below. These counters make the test fail if no board with
    // objects, or none that ran out of stat slots, was ever reached.
    int boardsWithObjects = 0, leftOutSeen = 0;
    for (const fs::path& p : kovtest::RealWorlds()) {
        const clsZZTWorld w = Load(p);
        const bool super = w.IsSuperZZT();
        for (int b = 0; b <= w.BoardCount(); ++b) {
            const clsZZTBoard& before = w.board(b);
            SCOPED_TRACE(p.filename().string() + " board " + std::to_string(b));
            // A board that already breaks the rule would fail the later checks through no doing of
            // ReplaceTiles.
            if (before.StatCount() < 1 || StatWithoutItsTile(before) >= 0) continue;
            // The tile of the first stat on the board, replaced by a plain wall: its stats go.
            const Stat& first = before.GetStat(1);
            if (first.X < 1 || first.Y < 1 || first.X > before.Width() || first.Y > before.Height()) continue;
            const Tile from = At(before, first.X - 1, first.Y - 1);
            // With a player tile the matching cells could include the one under stat 0, which
            // StatsOn does not count.
            if (from.ID == kPlayer) continue;
            boardsWithObjects += from.ID == kObject;
            // Found on the untouched board, because after the replacement these cells no longer
            // match.
            const boardedit::CellSet like = boardedit::TilesLike(before, from);
            clsZZTBoard walls = before;
            const auto r = boardedit::ReplaceTiles(walls, from, With(Plain(kNormal, 0x0E), super));
            EXPECT_EQ(r.Replaced, like.Count());
            EXPECT_EQ(r.LeftOut, 0);
            EXPECT_EQ(walls.StatCount(), before.StatCount() - StatsOn(before, like));
            EXPECT_EQ(StatWithoutItsTile(walls), -1);
            for (int x = 0; x < walls.Width(); ++x)
                for (int y = 0; y < walls.Height(); ++y)
                    ASSERT_EQ(At(walls, x, y), (like.Contains(x, y) ? Tile{0x0E, kNormal} : At(before, x, y))) << x << "," << y;

            // Every boulder (or other plain tile) replaced by an object with a stat: new stats while
            // there are free slots, the rest left as they were.
            Tile plain{};
            // Looks for a boulder and stops at the first. Without one, the last tile that is
            // neither empty nor an element with stats is used; if there is none either, plain
            // stays empty and the board is skipped.
            for (const Tile& t : before.Tiles())
                if (t.ID != kEmpty && !ElementHasStats(t.ID)) {
                    plain = t;
                    if (t.ID == kBoulder) break;
                }
            if (plain.ID == kEmpty) continue;
            Brush objects = Plain(kObject, 0x0F);
            objects.WithStats = true;
            objects.Template.P1 = 2;
            clsZZTBoard made = before;
            const auto m = boardedit::ReplaceTiles(made, plain, With(objects, super));
            const int wanted = boardedit::TilesLike(before, plain).Count();
            // A board holds 150 stats besides the player. With 140 in use and 25 tiles to replace,
            // room is 10: 10 objects are made and 15 tiles left out.
            const int room = 150 - before.StatCount();
            EXPECT_EQ(m.Replaced + m.LeftOut, wanted);
            EXPECT_EQ(m.LeftOut, std::max(0, wanted - room));
            EXPECT_EQ(made.StatCount(), before.StatCount() + std::min(wanted, room));
            EXPECT_EQ(StatWithoutItsTile(made), -1);
            // A tile left out keeps its element and colour, so it can still be found.
            EXPECT_EQ(boardedit::TilesLike(made, plain).Count(), m.LeftOut);
            leftOutSeen += m.LeftOut > 0;
        }
    }
    EXPECT_GT(boardsWithObjects, 0);
    EXPECT_GT(leftOutSeen, 0);
}

TEST(ReplaceTiles, AcrossTheWorldChangesOnlyTheBoardsThatHoldTheTile) {
    KOV_REQUIRE_WORLDS();
    const clsZZTWorld before = Load(kovtest::WorldsDir() / "TOWN.ZZT");
    clsZZTWorld w = before;
    // A Tile is written colour first, then element.
    const Tile from{0x0F, kObject};
    std::vector<int> holding;
    int total = 0;
    for (int b = 0; b <= w.BoardCount(); ++b) {
        const int n = boardedit::TilesLike(w.board(b), from).Count();
        if (n > 0) holding.push_back(b);
        total += n;
    }
    // With fewer than two boards holding the tile, the test would show nothing about replacing
    // across boards.
    ASSERT_GT(holding.size(), 1u);
    const auto r = boardedit::ReplaceTilesEverywhere(w, from, With(Plain(kEmpty, 0), false));
    EXPECT_EQ(r.Replaced, total);
    EXPECT_EQ(r.Boards, holding);
    for (int b = 0; b <= w.BoardCount(); ++b) {
        EXPECT_TRUE(boardedit::TilesLike(w.board(b), from).Empty()) << b;
        EXPECT_EQ(StatWithoutItsTile(w.board(b)), -1) << b;
        // Boards without the tile must come out identical as a whole, stats included.
        if (std::find(holding.begin(), holding.end(), b) == holding.end()) {
            EXPECT_TRUE(w.board(b) == before.board(b)) << b;
        }
    }
}

TEST(CellSet, CopyEraseAndPasteTouchOnlyTheCellsOfTheSet) {
    KOV_REQUIRE_WORLDS();
    const clsZZTWorld w = Load(kovtest::WorldsDir() / "TOWN.ZZT");
    const clsZZTBoard& src = w.board(29);  // five objects named @blue among others
    const Stat& blue = src.GetStat(1);
    const boardedit::CellSet objects = boardedit::SelectSame(src, blue.X - 1, blue.Y - 1, true);
    ASSERT_GE(objects.Count(), 5);
    const boardedit::Area bounds = objects.Bounds();

    // The copy holds the set's cells and their stats; the rest of the rectangle is left out.
    const boardedit::CopiedBlock block = boardedit::CopyCells(src, objects, false);
    // The block spans the set's bounding rectangle. Bounds includes both edges, hence the plus 1.
    ASSERT_EQ(block.Width, bounds.Right - bounds.Left + 1);
    ASSERT_EQ(block.Height, bounds.Bottom - bounds.Top + 1);
    EXPECT_EQ(static_cast<int>(block.Stats.size()), StatsOn(src, objects));
    for (int r = 0; r < block.Height; ++r)
        for (int c = 0; c < block.Width; ++c)
            EXPECT_EQ(block.At(c, r).Outside, !objects.Contains(bounds.Left + c, bounds.Top + r));

    // Pasted onto a board of walls, only the set's cells change.
    clsZZTBoard dst = kovtest::NewBoard();
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 25; ++y)
            if (dst.ObjectAt(x, y) != 0) kovtest::Put(dst, x, y, kNormal, 0x0A);
    const clsZZTBoard walls = dst;
    const auto pasted = boardedit::PasteBlock(dst, block, bounds.Left, bounds.Top);
    // The paste does not write the player's cell. If that cell is in the set, the comparison
    // yields 1 and one cell fewer is expected.
    EXPECT_EQ(pasted.CellsWritten, objects.Count() - (objects.Contains(dst.GetStat(0).X - 1, dst.GetStat(0).Y - 1)));
    EXPECT_EQ(StatWithoutItsTile(dst), -1);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 25; ++y)
            if (!objects.Contains(x, y)) {
                ASSERT_EQ(At(dst, x, y), At(walls, x, y)) << x << "," << y;
            }
    for (const boardedit::Cell& c : objects.Cells())
        if (dst.ObjectAt(c.X, c.Y) != 0) {
            // Code is compared by cell, as a pasted stat may have another number than its source.
            EXPECT_EQ(kovtest::RunsCode(dst, c.X, c.Y), kovtest::RunsCode(src, c.X, c.Y));
        }

    // Erased, the set's cells are empty and their stats gone; the others keep theirs.
    clsZZTBoard erased = src;
    boardedit::EraseCells(erased, objects);
    // Stats outside the set must survive, so the count drops by exactly those on its cells.
    EXPECT_EQ(erased.StatCount(), src.StatCount() - StatsOn(src, objects));
    EXPECT_EQ(StatWithoutItsTile(erased), -1);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 25; ++y)
            ASSERT_EQ(At(erased, x, y), (objects.Contains(x, y) ? Tile{0, kEmpty} : At(src, x, y))) << x << "," << y;
}

TEST(CellSet, RectangleFillsTakeTheSetAndThePatternIsAnchoredAtItsCorner) {
    boardedit::CellSet set(60, 25);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{5, 3}, {6, 3}, {9, 4}, {5, 6}, {7, 6}}) set.Add(x, y);
    EXPECT_EQ(set.Count(), 5);
    EXPECT_EQ(set.Bounds(), (boardedit::Area{5, 3, 9, 6}));
    boardedit::FillStyle stripes = boardedit::FillStyle::Fresh();
    stripes.PatternWidth = 2;
    stripes.PatternHeight = 1;
    stripes.SetCell(0, 0, true);  // every other column from the set's left edge
    // The order is by column and then by row, not the order in which the cells were added: (5, 6)
    // comes before (6, 3).
    const std::vector<boardedit::Cell> all = {{5, 3}, {5, 6}, {6, 3}, {7, 6}, {9, 4}};
    EXPECT_EQ(boardedit::FillCellsIn(set, boardedit::FillKind::Rectangle, stripes), all);
    // The pattern repeats every 2 columns from the set's left edge at 5. Columns 5, 7 and 9 are 0,
    // 2 and 4 away and are filled; column 6 is 1 away, so (6, 3) drops out.
    EXPECT_EQ(boardedit::FillCellsIn(set, boardedit::FillKind::RectanglePattern, stripes),
              (std::vector<boardedit::Cell>{{5, 3}, {5, 6}, {7, 6}, {9, 4}}));
    EXPECT_TRUE(boardedit::FillsCellSet(boardedit::FillKind::Rectangle));
    EXPECT_FALSE(boardedit::FillsCellSet(boardedit::FillKind::Outline));
    EXPECT_FALSE(boardedit::FillsCellSet(boardedit::FillKind::Flood));
}
