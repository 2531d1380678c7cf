// The ZZT and Super ZZT board records: tile runs, element mapping, stats, binds and their limits.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "recordbuilder.h"
#include "world/elements.h"
#include "world/zztboard.h"

using namespace kovtest;

namespace {

// Feeds hand-built board records to the loaders and looks at the resulting board, then saves
// boards and looks at the bytes. Load and Save choose the ZZT or Super ZZT call, and RunsOf and
// InfoOffset walk a record's tile runs to find where the board information starts, since that
// place depends on the number of runs. The parameterized tests take their cases from small structs
// whose PrintTo names the case in a failure. Many tests save, load and save again, so a reader and
// a writer that disagree are caught as well as a wrong value.
bool Load(clsZZTBoard& b, const std::vector<uint8_t>& rec, bool super, std::string& error, std::string& warning,
          int boardnumber = -1) {
    // Where the record ended is dropped here; tests that check it call the loaders themselves.
    size_t end = 0;
    return super ? b.LoadSuperBoard(rec, 0, end, error, warning, boardnumber)
                 : b.LoadBoard(rec, 0, end, error, warning, boardnumber);
}

// Saves the board and returns the record. The returned size leaves out the two bytes of the size
// field itself, hence the 2. A failed save is reported with its error text, but the test goes on
// with whatever is in the buffer.
std::vector<uint8_t> Save(clsZZTBoard& b, bool super) {
    std::vector<uint8_t> out;
    std::string error;
    const int size = super ? b.SaveSuperBoard(out, error) : b.SaveBoard(out, error);
    EXPECT_EQ(size, static_cast<int>(out.size()) - 2) << error;
    return out;
}

// The runs of a saved record, three bytes each, until `total` tiles are covered.
std::vector<TileRun> RunsOf(const std::vector<uint8_t>& rec, bool super) {
    std::vector<TileRun> runs;
    // The runs follow two size bytes, one length byte and the name field: 2 + 1 + 50 = 53 for ZZT
    // and 2 + 1 + 60 = 63 for Super ZZT.
    size_t p = super ? 63 : 53;
    int covered = 0;
    // 96 * 80 and 60 * 25 tiles.
    const int total = super ? 7680 : 1500;
    // Only the tile total ends the loop, as the record stores no number of runs. The record must
    // therefore hold enough runs to cover the board.
    while (covered < total) {
        runs.push_back({rec[p], rec[p + 1], rec[p + 2]});
        // A count of zero means 256 tiles in a ZZT record but none in a Super ZZT record.
        covered += rec[p] == 0 ? (super ? 0 : 256) : rec[p];
        p += 3;
    }
    return runs;
}

// Gives the offset of the first board information byte. With the seven runs of a new ZZT board it
// is 53 + 21 = 74.
size_t InfoOffset(const std::vector<uint8_t>& rec, bool super) {
    return (super ? 63u : 53u) + 3 * RunsOf(rec, super).size();
}

}  // namespace

// One list of runs and the tiles to sample after loading, usually on both sides of a boundary.
struct RunCase {
    const char* name;
    bool super;
    std::vector<TileRun> runs;
    std::vector<std::array<int, 3>> expect;  // tile index, element, colour
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunDecoding : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunDecoding, FillsTilesAndReadsInformationRightAfterTheLastRun) {
    const RunCase& c = GetParam();
    // Its unusual position is checked at the end: a reader that stops one run too early or too
    // late takes the stat from the wrong bytes.
    StatEntry player{7, 3};
    auto rec = c.super ? SuperRecord("R", c.runs, {player}) : ZZTRecord("R", c.runs, {player});
    clsZZTBoard b;
    std::string error, warning;
    ASSERT_TRUE(Load(b, rec, c.super, error, warning)) << error;
    for (const auto& e : c.expect) {
        SCOPED_TRACE("tile " + std::to_string(e[0]));
        EXPECT_EQ(b.Tiles()[static_cast<size_t>(e[0])].ID, e[1]);
        EXPECT_EQ(b.Tiles()[static_cast<size_t>(e[0])].Color, e[2]);
    }
    // Misplaced information would show up here.
    EXPECT_EQ(b.Info().Shots, 255);
    EXPECT_EQ(b.StatCount(), 0);
    EXPECT_EQ(b.GetStat(0).X, 7);
    EXPECT_EQ(b.GetStat(0).Y, 3);
}

