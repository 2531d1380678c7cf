// The copied block: copy, cut, flips, paste across boards and worlds, past the edges, over the
// player and past the stat limit, with code, binds and centipede links; and its text form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/boardfixture.h"
#include "editor/boardedit/copiedblock.h"
#include "world/zztboard.h"
#include "world/zztworld.h"

using boardedit::Area;
using boardedit::CopiedBlock;
using boardedit::CopyBlock;
using boardedit::PasteBlock;
using kovtest::NewBoard;
using kovtest::Put;
using kovtest::RunsCode;

namespace {

constexpr int kPlayer = 4, kScroll = 10, kWater = 19, kNormal = 22, kFakeWall = 27, kLine = 31;
constexpr int kObject = 36, kPusher = 40, kHead = 44, kSegment = 45, kWhiteText = 53;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A stat element with a stat whose fields all differ from the defaults; returns its number.
int PutStat(clsZZTBoard& b, int x, int y, int id, int colour, const std::string& code = {}, int seed = 1) {
    Put(b, x, y, id, colour);
    const int n = b.CreateStat(x, y);
    Stat& s = b.StatRef(n);
    s.XStep = static_cast<int16_t>(seed);
    s.YStep = static_cast<int16_t>(-seed);
    s.Cycle = static_cast<int16_t>(seed + 2);
    s.P1 = static_cast<uint8_t>(seed + 10);
    s.P2 = static_cast<uint8_t>(seed + 20);
    s.P3 = static_cast<uint8_t>(seed + 30);
    s.UnderID = kFakeWall;
    s.UnderColor = 0x40;
    s.Pointer = 1000 + seed;
    s.Instruction = static_cast<int16_t>(seed % 3);
    s.Reserved[2] = static_cast<uint8_t>(seed);
    s.Code = Bytes(code);
    s.Length = static_cast<int16_t>(code.size());
    return n;
}

void Bind(clsZZTBoard& b, int n, int to) {
    b.StatRef(n).Code.clear();
    b.StatRef(n).Length = static_cast<int16_t>(-to);
}

// Every field but the position, for comparing a pasted stat with the one it was copied from.
Stat WithoutPosition(Stat s) {
    s.X = s.Y = 0;
    return s;
}

int PlayerTiles(const clsZZTBoard& b) {
    int n = 0;
    for (const Tile& t : b.Tiles()) n += t.ID == kPlayer;
    return n;
}

}  // namespace

// Tiles and stats with every field and their code arrive at the same offsets on another board.
TEST(CopiedBlock, PastesTilesAndStatsOnAnotherBoard) {
    clsZZTBoard src = NewBoard();
    Put(src, 10, 5, kWhiteText, 'A');
    Put(src, 12, 5, kNormal, 0x0E);
    Put(src, 14, 7, kWater, 0x9F);
    const int obj = PutStat(src, 11, 6, kObject, 0x0F, "@guard\r:loop\r/n#loop\r", 3);
    const int scroll = PutStat(src, 13, 7, kScroll, 0x0F, "Hello\r", 4);
    const int pusher = PutStat(src, 14, 5, kPusher, 0x0B, "", 5);
    const CopiedBlock block = CopyBlock(src, {10, 5, 14, 7}, false);
    ASSERT_EQ(block.Width, 5);
    ASSERT_EQ(block.Height, 3);
    ASSERT_EQ(block.Stats.size(), 3u);

    clsZZTBoard dst = NewBoard();
    PutStat(dst, 0, 0, kObject, 0x0F, "@other\r", 9);  // an existing stat keeps its number
    const boardedit::PasteOutcome r = PasteBlock(dst, block, 20, 14);
    EXPECT_EQ(r.CellsWritten, 15);
    EXPECT_EQ(r.StatsPasted, 3);
    EXPECT_EQ(r.StatsLeftOut, 0);
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 5; ++dx) {
            EXPECT_EQ(dst.BoardID(20 + dx, 14 + dy), src.BoardID(10 + dx, 5 + dy)) << dx << "," << dy;
            EXPECT_EQ(dst.BoardCol(20 + dx, 14 + dy), src.BoardCol(10 + dx, 5 + dy)) << dx << "," << dy;
        }
    EXPECT_EQ(dst.StatCount(), 4);
    EXPECT_EQ(dst.ObjectOOP(1), "@other\r\n");
    // Stats are numbered in cell order, rows from the top: the pusher, the object, the scroll.
    EXPECT_EQ(dst.ObjectAt(24, 14), 2);
    EXPECT_EQ(dst.ObjectAt(21, 15), 3);
    EXPECT_EQ(dst.ObjectAt(23, 16), 4);
    EXPECT_EQ(WithoutPosition(dst.GetStat(2)), WithoutPosition(src.GetStat(pusher)));
    EXPECT_EQ(WithoutPosition(dst.GetStat(3)), WithoutPosition(src.GetStat(obj)));
    EXPECT_EQ(WithoutPosition(dst.GetStat(4)), WithoutPosition(src.GetStat(scroll)));
    EXPECT_EQ(dst.GetStat(3).X, 22);
    EXPECT_EQ(dst.GetStat(3).Y, 16);

    // The block is kept: it pastes again, here onto its own board.
    PasteBlock(src, block, 30, 20);
    EXPECT_EQ(RunsCode(src, 31, 21), "@guard\r:loop\r/n#loop\r");
}

