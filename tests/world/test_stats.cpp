// Stat and tile operations: finding and creating stats, their fields and code, deleting and
// erasing them, moving the player and bulk tile changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/paths.h"
#include "world/cp437.h"
#include "world/zztboard.h"
#include "world/zztworld.h"

namespace {

// ResetBoard(false) leaves what the tests below count on: the player as stat 0 at cell (30, 12),
// element 4 on that cell, and no other stats.
clsZZTBoard NewZZTBoard() {
    clsZZTBoard b;
    b.ResetBoard(false);
    return b;
}

// Places an element with a fresh stat, as tile placement does.
int Place(clsZZTBoard& b, int x, int y, int id, int colour) {
    b.SetBoardID(x, y, id);
    b.SetBoardCol(x, y, colour);
    // CreateStat works whatever tile is there, so the tile is written by hand. It returns the new
    // stat's number, or -1 when it refuses the cell or the list is full.
    return b.CreateStat(x, y);
}

// Reads the 151 slots 0 to 150 rather than stopping at StatCount, so a stray write into a free
// slot also shows when two snapshots are compared. The board must have been reset first.
std::vector<Stat> AllStats(const clsZZTBoard& b) {
    std::vector<Stat> v;
    for (int n = 0; n <= 150; ++n) v.push_back(b.GetStat(n));
    return v;
}

}  // namespace

TEST(Stats, NextFreeStatAndCreateStatOnANewBoard) {
    clsZZTBoard b = NewZZTBoard();
    // A cell that already has a stat gives back that stat's number, here the player's 0. An empty
    // cell gives the next number, 1.
    EXPECT_EQ(b.NextFreeStat(30, 12), 0);
    EXPECT_EQ(b.NextFreeStat(5, 5), 1);
    // One cell just past each edge of the 60 by 25 board; -1 means no stat can go there.
    for (auto [x, y] : {std::pair{60, 0}, {0, 25}, {-1, 0}, {0, -1}}) EXPECT_EQ(b.NextFreeStat(x, y), -1);
    EXPECT_EQ(b.CreateStat(60, 0), -1);
    EXPECT_EQ(b.StatCount(), 0);
    EXPECT_EQ(b.CreateStat(5, 5), 1);
    // StatCount leaves out the player, so it is also the highest stat number in use: 0 with the
    // player alone, 1 after the first CreateStat.
    EXPECT_EQ(b.StatCount(), 1);
    const Stat& s = b.GetStat(1);
    // Stats store coordinates that start at 1 while cells start at 0, so cell (5, 5) is kept as X
    // 6, Y 6.
    EXPECT_EQ(s.X, 6);
    EXPECT_EQ(s.Y, 6);
    EXPECT_EQ(s.Cycle, 1);
    EXPECT_EQ(b.ObjectAt(5, 5), 1);
    EXPECT_EQ(b.ObjectAt(30, 12), 0);
    EXPECT_EQ(b.ObjectAt(6, 5), -1);
    int x, y;
    // GetStatLocation hands out the stored coordinates, not the cell; subtract 1 from each before
    // passing them to calls that take a cell.
    b.GetStatLocation(1, x, y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 6);
}

