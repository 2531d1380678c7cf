// The board model: the blank and the empty board, names, board information and the tile writes
// with their player rules.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "world/zztboard.h"

namespace {

// Checks the in-memory board by calling it directly and reading back tiles, stats and information.
// A test usually starts with ResetBoard, which gives the board its size and puts the player in as
// stat 0; without that call the board is a single tile. Tile calls count x and y from 0 while
// stats hold X and Y from 1, so the expected values often differ by one from the arguments. Kind
// carries the sizes and the player's place for the test that runs once per game.
struct Kind {
    bool super;
    int width, height, playerX, playerY;  // player X, Y 1-based
};

void PrintTo(const Kind& k, std::ostream* os) { *os << (k.super ? "Super ZZT" : "ZZT"); }

class ResetBoardTest : public ::testing::TestWithParam<Kind> {};

}  // namespace

TEST(Board, BlankBoardHasOneTileAndNoStatList) {
    clsZZTBoard b;
    EXPECT_EQ(b.Width(), 1);
    EXPECT_EQ(b.Height(), 1);
    EXPECT_EQ(b.TileCount(), 1);
    ASSERT_EQ(b.Tiles().size(), 1u);
    EXPECT_EQ(b.Tiles()[0], Tile{});
    EXPECT_FALSE(b.HasStatList());
    // Writes without a stat list touch the one tile and nothing else.
    b.SetBoardID(0, 0, 21);
    b.SetBoardCol(0, 0, 0x0E);
    // On a board one tile wide, x = 1 is already outside, so this write must neither grow the tile
    // list nor land on tile 0, which keeps 21.
    b.SetBoardID(1, 0, 22);
    EXPECT_EQ(b.BoardID(0, 0), 21);
    EXPECT_EQ(b.BoardCol(0, 0), 0x0E);
    EXPECT_EQ(b.Tiles().size(), 1u);
}

TEST_P(ResetBoardTest, MakesTheEmptyBoardWithThePlayerInTheMiddle) {
    const Kind k = GetParam();
    clsZZTBoard b;
    b.ResetBoard(k.super);
    ASSERT_EQ(b.Width(), k.width);
    ASSERT_EQ(b.Height(), k.height);
    ASSERT_EQ(b.TileCount(), k.width * k.height);
    ASSERT_EQ(b.Tiles().size(), static_cast<size_t>(k.width * k.height));
    for (int y = 0; y < k.height; ++y) {
        for (int x = 0; x < k.width; ++x) {
            // The player's place is held 1-based, so 31,13 is tile x 30, y 12 here.
            const bool player = x == k.playerX - 1 && y == k.playerY - 1;
            ASSERT_EQ(b.BoardID(x, y), player ? 4 : 0) << x << "," << y;
            ASSERT_EQ(b.BoardCol(x, y), player ? 0x1F : 0) << x << "," << y;
        }
    }
    const Stat& p = b.GetStat(0);
    EXPECT_EQ(p.X, k.playerX);
    EXPECT_EQ(p.Y, k.playerY);
    EXPECT_EQ(p.XStep, 25088);
    EXPECT_EQ(p.YStep, 1105);
    EXPECT_EQ(p.Cycle, 1);
    EXPECT_EQ(p.UnderID, 0);
    EXPECT_EQ(p.UnderColor, 0);
    EXPECT_EQ(p.Length, 0);
    EXPECT_EQ(b.Info().EnterX, k.playerX);
    EXPECT_EQ(b.Info().EnterY, k.playerY);
    EXPECT_EQ(b.Info().Shots, 255);
    // The count leaves out the player: stat 0 exists although StatCount is 0.
    EXPECT_EQ(b.StatCount(), 0);
    EXPECT_EQ(b.BoardName(), "Untitled");
    // Slots 1 to 150 can be read even when the board has no such stats, and they then hold default
    // values.
    for (int n = 1; n <= 150; ++n) ASSERT_EQ(b.GetStat(n), Stat{}) << n;
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ResetBoardTest,
                         ::testing::Values(Kind{false, 60, 25, 31, 13}, Kind{true, 96, 80, 49, 41}),
                         [](const auto& info) { return info.param.super ? "SuperZZT" : "ZZT"; });