// A whole Super ZZT board with 150 stats moves into another world of that kind exactly.
TEST(CopiedBlock, WholeSuperBoardIntoAnotherWorld) {
    clsZZTWorld from(true), to(true);
    clsZZTBoard& src = from.board(1);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 96; ++x)
            if ((x + y) % 5 == 0) Put(src, x, y, (x * y) % 2 ? kNormal : 88, (x + 3 * y) & 0xFF);
    for (int i = 0; i < 150; ++i) PutStat(src, i % 96, 2 * (i / 96) + 1, kObject, 0x0F, "@o" + std::to_string(i) + "\r", i);
    ASSERT_EQ(src.StatCount(), 150);
    const CopiedBlock block = CopyBlock(src, {0, 0, 95, 79}, from.IsSuperZZT());
    EXPECT_TRUE(block.SuperZZT);
    EXPECT_EQ(block.Stats.size(), 151u) << "the player's with the others";

    clsZZTBoard& dst = to.board(1);
    const boardedit::PasteOutcome r = PasteBlock(dst, block, 0, 0);
    EXPECT_EQ(r.StatsPasted, 150);
    EXPECT_EQ(r.StatsLeftOut, 0);
    EXPECT_EQ(r.CellsWritten, 96 * 80 - 1) << "all but the player's cell";
    EXPECT_EQ(dst.Tiles(), src.Tiles());
    for (int n = 0; n <= 150; ++n) EXPECT_EQ(dst.GetStat(n), src.GetStat(n)) << n;
}