TEST(Stats, CreateStatReusesAFreeSlotInsideTheUsedRange) {
    clsZZTBoard b = NewZZTBoard();
    for (int i = 1; i <= 3; ++i) ASSERT_EQ(b.CreateStat(i, 1), i);
    // The fields of stat 2 are filled with values other than the defaults, so the checks further
    // down prove that reusing the slot resets them.
    b.SetObjectInfo1(2, 1, -1, 9, 1, 2, 3);
    b.SetObjectInfo2(2, 4, 5, 19, 0x19, 77, 8, 0);
    b.SetObjectOOP(2, "#end");
    b.StatRef(2).Reserved[0] = 9;
    b.StatRef(2).X = 0;  // a free slot left inside the list
    // The hole at 2 is taken before the list grows to 4, and so the count stays at 3 after the
    // create.
    EXPECT_EQ(b.NextFreeStat(10, 10), 2);
    EXPECT_EQ(b.CreateStat(10, 10), 2);
    EXPECT_EQ(b.StatCount(), 3);
    const Stat& s = b.GetStat(2);
    EXPECT_EQ(s.X, 11);
    EXPECT_EQ(s.Y, 11);
    EXPECT_EQ(s.XStep, 0);
    EXPECT_EQ(s.YStep, 0);
    EXPECT_EQ(s.Cycle, 1);
    EXPECT_EQ(s.P1 + s.P2 + s.P3, 0);
    EXPECT_EQ(s.Follower, 0);
    EXPECT_EQ(s.Leader, 0);
    EXPECT_EQ(s.UnderID, 0);
    EXPECT_EQ(s.UnderColor, 0);
    EXPECT_EQ(s.Pointer, 0);
    EXPECT_EQ(s.Instruction, 0);
    EXPECT_EQ(s.Length, 0);
    EXPECT_EQ(s.Reserved[0], 9);  // reserved bytes are not the editor's
    EXPECT_EQ(b.ObjectOOP(2), "");
}

TEST(Stats, AFullListOnlyOffersTheStatAlreadyOnTheCell) {
    clsZZTBoard b = NewZZTBoard();
    // Spreads 150 stats over separate cells, row by row: stat 60 lands on (0, 1) and stat 150 on
    // (30, 2). Row 12 is not reached, so the player's cell stays clear.
    for (int i = 1; i <= 150; ++i) ASSERT_EQ(b.CreateStat(i % 60, i / 60), i);
    EXPECT_EQ(b.StatCount(), 150);
    EXPECT_EQ(b.NextFreeStat(59, 24), -1);
    EXPECT_EQ(b.CreateStat(59, 24), -1);
    EXPECT_EQ(b.NextFreeStat(1, 0), 1);
    // Cell (30, 1) was given to stat 1 * 60 + 30 = 90. With the slots used up, a lookup on an
    // occupied cell still succeeds.
    EXPECT_EQ(b.NextFreeStat(30, 1), 90);
}

TEST(Stats, DeleteStatMovesLaterStatsDownWithoutRenumbering) {
    clsZZTBoard b = NewZZTBoard();
    for (int i = 1; i <= 3; ++i) b.CreateStat(i, 2);
    b.SetObjectOOP(3, "@three");
    b.SetObjectInfo2(1, 0, 3, 0, 0, 0, 0, -3);  // stat 1 bound to 3
    // The player (0), a number past the end (4) and a negative number are ignored, so three stats
    // remain for the real delete.
    b.DeleteStat(0);
    b.DeleteStat(4);
    b.DeleteStat(-1);
    ASSERT_EQ(b.StatCount(), 3);
    b.DeleteStat(2);
    EXPECT_EQ(b.StatCount(), 2);
    // Old stat 3 slid into slot 2 with its position (cell 3, so X 4) and its code, and the slot it
    // left went back to a default Stat.
    EXPECT_EQ(b.GetStat(2).X, 4);
    EXPECT_EQ(b.ObjectOOP(2), "@three");
    EXPECT_EQ(b.GetStat(3), Stat{});
    // Numbers held in other stats are not adjusted: stat 1 still says bound to 3 and Leader 3,
    // although that stat is now number 2. Code that deletes stats must not expect these references
    // to follow.
    EXPECT_EQ(b.ObjectLength(1), -3);
    EXPECT_EQ(b.GetStat(1).Leader, 3);
    // Deleting the last one just clears it.
    b.DeleteStat(2);
    EXPECT_EQ(b.StatCount(), 1);
    EXPECT_EQ(b.GetStat(2), Stat{});
    EXPECT_EQ(b.GetStat(0).X, 31);
}