// The cut cases overshoot on purpose: 1499 tiles and then a run of 200 leave room for one, so only
// tile 1499 takes the last run's value. In the Super ZZT case with a zero count, tile 0 must
// already show the second run. Elements 47 and 19 of a Super ZZT record appear as codes 88 and 99
// on the board.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunDecoding,
    ::testing::Values(
        RunCase{"ZZTCountZeroIs256", false, Cat({{0, 21, 0x0E}}, FillRuns(1500 - 256, 22, 0x0F)),
                {{0, 21, 0x0E}, {255, 21, 0x0E}, {256, 22, 0x0F}, {1499, 22, 0x0F}}},
        RunCase{"ZZTRunPastTheEndIsCut", false, Cat(FillRuns(1499, 0, 0), {{200, 21, 0x4F}}),
                {{1498, 0, 0}, {1499, 21, 0x4F}}},
        RunCase{"ZZTCountZeroAsTheLastRunIsCut", false, Cat(FillRuns(1400, 0, 0), {{0, 23, 0x07}}),
                {{1399, 0, 0}, {1400, 23, 0x07}, {1499, 23, 0x07}}},
        RunCase{"SuperCountZeroFillsNothing", true, Cat({{0, 22, 0x01}}, FillRuns(7680, 47, 0x02)),
                {{0, 88, 0x02}, {7679, 88, 0x02}}},
        RunCase{"SuperRunPastTheEndIsCut", true, Cat(FillRuns(7679, 0, 0), {{9, 19, 0x0C}}),
                {{7678, 0, 0}, {7679, 99, 0x0C}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardWrite, NewZZTBoardRecordMatchesTheLayout) {
    clsZZTBoard b;
    b.ResetBoard(false);
    auto rec = Save(b, false);
    EXPECT_EQ(rec[2], 8);
    EXPECT_EQ(std::string(rec.begin() + 3, rec.begin() + 11), "Untitled");
    // The player sits at tile 12 * 60 + 30 = 750.
    std::vector<TileRun> expect = Cat(Cat({{255, 0, 0}, {255, 0, 0}, {240, 0, 0}}, {{1, 4, 0x1F}}),
                                  {{255, 0, 0}, {255, 0, 0}, {239, 0, 0}});
    // 255 + 255 + 240 makes the 750 tiles before the player, and 255 + 255 + 239 the 749 after it,
    // 1500 in all with the player.
    EXPECT_EQ(RunsOf(rec, false), expect);
    const size_t info = InfoOffset(rec, false);
    EXPECT_EQ(rec[info], 255);               // Shots
    EXPECT_EQ(I16At(rec, info + 86), 0);     // StatCount
    EXPECT_EQ(rec.size(), info + 88 + 33);   // one stat record, no code
    EXPECT_EQ(rec[info + 88], 31);           // player X
    EXPECT_EQ(rec[info + 89], 13);           // player Y
    EXPECT_EQ(I16At(rec, 0), static_cast<int>(rec.size()) - 2);
    // The board also remembers the size it was last saved with, equal to the number in the
    // record's first two bytes.
    EXPECT_EQ(b.BoardSizeField(), static_cast<int>(rec.size()) - 2);
}

TEST(BoardWrite, NewSuperBoardRecordMatchesTheLayout) {
    clsZZTBoard b;
    b.ResetBoard(true);
    auto rec = Save(b, true);
    EXPECT_EQ(rec[2], 8);
    EXPECT_EQ(std::string(rec.begin() + 3, rec.begin() + 11), "Untitled");
    // The player's tile is 40 * 96 + 48 = 3888, which leaves 7680 - 3889 = 3791 tiles after it.
    std::vector<TileRun> expect = FillRuns(3888, 0, 0);
    expect.push_back({1, 4, 0x1F});
    expect = Cat(expect, FillRuns(3791, 0, 0));
    // 3888 tiles need 15 full runs of 255 and one of 63; 3791 need 14 full runs and one of 221.
    ASSERT_EQ(expect.size(), 16u + 1u + 15u);
    EXPECT_EQ(RunsOf(rec, true), expect);
    const size_t info = InfoOffset(rec, true);
    EXPECT_EQ(rec[info], 255);
    // The information block is 30 bytes here against 88 for ZZT, and the stat count is its last
    // two bytes in both.
    EXPECT_EQ(I16At(rec, info + 28), 0);
    EXPECT_EQ(rec.size(), info + 30 + 25);
    EXPECT_EQ(rec[info + 30], 49);
    EXPECT_EQ(rec[info + 31], 41);
}

TEST(BoardWrite, RunsAreReEncodedAtMost255Long) {
    // 1500 identical tiles given as runs of 256 come back as five runs of 255 and one of 225.
    auto rec = ZZTRecord("R", {{0, 21, 14}, {0, 21, 14}, {0, 21, 14}, {0, 21, 14}, {0, 21, 14}, {220, 21, 14}}, {},
                         -1);
    clsZZTBoard b;
    std::string error, warning;
    ASSERT_TRUE(Load(b, rec, false, error, warning)) << error;
    auto out = Save(b, false);
    EXPECT_EQ(RunsOf(out, false), FillRuns(1500, 21, 14));
}

struct MapCase {
    bool super;
    int code;      // editor code placed
    int stored;    // element number in the record
    int readBack;  // editor code after reading the record again
};

void PrintTo(const MapCase& c, std::ostream* os) {
    *os << (c.super ? "Super ZZT" : "ZZT") << " code " << c.code;
}

class ElementMapping : public ::testing::TestWithParam<MapCase> {};

// Sends one code through a save and a load, once as a tile and once as the element under the
// player, because the two are not converted alike in a ZZT record.
TEST_P(ElementMapping, TilesAndUnderIDsAreStoredInTheRecordsNumbering) {
    const MapCase& c = GetParam();
    clsZZTBoard b;
    b.ResetBoard(c.super);
    // The corner is away from the player, so this is a plain tile write, and its colour differs
    // from its neighbour's, which makes it a run of one.
    b.SetBoardID(0, 0, c.code);
    b.SetBoardCol(0, 0, 0x35);
    b.StatRef(0).UnderID = static_cast<uint8_t>(c.code);
    auto rec = Save(b, c.super);
    EXPECT_EQ(RunsOf(rec, c.super).front(), (TileRun{1, static_cast<uint8_t>(c.stored), 0x35}));
    const size_t stat0 = InfoOffset(rec, c.super) + (c.super ? 30 : 88);
    // A ZZT record stores the editor's code under a stat as it is.
    EXPECT_EQ(rec[stat0 + 15], c.super ? c.stored : c.code);

    clsZZTBoard again;
    std::string error, warning;
    ASSERT_TRUE(Load(again, rec, c.super, error, warning)) << error;
    EXPECT_EQ(again.BoardID(0, 0), c.readBack);
    EXPECT_EQ(again.BoardCol(0, 0), 0x35);
    EXPECT_EQ(again.GetStat(0).UnderID, c.super ? c.readBack : c.code);
}

// In a ZZT record 53 is kept while 54, 88 and 99 become 0. For Super ZZT, codes 19 and 99 are both
// stored as 19 and read back as 99, so 19 does not survive the trip, whereas 53 goes out as 79 and
// comes back as 53.
INSTANTIATE_TEST_SUITE_P(Cases, ElementMapping,
                         ::testing::Values(MapCase{false, 88, 0, 0}, MapCase{false, 99, 0, 0},
                                           MapCase{false, 53, 53, 53}, MapCase{false, 54, 0, 0},
                                           MapCase{true, 88, 47, 88}, MapCase{true, 99, 19, 99},
                                           MapCase{true, 19, 19, 99}, MapCase{true, 15, 72, 15},
                                           MapCase{true, 53, 79, 53}, MapCase{true, 52, 78, 52},
                                           MapCase{true, 0, 0, 0}));

TEST(BoardWrite, CodesThatMapAlikeStillStartSeparateRuns) {
    clsZZTBoard b;
    b.ResetBoard(false);
    // Codes 88 and 89 are both stored as 0 in a ZZT record. The three tiles still give three runs
    // of one, so the writer compares the editor's codes before converting them; merging by stored
    // number would give one run of three.
    b.SetBoardID(0, 0, 88);
    b.SetBoardID(1, 0, 89);
    b.SetBoardID(2, 0, 88);
    for (int x = 0; x < 3; ++x) b.SetBoardCol(x, 0, 7);
    auto runs = RunsOf(Save(b, false), false);
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0], (TileRun{1, 0, 7}));
    EXPECT_EQ(runs[1], (TileRun{1, 0, 7}));
    EXPECT_EQ(runs[2], (TileRun{1, 0, 7}));
    EXPECT_EQ(runs[3], (TileRun{255, 0, 0}));
}