// The player's cell copies with its stat: pasted elsewhere it becomes a clone with the copied
// values, and the player itself stays where it is.
TEST(CopiedBlock, ACopiedPlayerPastesAsAClone) {
    clsZZTBoard b = NewBoard();
    Put(b, 30, 12, kFakeWall, 0x4E);  // becomes the tile under the player
    ASSERT_EQ(b.GetStat(0).UnderID, kFakeWall);
    b.StatRef(0).P2 = 7;  // a value only the player's stat holds
    b.StatRef(0).Cycle = 3;
    PutStat(b, 31, 12, kPlayer, 0x1F, "", 2);  // a clone the author placed stays a clone
    const Stat player = b.GetStat(0);
    const CopiedBlock block = CopyBlock(b, {29, 11, 31, 13}, false);
    EXPECT_EQ(block.Stats.size(), 2u);
    ASSERT_GE(block.At(1, 1).StatIndex, 0);
    EXPECT_EQ(block.At(1, 1).Content.ID, kPlayer);

    PasteBlock(b, block, 5, 5);
    EXPECT_EQ(b.GetStat(0), player) << "the player stays where it was";
    EXPECT_EQ(b.BoardID(30, 12), kPlayer);
    EXPECT_EQ(b.BoardID(6, 6), kPlayer);
    EXPECT_EQ(b.BoardCol(6, 6), b.BoardCol(30, 12));
    const int clone = b.ObjectAt(6, 6);
    ASSERT_GT(clone, 0) << "a clone is a stat of its own, never the player's";
    EXPECT_EQ(WithoutPosition(b.GetStat(clone)), WithoutPosition(player));
    EXPECT_EQ(b.GetStat(clone).UnderID, kFakeWall);
    EXPECT_EQ(PlayerTiles(b), 4) << "the player, the clone and the two pasted clones";
    EXPECT_EQ(b.StatCount(), 3);

    // The clone counts against the stat limit as any stat does: on a full board it is left out.
    clsZZTBoard full = NewBoard();
    for (int i = 0; i < 150; ++i) PutStat(full, i % 60, 20 + i / 60, kObject, 0x0F, "", i);
    const boardedit::PasteOutcome r = PasteBlock(full, block, 5, 5);
    EXPECT_EQ(r.StatsLeftOut, 2);
    EXPECT_EQ(full.StatCount(), 150);
    EXPECT_EQ(full.ObjectAt(6, 6), -1);
    EXPECT_NE(full.BoardID(6, 6), kPlayer) << "a left-out clone leaves no player tile without a stat";

    // Pasting over the player leaves its cell alone and writes the rest.
    clsZZTBoard walls = NewBoard();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) Put(walls, x, y, kNormal, 0x0E);
    const CopiedBlock wallBlock = CopyBlock(walls, {0, 0, 2, 2}, false);
    PasteBlock(b, wallBlock, 29, 11);
    EXPECT_EQ(b.GetStat(0), player);
    EXPECT_EQ(b.BoardID(30, 12), kPlayer);
    EXPECT_EQ(b.BoardID(29, 11), kNormal);
    EXPECT_EQ(b.BoardID(31, 13), kNormal);
    EXPECT_EQ(b.ObjectAt(31, 12), -1) << "the clone under the pasted wall is gone";
}

TEST(CopiedBlock, CutEmptiesTheAreaAndKeepsThePlayer) {
    clsZZTBoard b = NewBoard();
    Put(b, 29, 12, kNormal, 0x0E);
    Put(b, 30, 12, kFakeWall, 0x4E);  // under the player
    const int a = PutStat(b, 31, 12, kObject, 0x0F, "@a\r", 1);
    const int keeper = PutStat(b, 5, 5, kObject, 0x0F, "@keeper\r", 2);
    const int bound = PutStat(b, 6, 5, kObject, 0x0F, "", 3);
    Bind(b, bound, a);  // outside the area, bound to one inside it
    const int later = PutStat(b, 7, 5, kObject, 0x0F, "", 4);
    Bind(b, later, keeper);
    ASSERT_LT(a, keeper);

    const CopiedBlock block = CopyBlock(b, {29, 11, 31, 13}, false);
    boardedit::EraseArea(b, {29, 11, 31, 13});
    for (int x = 29; x <= 31; ++x)
        for (int y = 11; y <= 13; ++y) {
            if (x == 30 && y == 12) continue;
            EXPECT_EQ(b.BoardID(x, y), 0);
            EXPECT_EQ(b.BoardCol(x, y), 0);
            EXPECT_EQ(b.ObjectAt(x, y), -1);
        }
    EXPECT_EQ(b.BoardID(30, 12), kPlayer);
    EXPECT_EQ(b.GetStat(0).UnderID, 0);
    EXPECT_EQ(b.GetStat(0).UnderColor, 0);
    // The stats left behind still run the code they ran, though the numbers moved.
    EXPECT_EQ(RunsCode(b, 6, 5), "@a\r");
    EXPECT_EQ(RunsCode(b, 7, 5), "@keeper\r");
    EXPECT_EQ(RunsCode(b, 5, 5), "@keeper\r");
    // And the block has what was cut.
    EXPECT_EQ(block.At(0, 1).Content, (Tile{0x0E, kNormal}));
    ASSERT_GE(block.At(2, 1).StatIndex, 0);
    EXPECT_EQ(block.Stats[static_cast<size_t>(block.At(2, 1).StatIndex)].Fields.Code, Bytes("@a\r"));
}