TEST(Stats, InfoAccessorsRoundTrip) {
    clsZZTBoard b = NewZZTBoard();
    b.CreateStat(3, 3);
    // Cycle 300 does not fit in a byte and P1 250 does not fit in a signed one, so a field that is
    // too narrow or has the wrong sign would show here.
    b.SetObjectInfo1(1, -1, 1, 300, 250, 2, 3);
    int16_t xs, ys, cy;
    uint8_t p1, p2, p3;
    b.GetObjectInfo1(1, xs, ys, cy, p1, p2, p3);
    EXPECT_EQ(xs, -1);
    EXPECT_EQ(ys, 1);
    EXPECT_EQ(cy, 300);
    EXPECT_EQ(p1, 250);
    EXPECT_EQ(p2, 2);
    EXPECT_EQ(p3, 3);
    EXPECT_EQ(b.ObjectCycle(1), 300);
    b.SetObjectInfo2(1, -1, 7, 27, 0x0E, 123456, -2, 0);
    // Replaces only the pointer: 123456 becomes -5, and the checks below find the other fields as
    // SetObjectInfo2 left them.
    b.SetObjectPointer(1, -5);
    int16_t f, l, ins, len;
    uint8_t uid, ucol;
    int32_t ptr;
    b.GetObjectInfo2(1, f, l, uid, ucol, ptr, ins, len);
    EXPECT_EQ(f, -1);
    EXPECT_EQ(l, 7);
    EXPECT_EQ(uid, 27);
    EXPECT_EQ(ucol, 0x0E);
    EXPECT_EQ(ptr, -5);
    EXPECT_EQ(ins, -2);
    EXPECT_EQ(len, 0);
    b.SetObjectLength(1, 12);  // raw: the code is not touched
    EXPECT_EQ(b.ObjectLength(1), 12);
    EXPECT_TRUE(b.GetStat(1).Code.empty());
}