// A stat's length does double duty: positive is the number of its own code bytes, and a negative
// value -n binds it to the code of stat n.
struct BindCase {
    const char* name;
    std::vector<int16_t> lengths;  // stats 0.. in the file (positive: that many code bytes)
    std::vector<int16_t> expect;   // after loading
    bool warns;
};

void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }

class Binds : public ::testing::TestWithParam<BindCase> {};

TEST_P(Binds, ResolveToTheStatHoldingTheCode) {
    const BindCase& c = GetParam();
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        std::vector<StatEntry> stats;
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            StatEntry s{static_cast<uint8_t>(i + 1), 1, c.lengths[i]};
            // Each stat's code is filled with its own letter, and only for positive lengths, since
            // a bound stat has no bytes in the file.
            if (s.length > 0) s.code.assign(static_cast<size_t>(s.length), static_cast<uint8_t>('a' + i));
            stats.push_back(s);
        }
        auto rec = super ? SuperRecord("B", FillRuns(super ? 7680 : 1500, 0, 0), stats)
                         : ZZTRecord("B", FillRuns(1500, 0, 0), stats);
        clsZZTBoard b;
        std::string error, warning;
        // The 7 is the board number that the warning has to mention.
        ASSERT_TRUE(Load(b, rec, super, error, warning, 7)) << error;
        for (size_t i = 0; i < c.expect.size(); ++i)
            EXPECT_EQ(b.GetStat(static_cast<int>(i)).Length, c.expect[i]) << "stat " << i;
        if (c.warns) {
            EXPECT_NE(warning.find("Board 7"), std::string::npos) << warning;
            EXPECT_NE(warning.find("above 150"), std::string::npos) << warning;
        } else {
            EXPECT_EQ(warning, "");
        }
        // Bound stats carry no code of their own, in memory or in the file.
        auto out = Save(b, super);
        // The record's fixed parts plus one stat record for each stat, the player included; the
        // loop below adds code only for lengths still positive after loading.
        size_t expectSize = InfoOffset(out, super) + (super ? 30 : 88) + (super ? 25 : 33) * c.lengths.size();
        for (int16_t l : c.expect)
            if (l > 0) expectSize += static_cast<size_t>(l);
        EXPECT_EQ(out.size(), expectSize);
    }
}