TEST(Board, ResetClearsStatsAndTilesButKeepsTheOtherInformation) {
    clsZZTBoard b;
    b.ResetBoard(false);
    // Shots becomes 3 here and must be back at 255 after the reset, while the other values set in
    // this call have to survive it.
    b.SetBoardInfo(3, 1, 1, 7, 8, 9, 10, 300);
    b.InfoRef().Message[0] = 'M';
    b.InfoRef().MessageLength = 1;
    b.SetBoardName("Old");
    b.SetBoardID(2, 2, 22);
    b.CreateStat(5, 5);
    b.SetObjectOOP(1, "@x");
    // Moves the player away from the middle, so the reset has to clear tile 0,0 and place a new
    // player at 48,40, the middle of the larger board.
    b.MovePlayer(0, 0);
    b.ResetBoard(true);  // also switches kind
    EXPECT_EQ(b.Width(), 96);
    EXPECT_EQ(b.BoardID(2, 2), 0);
    EXPECT_EQ(b.BoardID(0, 0), 0);
    EXPECT_EQ(b.BoardID(48, 40), 4);
    EXPECT_EQ(b.StatCount(), 0);
    EXPECT_EQ(b.GetStat(1), Stat{});
    EXPECT_EQ(b.BoardName(), "Untitled");
    EXPECT_EQ(b.Info().Shots, 255);
    EXPECT_EQ(b.Info().Dark, 1);
    EXPECT_EQ(b.Info().Restart, 1);
    EXPECT_EQ(b.Info().BoardN, 7);
    EXPECT_EQ(b.Info().BoardE, 10);
    EXPECT_EQ(b.Info().Time, 300);
    EXPECT_EQ(b.Info().Message[0], 'M');
}

TEST(Board, SetBoardNameKeepsAtMostFiftyCharactersUntrimmed) {
    clsZZTBoard b;
    b.ResetBoard(false);
    const std::string sixty = "0123456789abcdefghijABCDEFGHIJ0123456789abcdefghijKLMNOPQRST";
    b.SetBoardName(sixty);
    EXPECT_EQ(b.BoardName(), sixty.substr(0, 50));
    // Leading and trailing spaces are part of the name and count towards the fifty characters.
    b.SetBoardName("  Cave ");
    EXPECT_EQ(b.BoardName(), "  Cave ");
    b.SetBoardName("");
    EXPECT_EQ(b.BoardName(), "");
}

TEST(Board, BoardInfoTravelsInItsArgumentOrder) {
    clsZZTBoard b;
    b.ResetBoard(false);
    const BoardInfo before = b.Info();
    // The arguments differ from one another so that two swapped fields would show, and the
    // negative time shows that the value is signed.
    b.SetBoardInfo(11, 1, 2, 3, 4, 5, 6, -7);
    EXPECT_EQ(b.Info().Shots, 11);
    EXPECT_EQ(b.Info().Dark, 1);
    EXPECT_EQ(b.Info().Restart, 2);
    EXPECT_EQ(b.Info().BoardN, 3);
    EXPECT_EQ(b.Info().BoardS, 4);
    EXPECT_EQ(b.Info().BoardW, 5);
    EXPECT_EQ(b.Info().BoardE, 6);
    EXPECT_EQ(b.Info().Time, -7);
    // The entry position and the stat count are not among the arguments, so the call must leave
    // them as they were.
    EXPECT_EQ(b.Info().EnterX, before.EnterX);
    EXPECT_EQ(b.Info().StatCount, before.StatCount);
    uint8_t shots, dark, restart, n, s, w, e;
    int16_t time;
    b.GetBoardInfo(shots, dark, restart, n, s, w, e, time);
    EXPECT_EQ(shots, 11);
    EXPECT_EQ(dark, 1);
    EXPECT_EQ(restart, 2);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(s, 4);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(e, 6);
    EXPECT_EQ(time, -7);
}

namespace {
// A tile write on the player's cell, optionally followed by a colour write.
struct PlayerCellCase {
    const char* what;
    int id;
    int colour;  // -1: no SetBoardCol
    // What the player's stat holds afterwards. A pointer of 1234 marks that the tile under the
    // player was set and its colour is still to come.
    int underID, underColor, pointer;
};
}  // namespace