TEST(CopiedBlock, EraseStatsInRestoresWhatWasUnder) {
    clsZZTBoard b = NewBoard();
    PutStat(b, 3, 3, kObject, 0x4F, "@x\r", 1);  // fake wall 0x40 under it
    PutStat(b, 30, 13, kObject, 0x0F, "", 2);
    Put(b, 4, 3, kNormal, 0x0E);
    const Stat player = b.GetStat(0);
    boardedit::EraseStatsIn(b, {0, 0, 59, 24});
    EXPECT_EQ(b.StatCount(), 0);
    EXPECT_EQ(b.BoardID(3, 3), kFakeWall);
    EXPECT_EQ(b.BoardCol(3, 3), 0x40);
    EXPECT_EQ(b.BoardID(4, 3), kNormal);
    EXPECT_EQ(b.GetStat(0), player);
}

TEST(CopiedBlock, FlipsMirrorCellsWithTheirStats) {
    // Row 0: text 'a' 'b' 'c'; row 1: pusher (steps 1,-1), empty, object.
    clsZZTBoard b = NewBoard();
    Put(b, 0, 0, kWhiteText, 'a');
    Put(b, 1, 0, kWhiteText, 'b');
    Put(b, 2, 0, kWhiteText, 'c');
    PutStat(b, 0, 1, kPusher, 0x0E, "", 1);
    PutStat(b, 2, 1, kObject, 0x0F, "@o\r", 2);
    const CopiedBlock block = CopyBlock(b, {0, 0, 2, 1}, false);
    // The pusher shows ► from its steps; the object its P1, 12: ♀.
    struct Case {
        const char* what;
        void (*flip)(CopiedBlock&);
        int times;
        const char* expected;
    } cases[] = {
        {"horizontal keeps the middle column", boardedit::FlipHorizontally, 1, "cba\n\u2640 \u25BA\n"},
        {"vertical swaps the rows", boardedit::FlipVertically, 1, "\u25BA \u2640\nabc\n"},
        {"horizontal twice is no change", boardedit::FlipHorizontally, 2, "abc\n\u25BA \u2640\n"},
        {"vertical twice is no change", boardedit::FlipVertically, 2, "abc\n\u25BA \u2640\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CopiedBlock k = block;
        for (int i = 0; i < c.times; ++i) c.flip(k);
        EXPECT_EQ(boardedit::BlockText(k), c.expected);
        if (c.times == 2) {
            EXPECT_EQ(k, block);
        }
    }
    CopiedBlock h = block;
    boardedit::FlipHorizontally(h);
    // The pusher moved to the right with its stat, still pushing the same way.
    ASSERT_GE(h.At(2, 1).StatIndex, 0);
    EXPECT_EQ(h.At(2, 1).Content.ID, kPusher);
    const Stat& pusher = h.Stats[static_cast<size_t>(h.At(2, 1).StatIndex)].Fields;
    EXPECT_EQ(pusher.XStep, 1);
    EXPECT_EQ(pusher.YStep, -1);
    clsZZTBoard dst = NewBoard();
    PasteBlock(dst, h, 10, 10);
    EXPECT_EQ(dst.BoardID(12, 11), kPusher);
    EXPECT_EQ(dst.BoardID(10, 11), kObject);
    EXPECT_EQ(RunsCode(dst, 10, 11), "@o\r");
}

// A block reaching past the right or bottom edge is cut off there, on both board sizes.
TEST(CopiedBlock, PastePastTheEdgesIsCutOff) {
    for (bool super : {false, true}) {
        clsZZTBoard src = NewBoard(super);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) Put(src, x, y, kNormal, 0x10 + x + 4 * y);
        PutStat(src, 3, 3, kObject, 0x0F, "@cut\r", 1);  // its cell falls off the board
        PutStat(src, 1, 1, kObject, 0x0F, "@kept\r", 2);
        const CopiedBlock block = CopyBlock(src, {0, 0, 3, 3}, super);

        clsZZTBoard dst = NewBoard(super);
        const int W = dst.Width(), H = dst.Height();
        const std::vector<Tile> before = dst.Tiles();
        const boardedit::PasteOutcome r = PasteBlock(dst, block, W - 2, H - 2);
        EXPECT_EQ(r.CellsWritten, 4);
        EXPECT_EQ(r.StatsPasted, 1);
        EXPECT_EQ(r.StatsLeftOut, 0) << "cut off is not left out";
        EXPECT_EQ(dst.BoardCol(W - 2, H - 2), 0x10);
        EXPECT_EQ(dst.BoardCol(W - 1, H - 2), 0x11);
        EXPECT_EQ(RunsCode(dst, W - 1, H - 1), "@kept\r");
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i) changed += !(before[i] == dst.Tiles()[i]);
        EXPECT_EQ(changed, 4);
        EXPECT_EQ(dst.StatCount(), 1);
    }
}