TEST(Stats, SetObjectInfo2BindsOnlyWithANegativeLength) {
    clsZZTBoard b = NewZZTBoard();
    b.CreateStat(3, 3);
    b.SetObjectOOP(1, "@a\r\n#end");
    b.SetObjectInfo2(1, 0, 0, 0, 0, 0, 0, 5);
    // The text has 8 characters, but its carriage return and line feed are stored as one byte,
    // giving 7. The 5 passed as length is ignored, because a stat with its own code keeps the
    // length of that code.
    EXPECT_EQ(b.ObjectLength(1), 7);
    EXPECT_EQ(b.ObjectOOP(1), "@a\r\n#end");
    b.SetObjectInfo2(1, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(b.ObjectLength(1), 7);
    // A negative length means the stat is bound to another one's code, so its own code is dropped.
    // Zero, just above, does not clear anything.
    b.SetObjectInfo2(1, 0, 0, 0, 0, 0, 0, -1);
    EXPECT_EQ(b.ObjectLength(1), -1);
    EXPECT_TRUE(b.GetStat(1).Code.empty());
    EXPECT_EQ(b.ObjectOOP(1), "");
}

TEST(Stats, CodeTextTurnsCarriageReturnsIntoLineBreaks) {
    clsZZTBoard b = NewZZTBoard();
    Place(b, 3, 3, 36, 0x0E);
    b.SetObjectOOP(1, "@door\r\n#end");
    // "@door" is 5 bytes, the line break 1 and "#end" 4, so 10 for a text of 11 characters.
    EXPECT_EQ(b.ObjectLength(1), 10);
    EXPECT_EQ(b.GetStat(1).Code, (std::vector<uint8_t>{'@', 'd', 'o', 'o', 'r', 13, '#', 'e', 'n', 'd'}));
    EXPECT_EQ(b.ObjectOOP(1), "@door\r\n#end");
    EXPECT_EQ(b.ObjectName(1), "door");
    // A lone line feed or carriage return stays a single byte.
    b.SetObjectOOP(1, "a\nb\rc\r\n");
    // Just the pair of carriage return and line feed collapses, so these 7 characters become 6
    // bytes.
    EXPECT_EQ(b.GetStat(1).Code, (std::vector<uint8_t>{'a', 10, 'b', 13, 'c', 13}));
    b.SetObjectOOP(1, "");
    EXPECT_EQ(b.ObjectLength(1), 0);
    EXPECT_EQ(b.ObjectOOP(1), "");
}

TEST(Stats, EveryByteSequenceSurvivesTextAndBack) {
    clsZZTBoard b = NewZZTBoard();
    b.CreateStat(3, 3);
    std::vector<uint8_t> code;
    for (int i = 0; i < 256; ++i) code.push_back(static_cast<uint8_t>(i));
    // In the ascending run 10 and 13 are never neighbours. This tail adds the four orders in which
    // they can meet: 13 10, 10 13, 13 13 and 10 10, where a careless line-break conversion would
    // lose or add a byte.
    for (uint8_t v : {13, 10, 13, 13, 10, 10, 13}) code.push_back(v);
    // As text itself, and as UTF-8 text showing the code page 437 characters.
    for (bool viaUtf8 : {false, true}) {
        SCOPED_TRACE(viaUtf8 ? "through UTF-8" : "as bytes");
        // Writing through StatRef bypasses the text conversion, so Code and Length have to be set
        // together to agree.
        b.StatRef(1).Code = code;
        b.StatRef(1).Length = static_cast<int16_t>(code.size());
        const std::string text = b.ObjectOOP(1);
        b.SetObjectOOP(1, viaUtf8 ? Utf8ToCp437(Cp437ToUtf8(text)) : text);
        EXPECT_EQ(b.GetStat(1).Code, code);
        EXPECT_EQ(b.ObjectLength(1), static_cast<int16_t>(code.size()));
    }
}

TEST(Stats, CodeLongerThanALengthCanHoldIsCut) {
    clsZZTBoard b = NewZZTBoard();
    b.CreateStat(3, 3);
    // Length is a signed 16-bit field, so of 40000 bytes the first 32767 are kept and Code is cut
    // to the same size.
    b.SetObjectOOP(1, std::string(40000, 'x'));
    EXPECT_EQ(b.ObjectLength(1), 32767);
    EXPECT_EQ(b.GetStat(1).Code.size(), 32767u);
}

TEST(Stats, ObjectNameNeedsAnObjectWithItsOwnCodeStartingWithAt) {
    struct Case {
        const char* what;
        int element;
        const char* code;
        int length;  // 0: as the code gives it; otherwise a bind
        const char* name;
    };
    const Case cases[] = {
        {"named object", 36, "@Gate Keeper \r'hello", 0, "Gate Keeper "},
        {"one line only", 36, "@x", 0, "x"},
        {"just the at sign", 36, "@\r#end", 0, ""},
        {"no at sign", 36, "#end\r@late", 0, ""},
        {"not an object", 10, "@scroll", 0, ""},
        {"bound object", 36, "@bound", -1, ""},
        {"no code", 36, "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clsZZTBoard b = NewZZTBoard();
        Place(b, 4, 4, c.element, 0x0F);
        b.StatRef(1).Code.assign(c.code, c.code + std::char_traits<char>::length(c.code));
        // The bound row stores -1 while its code bytes are still in place, so the name has to be
        // refused because of the length and not because the code is empty.
        b.StatRef(1).Length = c.length ? static_cast<int16_t>(c.length)
                                       : static_cast<int16_t>(b.StatRef(1).Code.size());
        EXPECT_EQ(b.ObjectName(1), c.name);
    }
}

TEST(Stats, ObjectNameOfSlotsOutsideTheList) {
    clsZZTBoard b = NewZZTBoard();
    Place(b, 4, 4, 36, 0x0F);
    b.SetObjectOOP(1, "@one");
    ASSERT_EQ(b.ObjectName(1), "one");
    // A slot past the last stat is not a stat, whatever it holds.
    b.StatRef(2) = b.GetStat(1);
    EXPECT_EQ(b.ObjectName(2), "");
    // A stat with either coordinate at 0 has no place on the board, even if the other one is still
    // valid.
    b.StatRef(1).Y = 0;
    EXPECT_EQ(b.ObjectName(1), "");
    for (int n : {-1, 151, 9999}) EXPECT_EQ(b.ObjectName(n), "") << n;
}

TEST(Stats, StatNumbersOutsideTheListNeitherReadNorWrite) {
    // A board that was never reset has no stat list at all, so numbers 0 and 1 are outside it too.
    // On a reset board only numbers beyond 0 to 150 are.
    for (bool blank : {false, true}) {
        SCOPED_TRACE(blank ? "blank board" : "new board");
        clsZZTBoard b;
        if (!blank) b.ResetBoard(false);
        const auto before = blank ? std::vector<Stat>{} : AllStats(b);
        const BoardInfo info = b.Info();
        for (int n : blank ? std::vector<int>{-1, 0, 1, 151} : std::vector<int>{-1, 151, 32767}) {
            b.SetObjectInfo1(n, 1, 1, 1, 1, 1, 1);
            b.SetObjectInfo2(n, 1, 1, 1, 1, 1, 1, -1);
            b.SetObjectPointer(n, 9);
            b.SetObjectLength(n, 9);
            b.SetObjectOOP(n, "@x");
            b.DeleteStat(n);
            int16_t a, c, d, f, g, h, i;
            uint8_t p, q, r;
            int32_t ptr;
            b.GetObjectInfo1(n, a, c, d, p, q, r);
            // The variables start uninitialised, so the getters must write zeros even for a bad
            // number. The combined OR is 0 only if each value is.
            EXPECT_EQ(a | c | d | p | q | r, 0);
            b.GetObjectInfo2(n, f, g, p, q, ptr, h, i);
            EXPECT_EQ(f | g | p | q | ptr | h | i, 0);
            int x = 5, y = 5;
            b.GetStatLocation(n, x, y);
            EXPECT_EQ(x | y, 0);
            EXPECT_EQ(b.ObjectLength(n), 0);
            EXPECT_EQ(b.ObjectCycle(n), 0);
            EXPECT_EQ(b.ObjectOOP(n), "");
            EXPECT_EQ(b.ObjectName(n), "");
        }
        if (!blank) {
            EXPECT_EQ(AllStats(b), before);
        }
        EXPECT_EQ(b.Info(), info);
        EXPECT_EQ(b.HasStatList(), !blank);
        if (blank) {
            EXPECT_EQ(b.ObjectAt(0, 0), -1);
            EXPECT_EQ(b.CreateStat(0, 0), -1);
            b.MovePlayer(0, 0);
            b.EraseObjectAt(0, 0);
            EXPECT_EQ(b.BoardID(0, 0), 0);
        }
    }
}

TEST(Stats, EraseObjectAtPutsBackTheTileUnderneath) {
    clsZZTBoard b = NewZZTBoard();
    Place(b, 10, 10, 36, 0x0E);
    Place(b, 11, 10, 30, 0x0B);
    // Gives stat 1 the tile that lies underneath it, 19 in colour 0x19, which the erase is
    // expected to put back.
    b.SetObjectInfo2(1, 0, 0, 19, 0x19, 0, 0, 0);
    b.EraseObjectAt(10, 10);
    EXPECT_EQ(b.BoardID(10, 10), 19);
    EXPECT_EQ(b.BoardCol(10, 10), 0x19);
    EXPECT_EQ(b.StatCount(), 1);
    // Deleting stat 1 moved the neighbour down from number 2 to 1; its cell is unchanged.
    EXPECT_EQ(b.ObjectAt(11, 10), 1);
    // Neither the player nor a cell without a stat is erased.
    b.EraseObjectAt(30, 12);
    b.EraseObjectAt(0, 0);
    EXPECT_EQ(b.BoardID(30, 12), 4);
    EXPECT_EQ(b.StatCount(), 1);
}

TEST(Stats, MovePlayerRestoresTheCellItLeaves) {
    clsZZTBoard b = NewZZTBoard();
    b.SetBoardID(59, 5, 27);
    b.SetBoardCol(59, 5, 0x0A);
    b.MovePlayer(59, 5);
    // Stepping onto the cell saves its tile in the player's stat, and the old cell gets back what
    // was saved before, here an empty 0 in colour 0. The second move then returns 27 to (59, 5).
    EXPECT_EQ(b.GetStat(0).UnderID, 27);
    EXPECT_EQ(b.GetStat(0).UnderColor, 0x0A);
    EXPECT_EQ(b.BoardID(30, 12), 0);
    EXPECT_EQ(b.BoardCol(30, 12), 0);
    b.MovePlayer(10, 5);
    EXPECT_EQ(b.BoardID(59, 5), 27);
    EXPECT_EQ(b.BoardCol(59, 5), 0x0A);
    EXPECT_EQ(b.BoardID(10, 5), 4);
    EXPECT_EQ(b.BoardCol(10, 5), 0x1F);
    EXPECT_EQ(b.GetStat(0).X, 11);
    EXPECT_EQ(b.GetStat(0).Y, 6);
    // The board's entry point follows the player, in the same coordinates from 1 as the stat.
    EXPECT_EQ(b.Info().EnterX, 11);
    EXPECT_EQ(b.Info().EnterY, 6);
}

TEST(Stats, MovePlayerKeepsOnlyWalkableTilesUnderneath) {
    struct Case {
        int id, colour, underID, underColor;
    };
    // Elements 0, 27 and 88 are kept with their colour. The others, 22 and 19, are dropped, so 0
    // in colour 0 is left when the player moves on.
    const Case cases[] = {{0, 0x00, 0, 0}, {27, 0x0D, 27, 0x0D}, {88, 0x08, 88, 0x08}, {22, 0x0E, 0, 0}, {19, 0x19, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("element " + std::to_string(c.id));
        clsZZTBoard b = NewZZTBoard();
        b.SetBoardID(2, 3, c.id);
        b.SetBoardCol(2, 3, c.colour);
        b.MovePlayer(2, 3);
        EXPECT_EQ(b.GetStat(0).UnderID, c.underID);
        EXPECT_EQ(b.GetStat(0).UnderColor, c.underColor);
        b.MovePlayer(0, 0);
        EXPECT_EQ(b.BoardID(2, 3), c.underID);
        EXPECT_EQ(b.BoardCol(2, 3), c.underColor);
    }
}

TEST(Stats, MovePlayerOntoAnObjectDeletesItsStat) {
    clsZZTBoard b = NewZZTBoard();
    Place(b, 5, 5, 36, 0x0E);
    Place(b, 6, 5, 36, 0x0C);
    // Marks the second object, so it can be recognised as stat 1 once the first is deleted.
    b.StatRef(2).P1 = 65;
    b.SetObjectInfo2(1, 0, 0, 27, 0x0D, 0, 0, 0);
    b.MovePlayer(5, 5);
    EXPECT_EQ(b.StatCount(), 1);
    EXPECT_EQ(b.GetStat(1).P1, 65);
    // The deleted object had 27 beneath it, a tile the player would keep, yet the player takes
    // over neither the object nor what it covered.
    EXPECT_EQ(b.GetStat(0).UnderID, 0);
    EXPECT_EQ(b.GetStat(0).UnderColor, 0);
    EXPECT_EQ(b.BoardID(5, 5), 4);
}

TEST(Stats, MovePlayerIgnoresItsOwnCellAndCellsOffTheBoard) {
    clsZZTBoard b = NewZZTBoard();
    b.StatRef(0).UnderID = 27;  // would be laid down if the player really left
    const auto tiles = b.Tiles();
    for (auto [x, y] : {std::pair{30, 12}, {60, 0}, {0, 25}, {-1, 3}}) b.MovePlayer(x, y);
    EXPECT_EQ(b.Tiles(), tiles);
    EXPECT_EQ(b.GetStat(0).X, 31);
    EXPECT_EQ(b.GetStat(0).UnderID, 27);
}

TEST(Stats, MovePlayerFromNoPositionLeavesNoTileBehind) {
    clsZZTBoard b = NewZZTBoard();
    // Coordinates of 0 mean there is no cell to restore. If the move still laid the saved 22 down
    // somewhere, the count over the whole board would find it.
    b.StatRef(0).X = 0;
    b.StatRef(0).Y = 0;
    b.StatRef(0).UnderID = 22;
    b.SetBoardID(30, 12, 0);  // remove the old player tile by hand
    b.MovePlayer(3, 3);
    int walls = 0;
    for (const Tile& t : b.Tiles()) walls += t.ID == 22;
    EXPECT_EQ(walls, 0);
    EXPECT_EQ(b.BoardID(3, 3), 4);
}

TEST(Stats, ChangeTilesMatchesAnyWith256AndChangesNothingWith256) {
    clsZZTBoard b = NewZZTBoard();
    Place(b, 1, 1, 36, 0x0E);
    // Tile lists its colour first and its element second. These five go to cells 10 to 14 of the
    // top row.
    const Tile setup[] = {{0x0E, 22}, {0x0C, 22}, {0x0E, 21}, {0x0E, 36}, {0x0B, 21}};
    for (int i = 0; i < 5; ++i) {
        b.SetBoardID(10 + i, 0, setup[i].ID);
        b.SetBoardCol(10 + i, 0, setup[i].Color);
    }
    // Arguments are element and colour to find, then element and colour to write. Here each 22
    // becomes 21 and keeps its own colour.
    b.ChangeTiles(22, 256, 21, 256);
    EXPECT_EQ(b.BoardID(10, 0), 21);
    EXPECT_EQ(b.BoardCol(10, 0), 0x0E);
    EXPECT_EQ(b.BoardID(11, 0), 21);
    EXPECT_EQ(b.BoardCol(11, 0), 0x0C);
    b.ChangeTiles(256, 0x0E, 256, 0x0C);
    EXPECT_EQ(b.BoardCol(10, 0), 0x0C);
    EXPECT_EQ(b.BoardCol(12, 0), 0x0C);
    EXPECT_EQ(b.BoardCol(13, 0), 0x0C);
    EXPECT_EQ(b.BoardCol(1, 1), 0x0C);
    EXPECT_EQ(b.BoardCol(0, 0), 0);
    // Both conditions must hold; stats are left alone, even under a changed tile.
    b.ChangeTiles(21, 0x0C, 0, 0x07);
    EXPECT_EQ(b.BoardID(10, 0), 0);
    EXPECT_EQ(b.BoardCol(10, 0), 0x07);
    EXPECT_EQ(b.BoardID(13, 0), 36);
    EXPECT_EQ(b.BoardID(14, 0), 21);
    EXPECT_EQ(b.BoardCol(14, 0), 0x0B);
    b.ChangeTiles(36, 256, 22, 256);
    EXPECT_EQ(b.BoardID(1, 1), 22);
    EXPECT_EQ(b.ObjectAt(1, 1), 1);
    EXPECT_EQ(b.StatCount(), 1);
    // The player's tile can be overwritten like others; stat 0 remains at X 31 without a tile of
    // its own.
    b.ChangeTiles(4, 256, 0, 256);
    EXPECT_EQ(b.BoardID(30, 12), 0);
    EXPECT_EQ(b.GetStat(0).X, 31);
}

TEST(Stats, CodeOfRealWorldsSurvivesTheTextRoundTrip) {
    KOV_REQUIRE_WORLDS();
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kovtest::WorldsDir())) {
        std::string ext = entry.path().extension().string();
        // The lambda takes unsigned char because tolower is undefined for negative values, which a
        // plain char above 127 can give.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext != ".zzt" && ext != ".szt" && ext != ".sav") continue;
        SCOPED_TRACE(entry.path().filename().string());
        clsZZTWorld world;
        std::string error, warning;
        ASSERT_TRUE(world.LoadWorld(entry.path().string(), error, warning)) << error;
        for (int bn = 0; bn <= world.BoardCount(); ++bn) {
            clsZZTBoard& b = world.board(bn);
            for (int n = 0; n <= b.StatCount(); ++n) {
                // Skips stats without code and bound ones, whose length is negative; neither has
                // bytes of its own to compare.
                if (b.ObjectLength(n) < 1) continue;
                // A copy, not a reference, because SetObjectOOP below rewrites the stat's Code.
                const std::vector<uint8_t> code = b.GetStat(n).Code;
                const std::string text = b.ObjectOOP(n);
                // The editor shows the text as UTF-8 and takes it back unchanged.
                ASSERT_EQ(Utf8ToCp437(Cp437ToUtf8(text)), text) << "board " << bn << " stat " << n;
                b.SetObjectOOP(n, text);
                ASSERT_EQ(b.GetStat(n).Code, code) << "board " << bn << " stat " << n;
                ++checked;
            }
        }
    }
    // Without this the test would pass when the folder held no world with code.
    EXPECT_GT(checked, 0) << "no stat with code in the real worlds";
}