TEST(Board, WritesOnThePlayersCellOnlySetTheTileUnderIt) {
    const PlayerCellCase cases[] = {
        {"empty then colour", 0, 4, 0, 4, 0},
        {"fake wall then colour", 27, 0x0A, 27, 0x0A, 0},
        {"empty without colour keeps the marker", 0, -1, 0, 0, 1234},
        {"normal wall changes nothing", 22, 0x0E, 0, 0, 0},
        {"player changes nothing", 4, 0x0E, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clsZZTBoard b;
        b.ResetBoard(false);
        b.SetBoardID(30, 12, c.id);
        // The order matters: an accepted ID write sets the marker, and the colour write that
        // follows uses it up. ID 27 and then 0x0A gives UnderID 27, UnderColor 0x0A and pointer 0.
        if (c.colour >= 0) b.SetBoardCol(30, 12, c.colour);
        EXPECT_EQ(b.BoardID(30, 12), 4);
        EXPECT_EQ(b.BoardCol(30, 12), 0x1F);
        const Stat& p = b.GetStat(0);
        EXPECT_EQ(p.X, 31);
        EXPECT_EQ(p.Y, 13);
        EXPECT_EQ(p.UnderID, c.underID);
        EXPECT_EQ(p.UnderColor, c.underColor);
        EXPECT_EQ(p.Pointer, c.pointer);
    }
}

TEST(Board, ColourOnThePlayersCellWithoutTheMarkerIsIgnored) {
    clsZZTBoard b;
    b.ResetBoard(false);
    // No ID write came first, so the pointer is 0 and the colour has nowhere to go.
    b.SetBoardCol(30, 12, 0x4C);
    EXPECT_EQ(b.BoardCol(30, 12), 0x1F);
    EXPECT_EQ(b.GetStat(0).UnderColor, 0);
    EXPECT_EQ(b.GetStat(0).Pointer, 0);
}

TEST(Board, TileWriteOnAStatCellDeletesTheFirstStatThere) {
    clsZZTBoard b;
    b.ResetBoard(false);
    b.CreateStat(1, 1);  // 1
    b.CreateStat(5, 5);  // 2
    // Were a new stat made here, the next cell would get number 4 and the count below would be 4.
    b.CreateStat(5, 5);  // the same slot again: a cell's stat is reused
    b.CreateStat(7, 7);  // 3
    b.StatRef(2).P1 = 55;
    b.StatRef(3).P1 = 77;
    ASSERT_EQ(b.StatCount(), 3);
    // A second stat on the same cell, as loaded files can have.
    b.StatRef(1).X = 6;
    b.StatRef(1).Y = 6;
    b.SetBoardID(5, 5, 22);
    EXPECT_EQ(b.BoardID(5, 5), 22);
    EXPECT_EQ(b.StatCount(), 2);
    EXPECT_EQ(b.GetStat(1).P1, 55);  // the first one on the cell went, the second moved down
    EXPECT_EQ(b.GetStat(1).X, 6);
    EXPECT_EQ(b.GetStat(2).P1, 77);
    EXPECT_EQ(b.GetStat(2).X, 8);
    EXPECT_EQ(b.GetStat(3), Stat{});
    // Colour alone never touches stats.
    b.SetBoardCol(7, 7, 0x0C);
    EXPECT_EQ(b.StatCount(), 2);
    EXPECT_EQ(b.BoardCol(7, 7), 0x0C);
}

TEST(Board, CoordinatesOutsideTheBoardAreIgnored) {
    clsZZTBoard b;
    b.ResetBoard(false);
    // A full copy, so that a stray write anywhere on the board is found at the end.
    const auto tiles = b.Tiles();
    // 60,0 is the telling case: worked out as y * 60 + x it would be index 60, which is a real
    // tile, 0,1. Each coordinate therefore needs its own check, not just the index.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {60, 0}, {0, 25}, {1000, 1000}}) {
        b.SetBoardID(x, y, 21);
        b.SetBoardCol(x, y, 0x0F);
        EXPECT_EQ(b.BoardID(x, y), 0);
        EXPECT_EQ(b.BoardCol(x, y), 0);
    }
    EXPECT_EQ(b.Tiles(), tiles);
}