TEST(CopiedBlock, PastePlacesTheStatsThatFitAndCountsTheRest) {
    clsZZTBoard src = NewBoard();
    for (int i = 0; i < 5; ++i) PutStat(src, i, 0, kObject, 0x0F, "@s" + std::to_string(i) + "\r", i);
    Put(src, 0, 1, kNormal, 0x0E);
    const CopiedBlock block = CopyBlock(src, {0, 0, 4, 1}, false);

    // 148 stats besides the player: two of the five fit.
    clsZZTBoard full = NewBoard();
    for (int i = 0; i < 148; ++i) PutStat(full, i % 60, 20 + i / 60, kObject, 0x0F, "", i);
    const boardedit::PasteOutcome r = PasteBlock(full, block, 10, 2);
    EXPECT_EQ(r.StatsPasted, 2);
    EXPECT_EQ(r.StatsLeftOut, 3);
    EXPECT_EQ(full.StatCount(), 150);
    EXPECT_EQ(RunsCode(full, 10, 2), "@s0\r");
    EXPECT_EQ(RunsCode(full, 11, 2), "@s1\r");
    for (int x = 12; x <= 14; ++x) {
        EXPECT_EQ(full.BoardID(x, 2), 0) << "a left-out cell keeps what was there";
        EXPECT_EQ(full.ObjectAt(x, 2), -1);
    }
    EXPECT_EQ(full.BoardID(10, 3), kNormal);

    // A full board where the block's second row covers five stats: the paste frees their slots
    // before it places the stats of the first row, so all five fit.
    clsZZTBoard covered = NewBoard();
    for (int i = 0; i < 150; ++i) PutStat(covered, i % 60, 20 + i / 60, kObject, 0x0F, "", i);
    ASSERT_EQ(covered.ObjectAt(0, 20), 1);
    ASSERT_EQ(covered.ObjectAt(0, 19), -1);
    const boardedit::PasteOutcome r2 = PasteBlock(covered, block, 0, 19);
    EXPECT_EQ(r2.StatsLeftOut, 0);
    EXPECT_EQ(r2.StatsPasted, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(RunsCode(covered, i, 19), "@s" + std::to_string(i) + "\r");
    EXPECT_EQ(covered.BoardID(0, 20), kNormal);
    EXPECT_EQ(covered.ObjectAt(1, 20), -1);
}

TEST(CopiedBlock, BindsAreKeptInsideTheBlockAndResolvedOutsideIt) {
    clsZZTBoard src = NewBoard();
    const int outside = PutStat(src, 50, 2, kObject, 0x0F, "@far\r", 1);
    // Cells in order: first (10,5) bound to the one at (12,5); (11,5) bound to the outside one.
    const int first = PutStat(src, 10, 5, kObject, 0x0F, "", 2);
    const int outBound = PutStat(src, 11, 5, kObject, 0x0F, "", 3);
    const int owner = PutStat(src, 12, 5, kObject, 0x0F, "@shared\r", 4);
    const int third = PutStat(src, 10, 6, kObject, 0x0F, "", 5);
    Bind(src, first, owner);
    Bind(src, third, owner);
    Bind(src, outBound, outside);
    const CopiedBlock block = CopyBlock(src, {10, 5, 12, 6}, false);

    for (bool sameBoard : {false, true}) {
        SCOPED_TRACE(sameBoard ? "onto its own board" : "onto another board");
        clsZZTBoard other = NewBoard();
        clsZZTBoard& dst = sameBoard ? src : other;
        if (!sameBoard) PutStat(dst, 0, 0, kObject, 0x0F, "@here\r", 9);
        PasteBlock(dst, block, 20, 15);
        EXPECT_EQ(RunsCode(dst, 20, 15), "@shared\r");
        EXPECT_EQ(RunsCode(dst, 22, 15), "@shared\r");
        EXPECT_EQ(RunsCode(dst, 20, 16), "@shared\r");
        EXPECT_EQ(RunsCode(dst, 21, 15), "@far\r") << "a bind to a stat left behind gets that code";
        // The code is stored once, by the lowest number; the others bind to it.
        const int a = dst.ObjectAt(20, 15), c = dst.ObjectAt(22, 15), d = dst.ObjectAt(20, 16);
        EXPECT_GT(dst.ObjectLength(a), 0);
        EXPECT_EQ(dst.ObjectLength(c), -a);
        EXPECT_EQ(dst.ObjectLength(d), -a);
        EXPECT_LT(a, c);
    }
}

// Erasing the stats a paste covers moves later numbers down; binds on the board follow them.
TEST(CopiedBlock, PasteKeepsTheBoardsOwnBinds) {
    clsZZTBoard dst = NewBoard();
    const int gone = PutStat(dst, 20, 10, kObject, 0x0F, "@gone\r", 1);  // under the paste
    const int owner = PutStat(dst, 1, 1, kObject, 0x0F, "@owner\r", 2);
    const int follower = PutStat(dst, 2, 1, kObject, 0x0F, "", 3);
    const int heir = PutStat(dst, 3, 1, kObject, 0x0F, "", 4);
    const int heir2 = PutStat(dst, 4, 1, kObject, 0x0F, "", 5);
    Bind(dst, follower, owner);
    Bind(dst, heir, gone);
    Bind(dst, heir2, gone);
    clsZZTBoard walls = NewBoard();
    Put(walls, 0, 0, kNormal, 0x0E);
    PasteBlock(dst, CopyBlock(walls, {0, 0, 0, 0}, false), 20, 10);
    EXPECT_EQ(dst.StatCount(), 4);
    EXPECT_EQ(RunsCode(dst, 1, 1), "@owner\r");
    EXPECT_EQ(RunsCode(dst, 2, 1), "@owner\r");
    EXPECT_EQ(RunsCode(dst, 3, 1), "@gone\r");
    EXPECT_EQ(RunsCode(dst, 4, 1), "@gone\r");
    EXPECT_EQ(dst.ObjectLength(dst.ObjectAt(4, 1)), -dst.ObjectAt(3, 1));
}

TEST(CopiedBlock, CentipedesLinkToTheirPastedSegments) {
    clsZZTBoard src = NewBoard();
    const int head = PutStat(src, 5, 5, kHead, 0x0C, "", 1);
    const int s1 = PutStat(src, 6, 5, kSegment, 0x0C, "", 2);
    const int s2 = PutStat(src, 7, 5, kSegment, 0x0C, "", 3);
    const int s3 = PutStat(src, 8, 5, kSegment, 0x0C, "", 4);  // left behind
    auto link = [&](int n, int leader, int follower) {
        src.StatRef(n).Leader = static_cast<int16_t>(leader);
        src.StatRef(n).Follower = static_cast<int16_t>(follower);
    };
    link(head, -1, s1);
    link(s1, head, s2);
    link(s2, s1, s3);
    link(s3, s2, -1);
    const int obj = PutStat(src, 6, 6, kObject, 0x0F, "", 5);
    src.StatRef(obj).Follower = 77;  // not a centipede: the value travels as it is
    const CopiedBlock block = CopyBlock(src, {5, 5, 7, 6}, false);

    clsZZTBoard dst = NewBoard();
    PutStat(dst, 0, 0, kObject, 0x0F, "", 9);
    PutStat(dst, 1, 0, kObject, 0x0F, "", 9);
    PasteBlock(dst, block, 30, 20);
    const int h = dst.ObjectAt(30, 20), a = dst.ObjectAt(31, 20), b = dst.ObjectAt(32, 20);
    ASSERT_GT(h, 2);
    EXPECT_EQ(dst.GetStat(h).Leader, -1);
    EXPECT_EQ(dst.GetStat(h).Follower, a);
    EXPECT_EQ(dst.GetStat(a).Leader, h);
    EXPECT_EQ(dst.GetStat(a).Follower, b);
    EXPECT_EQ(dst.GetStat(b).Leader, a);
    EXPECT_EQ(dst.GetStat(b).Follower, -1) << "its follower stayed behind";
    EXPECT_EQ(dst.GetStat(dst.ObjectAt(31, 21)).Follower, 77);
}

TEST(CopiedBlock, NothingToCopyWithoutACompleteArea) {
    clsZZTBoard b = NewBoard();
    for (Area a : {Area{}, Area{-1, 2, 3, 4}, Area{60, 0, 70, 3}}) {
        const CopiedBlock k = CopyBlock(b, a, false);
        EXPECT_TRUE(k.Empty());
        clsZZTBoard before = b;
        EXPECT_EQ(PasteBlock(b, k, 3, 3).CellsWritten, 0);
        EXPECT_EQ(b.Tiles(), before.Tiles());
    }
    // An area reaching off the board copies its part on the board.
    const CopiedBlock part = CopyBlock(b, {57, 23, 65, 30}, false);
    EXPECT_EQ(part.Width, 3);
    EXPECT_EQ(part.Height, 2);
}

TEST(CopiedBlock, TextFormShowsTheGlyphsInUtf8) {
    struct Case {
        const char* what;
        int id, colour;
        const char* text;
    } cases[] = {
        {"text shows its character", kWhiteText, 'Q', "Q"},
        {"empty is a space", 0, 0x5F, " "},
        {"a normal wall", kNormal, 0x0E, "\xe2\x96\x93"},
        {"byte 0 of text is a space", kWhiteText, 0, " "},
        {"glyph 13 is a note, not a line break", kWhiteText, 13, "\xe2\x99\xaa"},
        {"glyph 10", kWhiteText, 10, "\xe2\x97\x99"},
        {"glyph 9", kWhiteText, 9, "\xe2\x97\x8b"},
        {"a smiley", kWhiteText, 1, "\xe2\x98\xba"},
        {"a high byte", kWhiteText, 0xE1, "\xc3\x9f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsZZTBoard b = NewBoard();
        Put(b, 0, 0, c.id, c.colour);
        EXPECT_EQ(boardedit::BlockText(CopyBlock(b, {0, 0, 0, 0}, false)), std::string(c.text) + "\n");
    }
    // Lines join inside the block; rows end in line feeds; an object shows its character.
    clsZZTBoard b = NewBoard();
    Put(b, 0, 0, kLine, 0x0F);
    Put(b, 1, 0, kLine, 0x0F);
    Put(b, 0, 1, kLine, 0x0F);
    PutStat(b, 1, 1, kObject, 0x0F, "", 1);
    b.StatRef(b.ObjectAt(1, 1)).P1 = 2;
    EXPECT_EQ(boardedit::BlockText(CopyBlock(b, {0, 0, 1, 1}, false)),
              "\u2554\u2561\n"    // ╔ ╡: lines join their neighbours in the block only
              "\u2568\u263B\n");  // ╨ ☻
}