// In the first case stat 5 binds to 3, which binds to 2, and ends as -2, straight at the ten
// bytes. -200 points above slot 150 and is removed with a warning, while -100 is a possible slot
// that is merely empty, so it becomes 0 quietly. -32768 has no positive counterpart in 16 bits.
// Two stats bound to each other must not hang the loader, and both end as -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Binds,
    ::testing::Values(BindCase{"ChainEndsAtTheCode", {0, 0, 10, -2, 0, -3}, {0, 0, 10, -2, 0, -2}, false},
                      BindCase{"BindToStatWithoutCodeBecomesZero", {0, 0, 0, -2}, {0, 0, 0, 0}, false},
                      BindCase{"BindAboveTheListIsRemovedWithAWarning", {0, -200, 5}, {0, 0, 5}, true},
                      BindCase{"MostNegativeBindIsRemoved", {0, -32768}, {0, 0}, true},
                      BindCase{"BindToUnusedSlotBecomesZero", {0, -100}, {0, 0}, false},
                      BindCase{"LoopStaysNegative", {0, -2, -1}, {0, -1, -1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
    const char* name;
    bool super;
    int statCount;
    bool loads;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class StatCountLimits : public ::testing::TestWithParam<CountCase> {};

TEST_P(StatCountLimits, OutOfRangeCountsLoadWithoutStats) {
    const CountCase& c = GetParam();
    // Two real stats follow the information, so a loader that trusted the count would find
    // something to read.
    const std::vector<StatEntry> stats{{5, 5}, {6, 6}};
    auto rec = c.super ? SuperRecord("C", FillRuns(7680, 0, 0), stats, c.statCount)
                       : ZZTRecord("C", FillRuns(1500, 0, 0), stats, c.statCount);
    clsZZTBoard b;
    // Gives the board a player first, so the checks below show that the load replaced the old stat
    // list.
    b.ResetBoard(c.super);
    const clsZZTBoard before = b;
    std::string error, warning;
    const bool ok = Load(b, rec, c.super, error, warning, 4);
    ASSERT_EQ(ok, c.loads) << error;
    if (!ok) {
        EXPECT_EQ(error, "Board 4 has a stat count of " + std::to_string(c.statCount) + "; the limit is 150.");
        ExpectSameBoard(b, before);
        return;
    }
    // -1 means no stats at all, not even a player; a count of 0 would still mean stat 0.
    EXPECT_EQ(b.StatCount(), -1);
    EXPECT_EQ(b.GetStat(0).X, 0);
    EXPECT_NE(warning.find("Board 4's stat count (" + std::to_string(c.statCount) + ")"), std::string::npos)
        << warning;
    // Saved, it reads back as the same board without stats.
    auto out = Save(b, c.super);
    clsZZTBoard again;
    std::string warning2;
    ASSERT_TRUE(Load(again, out, c.super, error, warning2)) << error;
    ExpectSameBoard(again, b, "", c.super);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatCountLimits,
                         ::testing::Values(CountCase{"ZZT151", false, 151, true},
                                           CountCase{"ZZT32767", false, 32767, true},
                                           CountCase{"ZZTNegative", false, -5, true},
                                           CountCase{"Super151", true, 151, true},
                                           CountCase{"Super32767", true, 32767, true},
                                           CountCase{"SuperNegative", true, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardWrite, RecordLargerThanItsSizeFieldIsRefused) {
    // A new board's record is 193 bytes after the size field; code fills the rest.
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        clsZZTBoard b;
        b.ResetBoard(super);
        // Measured because it depends on the kind: 53 + 21 + 88 + 33 - 2 = 193 for ZZT, and 63 +
        // 96 + 30 + 25 - 2 = 212 for Super ZZT.
        const int base = static_cast<int>(Save(b, super).size()) - 2;
        Stat& p = b.StatRef(0);
        // Brings the size to exactly 32767, the largest value a signed 16-bit size field can hold.
        // For ZZT that is 32574 bytes of code.
        p.Length = static_cast<int16_t>(32767 - base);
        p.Code.assign(static_cast<size_t>(p.Length), 'x');
        std::vector<uint8_t> out{1, 2, 3};
        std::string error;
        const int fits = super ? b.SaveSuperBoard(out, error, 4) : b.SaveBoard(out, error, 4);
        EXPECT_EQ(fits, 32767) << error;

        // Length and code grow together, so the size is the one thing that changes, to 32768.
        p.Length += 1;
        p.Code.push_back('x');
        // The successful save changed the buffer, so it is filled again to show that a refused
        // save leaves the caller's bytes alone.
        out = {1, 2, 3};
        const int refused = super ? b.SaveSuperBoard(out, error, 4) : b.SaveBoard(out, error, 4);
        EXPECT_EQ(refused, -1);
        EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(error, "Board 4 (\"Untitled\") is too large to save: 32768 bytes; the limit is 32767.");
    }
}

TEST(BoardWrite, CodeShorterThanItsLengthIsPaddedSoTheRecordStaysReadable) {
    clsZZTBoard b;
    b.ResetBoard(false);
    // The length claims three bytes more than the code has. Written as they are, two bytes would
    // leave a reader three short, so the writer adds zeros up to the length.
    b.StatRef(0).Length = 5;
    b.StatRef(0).Code = {'@', 'a'};
    auto rec = Save(b, false);
    clsZZTBoard again;
    std::string error, warning;
    size_t end = 0;
    ASSERT_TRUE(again.LoadBoard(rec, 0, end, error, warning)) << error;
    // Reading stops exactly at the end, which shows that length and code agree in the file.
    EXPECT_EQ(end, rec.size());
    EXPECT_EQ(again.GetStat(0).Code, (std::vector<uint8_t>{'@', 'a', 0, 0, 0}));
}

TEST(SuperBoard, LongNameIsKeptWholeUntilItIsEdited) {
    // 51 to 60 characters fit the Super ZZT name field, though not the 50 an edited name may have.
    for (size_t length : {51u, 55u, 60u}) {
        SCOPED_TRACE(length);
        std::string name;
        for (size_t i = 0; i < length; ++i) name += static_cast<char>('a' + i % 26);
        auto rec = SuperRecord(name, FillRuns(7680, 0, 0), {{1, 1}});
        clsZZTBoard b;
        std::string error, warning;
        ASSERT_TRUE(Load(b, rec, true, error, warning)) << error;
        EXPECT_EQ(b.BoardName(), name);
        // The name is longer than fifty characters, yet saving an untouched board must not shorten
        // it.
        EXPECT_EQ(Save(b, true), rec);
        // Setting the name it has (as a dialog closed with OK does) is no edit.
        b.SetBoardName(name);
        EXPECT_EQ(Save(b, true), rec);

        // One more character makes it a different name, so the limit of fifty applies and the old
        // tail is lost.
        b.SetBoardName(name + "!");
        EXPECT_EQ(b.BoardName(), name.substr(0, 50));
        auto out = Save(b, true);
        EXPECT_EQ(out[2], 50);
        EXPECT_EQ(std::string(out.begin() + 3, out.begin() + 53), name.substr(0, 50));
        // The name field is 60 bytes for Super ZZT, so an edited name of fifty leaves ten, which
        // are written as spaces.
        EXPECT_EQ(std::string(out.begin() + 53, out.begin() + 63), std::string(10, ' '));
    }
}

TEST(SuperBoard, UnchangedRecordIsWrittenBackByteForByte) {
    // Name padding and the uninterpreted information bytes are carried as read.
    Bytes name;
    // Pads the name with a letter, not a blank, so a writer that rebuilt the padding would be
    // noticed.
    name.text("Cave", 60, 'z');
    // The first stat stands on element 19, the second has four bytes of code and the third is
    // bound to it, so the comparison covers conversion, code and binds together.
    auto rec = SuperRecord("Cave", Cat(FillRuns(7000, 47, 0x70), FillRuns(680, 59 /*roton*/, 0x0D)),
                           {{10, 10, 0, {}, 19}, {11, 10, 4, {'@', 'x', '\r', 'y'}}, {12, 10, -1}});
    // The name field starts after the two size bytes and the length byte. The length byte stays 4,
    // so just "Cave" counts as the name.
    std::copy(name.v.begin(), name.v.end(), rec.begin() + 3);
    const size_t info = InfoOffset(rec, true);
    // Gives bytes 6 to 27 values of their own; the stat count at 28 and 29 must stay as it is or
    // the stats could not be read.
    for (size_t i = 6; i < 28; ++i) rec[info + i] = static_cast<uint8_t>(i * 7);
    clsZZTBoard b;
    std::string error, warning;
    ASSERT_TRUE(Load(b, rec, true, error, warning)) << error;
    EXPECT_EQ(b.BoardName(), "Cave");
    EXPECT_EQ(b.GetStat(0).UnderID, 99);  // lava
    EXPECT_EQ(b.BoardID(0, 0), 88);       // floor
    EXPECT_EQ(Save(b, true), rec);

    // The new name has the same length as the old one, so the checks show that an edit also
    // replaces the padding: a zero follows the name and the last ten bytes are spaces.
    b.SetBoardName("Hall");
    auto renamed = Save(b, true);
    EXPECT_EQ(std::string(renamed.begin() + 3, renamed.begin() + 7), "Hall");
    EXPECT_EQ(renamed[7], 0);
    EXPECT_EQ(std::string(renamed.begin() + 53, renamed.begin() + 63), std::string(10, ' '));
}

TEST(BoardRead, SuperRecordLeavesTheZZTOnlyInformationAlone) {
    clsZZTBoard b;
    b.ResetBoard(true);
    b.InfoRef().Dark = 1;
    b.InfoRef().EnterX = 9;
    std::string error, warning;
    ASSERT_TRUE(Load(b, SuperRecord("S", FillRuns(7680, 0, 0), {{2, 2}}), true, error, warning)) << error;
    // The two fields fare differently: loading a Super ZZT record sets Dark to 0, but EnterX keeps
    // the 9 it had before.
    EXPECT_EQ(b.Info().Dark, 0);
    EXPECT_EQ(b.Info().EnterX, 9);
}

TEST(SuperBoard, TimeLimitIsReadAndWrittenAtBytes12And13OfTheInformation) {
    auto rec = SuperRecord("T", FillRuns(7680, 0, 0), {{2, 2}});
    const size_t info = InfoOffset(rec, true);
    // Values that are neither zero nor alike, so a byte that was cleared or moved shows up in the
    // comparison.
    for (size_t i = 6; i < 28; ++i) rec[info + i] = static_cast<uint8_t>(0x40 + i);
    Put16(rec, info + 12, 123);
    clsZZTBoard b;
    std::string error, warning;
    ASSERT_TRUE(Load(b, rec, true, error, warning)) << error;
    EXPECT_EQ(b.Info().Time, 123);
    EXPECT_EQ(Save(b, true), rec);

    b.InfoRef().Time = 600;
    const auto saved = Save(b, true);
    ASSERT_EQ(saved.size(), rec.size());
    EXPECT_EQ(I16At(saved, info + 12), 600);
    // Only the two time bytes may differ. They are skipped here because the check above has
    // already read them.
    for (size_t i = 0; i < rec.size(); ++i) {
        if (i == info + 12 || i == info + 13) continue;
        EXPECT_EQ(saved[i], rec[i]) << "byte " << i;
    }
    clsZZTBoard again;
    ASSERT_TRUE(Load(again, saved, true, error, warning)) << error;
    EXPECT_EQ(again.Info().Time, 600);
}

// A varied board of either kind: mixed runs, stats with and without code, a bind.
static clsZZTBoard VariedBoard(bool super) {
    clsZZTBoard b;
    b.ResetBoard(super);
    std::vector<int> codes;
    // Keeps the codes that come back unchanged from a record, as the round trip could not compare
    // equal otherwise. For ZZT these are 0 to 53; for Super ZZT a code must survive conversion
    // both ways and have a name.
    for (int c = 0; c < 100; ++c)
        if (super ? FromSuperZZT(ToSuperZZT(c)) == c && !ElementName(c).empty() : c < 54) codes.push_back(c);
    // Fixed seeds give the same board in each run, so a failure can be repeated.
    uint32_t seed = super ? 77u : 5u;
    // Steps the seed, which wraps at 32 bits, and returns 15 of its upper bits, 0 to 32767. The
    // comma makes the step happen before the value is taken.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            if (next() % 3 == 0) continue;  // keep some long runs
            b.SetBoardID(x, y, codes[next() % codes.size()]);
            // The colour follows at once because the walk also crosses the player's cell, where an
            // accepted ID leaves a marker in the pointer until a colour is written.
            b.SetBoardCol(x, y, static_cast<int>(next() % 256));
        }
    for (int i = 1; i <= 20; ++i) {
        // Stats are made after the tiles, since a later tile write on their cells would delete
        // them. The cells are distinct, so each call takes a new slot.
        const int n = b.CreateStat(i * 2, 3);
        EXPECT_GT(n, 0) << "stat " << i;
        if (n <= 0) break;
        b.StatRef(n).P1 = static_cast<uint8_t>(i);
        b.StatRef(n).Pointer = 1000 + i;
        // The eight reserved bytes exist in ZZT stat records but not in Super ZZT ones, where a
        // value here would be lost.
        if (!super) b.StatRef(n).Reserved[3] = static_cast<uint8_t>(i);
        if (i % 3 == 0) b.SetObjectOOP(n, "@thing" + std::to_string(i) + "\r\n#end\r\n");
    }
    // Binds stat 20 to stat 3, which has code because 3 is divisible by 3. Stat 20 must hold none
    // itself, as a bound stat's code is not saved.
    b.StatRef(20).Length = -3;
    b.StatRef(20).Code.clear();
    b.SetBoardName(super ? "A Super ZZT board" : "A ZZT board");
    // Dark stays 0 for Super ZZT because loading such a record gives 0, and any other value would
    // break the comparison.
    b.SetBoardInfo(3, super ? 0 : 1, 1, 2, 3, 4, 5, 120);
    return b;
}

TEST(BoardRoundTrip, VariedBoardReadsBackEqualAndSavesIdentically) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        clsZZTBoard b = VariedBoard(super);
        auto rec = Save(b, super);
        clsZZTBoard again;
        std::string error, warning;
        size_t end = 0;
        ASSERT_TRUE(super ? again.LoadSuperBoard(rec, 0, end, error, warning)
                          : again.LoadBoard(rec, 0, end, error, warning))
            << error;
        EXPECT_EQ(end, rec.size());
        EXPECT_EQ(warning, "");
        // Compares the boards before the bytes, since two records could match while both lack the
        // same field.
        ExpectSameBoard(again, b, "", super);
        EXPECT_EQ(Save(again, super), rec);
    }
}

TEST(BoardRead, RecordCutAnywhereFailsAndLeavesTheBoardAlone) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        std::vector<StatEntry> stats{{3, 3}, {4, 4, 6, {'@', 'o', '\r', '#', 'x', '\r'}}};
        auto rec = super ? SuperRecord("Cut", FillRuns(7680, 0, 0), stats)
                         : ZZTRecord("Cut", FillRuns(1500, 0, 0), stats);
        // The target is a full board, so a loader that fills in tiles or stats before it finds the
        // cut would leave a visible change.
        clsZZTBoard b = VariedBoard(super);
        const clsZZTBoard before = b;
        const size_t runs = super ? 63 : 53;
        const size_t info = InfoOffset(rec, super);
        const size_t stat0 = info + (super ? 30 : 88);
        const size_t stat1 = stat0 + (super ? 25 : 33);
        const size_t code1 = stat1 + (super ? 25 : 33);
        // Tries each length from 0 up to one byte short of the whole record. The size field in the
        // bytes still gives the full size, so the loader has to look at what is really there.
        for (size_t cut = 0; cut < rec.size(); ++cut) {
            std::vector<uint8_t> part(rec.begin(), rec.begin() + static_cast<std::ptrdiff_t>(cut));
            std::string error, warning;
            ASSERT_FALSE(Load(b, part, super, error, warning, 2)) << "cut at " << cut;
            // The first limit above the cut names the part. The six runs of the ZZT record put its
            // information at 71, stat 0 at 159, stat 1 at 192 and the code at 225, so a cut at 224
            // is inside stat 1 and a cut at 225 inside its code.
            const char* where = cut < runs    ? "its name"
                                : cut < info  ? "its tiles"
                                : cut < stat0 ? "its board information"
                                : cut < stat1 ? "stat 0"
                                : cut < code1 ? "stat 1"
                                              : "the code of stat 1";
            ASSERT_EQ(error, std::string("Board 2 is cut short: the file ends inside ") + where + ".")
                << "cut at " << cut;
        }
        ExpectSameBoard(b, before);
        // The whole record does load, so the failures above come from the cuts and not from the
        // record.
        std::string error, warning;
        ASSERT_TRUE(Load(b, rec, super, error, warning)) << error;
    }
}

