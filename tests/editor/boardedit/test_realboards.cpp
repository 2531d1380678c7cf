// Fills and copied blocks on the boards of real worlds: flood orders from many starts, and every
// board copied whole and pasted onto a fresh board of its world's kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/boardedit/copiedblock.h"
#include "editor/boardedit/fillregion.h"
#include "support/boardfixture.h"
#include "support/paths.h"
#include "world/zztworld.h"

namespace fs = std::filesystem;

namespace {

// Both tests load each real world through Load and visit its boards from 0 to BoardCount
// inclusive, since BoardCount is the number of the last board. The first compares FloodRegion with
// the plain ScanFlood from sampled starting cells. The second sends a board through CopyBlock and
// PasteBlock and compares source and result cell by cell, stats included.
bool Load(clsZZTWorld& w, const fs::path& p) {
    std::string error, warning;
    return w.LoadWorld(p.string(), error, warning);
}

}  // namespace

TEST(RealBoards, FloodOrderMatchesRepeatedScans) {
    KOV_REQUIRE_WORLDS();
    for (const fs::path& p : kovtest::RealWorlds()) {
        clsZZTWorld w;
        ASSERT_TRUE(Load(w, p)) << p;
        for (int b = 0; b <= w.BoardCount(); ++b) {
            const clsZZTBoard& board = w.board(b);
            // Samples starting cells instead of trying them all. 211 shares no factor with a width
            // of 60 or 96, so the column shifts each time: on a 60 wide board the starts run (0,
            // 0), (31, 3) and so on, 8 in all.
            for (int k = 0; k < board.Width() * board.Height(); k += 211) {
                const int x = k % board.Width(), y = k / board.Width();
                ASSERT_EQ(boardedit::FloodRegion(board, x, y), kovtest::ScanFlood(board, x, y))
                    << p.filename() << " board " << b << " from " << x << "," << y;
            }
        }
    }
}

TEST(RealBoards, WholeBoardCopiedOntoAFreshBoardKeepsEveryCellAndStat) {
    KOV_REQUIRE_WORLDS();
    for (const fs::path& p : kovtest::RealWorlds()) {
        clsZZTWorld w;
        ASSERT_TRUE(Load(w, p)) << p;
        for (int b = 0; b <= w.BoardCount(); ++b) {
            SCOPED_TRACE(p.filename().string() + " board " + std::to_string(b));
            const clsZZTBoard& src = w.board(b);
            const Stat& player = src.GetStat(0);
            // Stat positions are 1-based and cells 0-based, hence the minus 1.
            const int px = player.X - 1, py = player.Y - 1;
            const boardedit::CopiedBlock block =
                boardedit::CopyBlock(src, {0, 0, src.Width() - 1, src.Height() - 1}, w.IsSuperZZT());
            clsZZTBoard dst = kovtest::NewBoard(w.IsSuperZZT());
            // Must come before the paste. With the player on the same cell as in the source, one
            // skipped cell covers both boards; elsewhere it would stand where a copied tile
            // belongs.
            dst.MovePlayer(px, py);  // the player stays out of the paste on both boards
            const boardedit::PasteOutcome r = boardedit::PasteBlock(dst, block, 0, 0);
            EXPECT_EQ(r.StatsLeftOut, 0);
            int statsOnCells = 0;
            for (int y = 0; y < src.Height(); ++y)
                for (int x = 0; x < src.Width(); ++x) {
                    if (x == px && y == py) continue;
                    ASSERT_EQ(dst.BoardID(x, y), src.BoardID(x, y)) << x << "," << y;
                    ASSERT_EQ(dst.BoardCol(x, y), src.BoardCol(x, y)) << x << "," << y;
                    const int n = src.ObjectAt(x, y);
                    if (n < 1) {
                        EXPECT_LT(dst.ObjectAt(x, y), 1);
                        continue;
                    }
                    ++statsOnCells;
                    const int m = dst.ObjectAt(x, y);
                    ASSERT_GT(m, 0) << x << "," << y;
                    // Copies, because the fields that may rightly differ are cleared before
                    // comparing.
                    Stat a = src.GetStat(n), c = dst.GetStat(m);
                    // Compares the code each stat runs, even when it is bound to another stat's
                    // code.
                    EXPECT_EQ(kovtest::RunsCode(dst, x, y), kovtest::RunsCode(src, x, y)) << x << "," << y;
                    // Numbers differ between the boards; everything else is the same.
                    for (Stat* s : {&a, &c}) {
                        // A negative Length is the number of the stat whose code is shared, so it
                        // can change with the numbering just as Follower and Leader can. The code
                        // itself was compared above.
                        s->Length = 0;
                        s->Code.clear();
                        s->Follower = s->Leader = 0;
                    }
                    EXPECT_EQ(a, c) << x << "," << y;
                }
            // The paste's own count must agree with the stats found on the source cells.
            EXPECT_EQ(r.StatsPasted, statsOnCells);
        }
    }
}