// Follower and leader are distinct fields: a centipede's chain depends on each being where it belongs.
TEST(BoardRead, EveryStatFieldLandsInItsOwnPlace) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        Bytes stat;
        // X, Y, XStep, YStep, Cycle, P1, P2, P3, Follower, Leader, UnderID, UnderColor, Pointer,
        // Instruction, Length: every value different.
        stat.u8(7).u8(8).i16(-2).i16(3).i16(4).u8(5).u8(6).u8(9).i16(11).i16(12).u8(super ? 19 : 27).u8(0x2A);
        stat.i32(0x01020304).i16(13).i16(0);
        if (!super) stat.u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7).u8(8);
        // Made without stats but with a count of 0, which promises the player's stat; that one is
        // appended by hand.
        auto rec = super ? SuperRecord("F", FillRuns(7680, 0, 0), {}, 0) : ZZTRecord("F", FillRuns(1500, 0, 0), {}, 0);
        rec.insert(rec.end(), stat.v.begin(), stat.v.end());
        // The appended stat made the record longer, so its size field has to be written again,
        // without its own two bytes.
        Put16(rec, 0, static_cast<int>(rec.size()) - 2);
        clsZZTBoard b;
        std::string error, warning;
        ASSERT_TRUE(Load(b, rec, super, error, warning)) << error;
        const Stat& s = b.GetStat(0);
        EXPECT_EQ(s.X, 7);
        EXPECT_EQ(s.Y, 8);
        EXPECT_EQ(s.XStep, -2);
        EXPECT_EQ(s.YStep, 3);
        EXPECT_EQ(s.Cycle, 4);
        EXPECT_EQ(s.P1, 5);
        EXPECT_EQ(s.P2, 6);
        EXPECT_EQ(s.P3, 9);
        EXPECT_EQ(s.Follower, 11);
        EXPECT_EQ(s.Leader, 12);
        EXPECT_EQ(s.UnderID, super ? 99 : 27);  // lava is 19 in a Super ZZT record
        EXPECT_EQ(s.UnderColor, 0x2A);
        EXPECT_EQ(s.Pointer, 0x01020304);
        EXPECT_EQ(s.Instruction, 13);
        if (!super) {
            EXPECT_EQ(s.Reserved, (std::array<uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
        }
        // And written back to the same places.
        EXPECT_EQ(Save(b, super), rec);
    }
}

// The fullest board the game allows: the player and 150 more.
TEST(BoardRead, TheTopLegalStatCountLoadsWithoutAWarning) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        std::vector<StatEntry> stats;
        // Indexes 0 to 150 make 151 entries, fifty to a row, so no two share a cell. The last one
        // is at X 1, Y 4.
        for (int i = 0; i <= 150; ++i) stats.push_back({1 + i % 50, 1 + i / 50});
        auto rec = super ? SuperRecord("Full", FillRuns(7680, 0, 0), stats)
                         : ZZTRecord("Full", FillRuns(1500, 0, 0), stats);
        clsZZTBoard b;
        std::string error, warning;
        ASSERT_TRUE(Load(b, rec, super, error, warning)) << error;
        EXPECT_EQ(warning, "");
        // The player is not counted, so 151 stat records read as 150, the highest count that loads
        // with its stats.
        EXPECT_EQ(b.StatCount(), 150);
        EXPECT_EQ(b.GetStat(150).X, 1 + 150 % 50);
        EXPECT_EQ(Save(b, super), rec);
    }
}
