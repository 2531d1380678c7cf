// Damaged and unusual world files keep what they hold: boards that cannot be read completely are
// written back byte for byte while unedited, long names and large records survive, a file cut
// short offers its intact boards, and elements the game does not define are reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "recordbuilder.h"
#include "world/zztworld.h"

using namespace kovtest;

namespace {

using Record = std::vector<uint8_t>;

// Start of each board record, following the size fields read unsigned.
std::vector<size_t> Starts(const std::vector<uint8_t>& file, bool super) {
    std::vector<size_t> starts;
    size_t p = super ? 1024 : 512;
    for (int b = 0; b <= I16At(file, 2) && p + 2 <= file.size(); ++b) {
        starts.push_back(p);
        p += 2 + static_cast<uint16_t>(I16At(file, p));
    }
    return starts;
}

// Board `board`'s record; a failure, and no bytes, when the file ends before it does.
Record RecordOf(const std::vector<uint8_t>& file, bool super, int board) {
    const std::vector<size_t> starts = Starts(file, super);
    if (board < 0 || static_cast<size_t>(board) >= starts.size()) {
        ADD_FAILURE() << "the file holds no board " << board;
        return {};
    }
    const size_t at = starts[static_cast<size_t>(board)];
    const size_t size = 2 + static_cast<uint16_t>(I16At(file, at));
    if (at + size > file.size()) {
        ADD_FAILURE() << "board " << board << "'s record runs past the end of the file";
        return {};
    }
    return Record(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + size));
}

std::vector<uint8_t> SuperWorldFile(const std::vector<Record>& boards) {
    Bytes b;
    b.i16(-2).i16(static_cast<int>(boards.size()) - 1);
    b.fill(1024 - 4);
    for (const auto& r : boards) b.add(r);
    return b.v;
}

std::vector<uint8_t> WorldFile(bool super, const std::vector<Record>& boards) {
    return super ? SuperWorldFile(boards) : ZZTWorldFile(boards);
}

Record Plain(bool super, const std::string& name, uint8_t element = 22) {
    return super ? SuperRecord(name, FillRuns(7680, element, 0x0E), {{40, 40}})
                 : ZZTRecord(name, FillRuns(1500, element, 0x0E), {{30, 12}});
}

// Offset of the information block in a record built by the helpers (runs of 255).
size_t InfoAt(bool super, int tiles = -1) {
    const int total = tiles < 0 ? (super ? 7680 : 1500) : tiles;
    return (super ? 63u : 53u) + 3u * static_cast<size_t>((total + 254) / 255);
}
size_t StatAt(bool super, int n) { return InfoAt(super) + (super ? 30u : 88u) + (super ? 25u : 33u) * n; }

// A board with an object whose code claims more bytes than the size field leaves: its record is
// exactly as long as its size field says, so the next board starts right after it.
Record CodeRunsPastSize(bool super) {
    Record r = super ? SuperRecord("Overrun", FillRuns(7680, 21, 0x0C),
                                   {{40, 40}, {3, 3, 4, {'@', 'a', '\r', 'b'}}, {4, 3, 5, {'@', 'b', 'c', '\r', 'd'}}})
                     : ZZTRecord("Overrun", FillRuns(1500, 21, 0x0C),
                                 {{30, 12}, {3, 3, 4, {'@', 'a', '\r', 'b'}}, {4, 3, 5, {'@', 'b', 'c', '\r', 'd'}}});
    Put16(r, StatAt(super, 2) + 4 + 23, 900);  // stat 2's code length (after stat 1's 4 bytes)
    return r;
}

struct DamageCase {
    const char* name;
    bool super;
    std::function<Record()> make;  // board 1 of three
    int statCount;                 // what the board holds after loading
    const char* warning;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedBoards : public ::testing::TestWithParam<DamageCase> {};

// The whole world loads; the damaged board shows its tiles, is marked, and is written back byte
// for byte, and the boards around it are read as they are.
TEST_P(DamagedBoards, AreKeptAsReadWhileTheRestLoads) {
    const DamageCase& c = GetParam();
    const Record damaged = c.make();
    const auto file = WorldFile(c.super, {Plain(c.super, "Before", 23), damaged, Plain(c.super, "After", 24)});
    clsZZTWorld w;
    std::string error, warning;
    ASSERT_TRUE(w.LoadWorldFromBytes(file, error, warning)) << error;
    EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
    EXPECT_NE(warning.find("Board 1 could not be read completely; it is shown as far as it could be read and kept "
                           "as it was read until it is edited."),
              std::string::npos)
        << warning;
    EXPECT_TRUE(w.IsBoardDamaged(1));
    EXPECT_FALSE(w.IsBoardDamaged(0));
    EXPECT_FALSE(w.IsBoardDamaged(2));
    EXPECT_EQ(w.BoardID(1, 5, 5), 21) << "its tiles are shown";
    EXPECT_EQ(w.StatCount(1), c.statCount);
    EXPECT_EQ(w.BoardName(2), "After");
    EXPECT_EQ(w.BoardID(2, 0, 0), 24);

    const auto saved = Encode(w);
    EXPECT_EQ(RecordOf(saved, c.super, 1), damaged);
    EXPECT_EQ(RecordOf(saved, c.super, 2), RecordOf(file, c.super, 2));
    clsZZTWorld again;
    ASSERT_TRUE(again.LoadWorldFromBytes(saved, error, warning)) << error;
    EXPECT_TRUE(again.IsBoardDamaged(1));
    EXPECT_EQ(Encode(again), saved);

    // A link repair for a deleted board reaches the kept record without editing the board.
    auto linked = damaged;
    clsZZTWorld four;
    auto withExit = WorldFile(c.super, {Plain(c.super, "Before", 23), linked, Plain(c.super, "After", 24),
                                        Plain(c.super, "Last", 25)});
    const size_t exitAt = Starts(withExit, c.super)[1] + InfoAt(c.super) + (c.super ? 4 : 5);  // east exit
    withExit[exitAt] = 3;
    ASSERT_TRUE(four.LoadWorldFromBytes(withExit, error, warning)) << error;
    ASSERT_TRUE(four.IsBoardDamaged(1));
    four.DeleteBoard(2);
    EXPECT_TRUE(four.IsBoardDamaged(1));
    EXPECT_EQ(four.board(1).Info().BoardE, 2);
    auto expected = RecordOf(withExit, c.super, 1);
    expected[InfoAt(c.super) + (c.super ? 4 : 5)] = 2;
    EXPECT_EQ(RecordOf(Encode(four), c.super, 1), expected);

    // Once edited, it is written from the model: a board the file's own check accepts, with a player.
    w.MarkBoardEdited(1);
    EXPECT_FALSE(w.IsBoardDamaged(1));
    EXPECT_GE(w.StatCount(1), 0);
    const auto edited = Encode(w);
    clsZZTWorld third;
    std::string warning3;
    ASSERT_TRUE(third.LoadWorldFromBytes(edited, error, warning3)) << error;
    EXPECT_EQ(warning3, "") << "the edited board reads back cleanly";
    EXPECT_EQ(third.BoardID(1, 5, 5), 21);
    EXPECT_GT(third.board(1).GetStat(0).X, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBoards,
    ::testing::Values(
        // Spaces where the count belongs, as in a real world of 58 boards; the stats are there.
        DamageCase{"ZZTStatCount8224", false,
                   [] {
                       return ZZTRecord("Spaces", FillRuns(1500, 21, 0x0C),
                                        {{30, 12}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}, 8224);
                   },
                   -1, "Board 1's stat count (8224) is out of range; the board was loaded without stats."},
        DamageCase{"ZZTStatCount28525", false,
                   [] {
                       return ZZTRecord("Text", FillRuns(1500, 21, 0x0C), {{30, 12}, {3, 3, 3, {'@', 'x', '\r'}}},
                                        28525);
                   },
                   -1, "Board 1's stat count (28525) is out of range"},
        DamageCase{"SuperMoreThan150Stats", true,
                   [] {
                       std::vector<StatEntry> stats;
                       for (int i = 0; i < 160; ++i) stats.push_back({1 + i % 90, 1 + i / 90});
                       return SuperRecord("Crowded", FillRuns(7680, 21, 0x0C), stats);
                   },
                   -1, "Board 1's stat count (159) is out of range"},
        DamageCase{"ZZTCodePastTheSizeField", false, [] { return CodeRunsPastSize(false); }, 1,
                   "Board 1's record ends inside the code of stat 2 before its content does"},
        DamageCase{"SuperCodePastTheSizeField", true, [] { return CodeRunsPastSize(true); }, 1,
                   "Board 1's record ends inside the code of stat 2 before its content does"},
        DamageCase{"ZZTStatsPastTheSizeField", false,
                   [] {
                       // The count says 4 stats, the record holds 2.
                       auto r = ZZTRecord("Short", FillRuns(1500, 21, 0x0C), {{30, 12}, {3, 3}});
                       Put16(r, InfoAt(false) + 86, 3);
                       return r;
                   },
                   1, "Board 1's record ends inside stat 2 before its content does"}),
    [](const auto& info) { return std::string(info.param.name); });

// The last board's record ending with the file is enough: there is no next board to find.
TEST(DamagedBoards, LastBoardIsKeptWhenItsSizeFieldEndsWithTheFile) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        const Record last = CodeRunsPastSize(super);
        const auto file = WorldFile(super, {Plain(super, "Title"), last});
        clsZZTWorld w;
        std::string error, warning;
        ASSERT_TRUE(w.LoadWorldFromBytes(file, error, warning)) << error;
        EXPECT_TRUE(w.IsBoardDamaged(1));
        EXPECT_EQ(RecordOf(Encode(w), super, 1), last);
    }
}

// Without a size field that lands on the next board, content past it is not taken for damage.
TEST(DamagedBoards, ZeroedSizeFieldsAreStillReadByContent) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        auto b0 = Plain(super, "Zero"), b1 = Plain(super, "One"), b2 = Plain(super, "Two");
        for (Record* r : {&b0, &b1, &b2}) Put16(*r, 0, 0);
        clsZZTWorld w;
        std::string error, warning;
        ASSERT_TRUE(w.LoadWorldFromBytes(WorldFile(super, {b0, b1, b2}), error, warning)) << error;
        for (int b = 0; b <= 2; ++b) EXPECT_FALSE(w.IsBoardDamaged(b)) << b;
        EXPECT_EQ(w.BoardName(2), "Two");
        EXPECT_NE(warning.find("did not match their content"), std::string::npos) << warning;
    }
}

// A record over 32767 bytes has its size field stored negative; read unsigned it finds the next
// board, and the board is written back as read until it is edited.
TEST(LargeRecords, NegativeSizeFieldIsReadUnsigned) {
    for (bool super : {false, true}) {
        for (bool last : {false, true}) {
            SCOPED_TRACE(std::string(super ? "Super ZZT" : "ZZT") + (last ? ", last board" : ", middle board"));
            std::vector<uint8_t> code(20000, 'x');
            code[0] = '@';
            const std::vector<StatEntry> stats{{30, 12}, {3, 3, 20000, code}, {4, 3, 20000, code}};
            Record big = super ? SuperRecord("Big", FillRuns(7680, 21, 0x0C), stats)
                               : ZZTRecord("Big", FillRuns(1500, 21, 0x0C), stats);
            ASSERT_LT(I16At(big, 0), 0);
            std::vector<Record> boards{Plain(super, "Title"), big};
            if (!last) boards.push_back(Plain(super, "After", 24));
            const auto file = WorldFile(super, boards);
            clsZZTWorld w;
            std::string error, warning;
            ASSERT_TRUE(w.LoadWorldFromBytes(file, error, warning)) << error;
            EXPECT_FALSE(w.IsBoardDamaged(1));
            EXPECT_EQ(w.board(1).GetStat(2).Code.size(), 20000u);
            if (!last) {
                EXPECT_EQ(w.BoardName(2), "After");
            }
            EXPECT_NE(warning.find("Board 1 is " + std::to_string(big.size() - 2) +
                                   " bytes long, more than the 32767 a saved board may hold"),
                      std::string::npos)
                << warning;
            const auto saved = Encode(w);
            EXPECT_EQ(RecordOf(saved, super, 1), big);

            // Edited, it is held to the limit like any board.
            w.SetBoardID(1, 0, 0, 22);
            std::vector<uint8_t> out;
            EXPECT_FALSE(w.EncodeWorld(out, error));
            EXPECT_NE(error.find("Board 1 (\"Big\") is too large to save"), std::string::npos) << error;
        }
    }
}

// A file that ends inside a board offers the boards before it, through the loader's question.
TEST(CutShort, TheIntactBoardsAreOffered) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        const auto whole = WorldFile(super, {Plain(super, "Zero"), Plain(super, "One"), Plain(super, "Two")});
        const auto starts = Starts(whole, super);
        struct Case {
            size_t length;
            const char* question;
            const char* error;
            int boards;  // offered
        } cases[] = {
            {starts[2] + 65, "The file ends inside board 2. Open the 2 boards before it?",
             "Board 2 is cut short: the file ends inside its tiles.", 2},
            {starts[1] + 1, "The file ends before board 1. Open the board before it?",
             "The file is cut short: board 1 is missing (the header lists boards 0 to 2).", 1},
            {starts[2], "The file ends before board 2. Open the 2 boards before it?",
             "The file is cut short: board 2 is missing (the header lists boards 0 to 2).", 2},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.length);
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(c.length));
            std::vector<std::string> asked;
            auto answer = [&asked](bool yes) {
                return [&asked, yes](clsZZTWorld::LoadQuestion kind, const std::string& q) {
                    EXPECT_EQ(kind, clsZZTWorld::LoadQuestion::CutShort);
                    asked.push_back(q);
                    return yes;
                };
            };
            std::string error, warning;
            clsZZTWorld yes;
            ASSERT_TRUE(yes.LoadWorldFromBytes(cut, error, warning, answer(true))) << error;
            ASSERT_EQ(asked, std::vector<std::string>{c.question});
            EXPECT_EQ(yes.BoardCount(), c.boards - 1);
            EXPECT_EQ(yes.BoardName(c.boards - 1), c.boards == 2 ? "One" : "Zero");
            EXPECT_EQ(RecordOf(Encode(yes), super, c.boards - 1), RecordOf(whole, super, c.boards - 1));

            // No, or no one to ask: refused, the open world untouched.
            for (bool ask : {true, false}) {
                clsZZTWorld no;
                no.SetWorldName("Untouched");
                asked.clear();
                EXPECT_FALSE(ask ? no.LoadWorldFromBytes(cut, error, warning, answer(false))
                                 : no.LoadWorldFromBytes(cut, error, warning));
                EXPECT_EQ(error, c.error);
                EXPECT_EQ(no.WorldName(), "Untouched");
                EXPECT_EQ(asked.size(), ask ? 1u : 0u);
            }
        }
        // Inside board 0 there is nothing to offer.
        std::vector<std::string> asked;
        clsZZTWorld w;
        std::string error, warning;
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(starts[0] + 80));
        EXPECT_FALSE(w.LoadWorldFromBytes(cut, error, warning, [&](clsZZTWorld::LoadQuestion, const std::string& q) {
            asked.push_back(q);
            return true;
        }));
        EXPECT_TRUE(asked.empty());
    }
}

// Elements the game does not define are named once per board at load.
TEST(UndefinedElements, AreReportedOncePerBoard) {
    struct Case {
        const char* name;
        bool super;
        std::vector<TileRun> runs;
        const char* warning;  // about board 1; empty: none
    } cases[] = {
        {"ZZT54And88", false, Cat(Cat(FillRuns(1497, 0, 0), {{2, 54, 0x0F}}), {{1, 88, 0x0F}}),
         "Board 1 holds 3 tiles of elements the game does not define; they will be saved as Empty."},
        {"ZZTAllDefined", false, Cat(FillRuns(1499, 0, 0), {{1, 53, 'A'}}), ""},
        // 53 would be written as 79, 15 as 72, 88 as 47.
        {"SuperNumbersThatComeBackChanged", true,
         Cat(Cat(Cat(FillRuns(7676, 0, 0), {{2, 53, 0x0F}}), {{1, 15, 0x0F}}), {{1, 88, 0x0F}}),
         "Board 1 holds 4 tiles of elements the game does not define; they will be saved as other elements."},
        {"SuperAllKept", true, Cat(FillRuns(7678, 47, 0), {{2, 79, 'A'}}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Record odd = c.super ? SuperRecord("Odd", c.runs, {{40, 40}}) : ZZTRecord("Odd", c.runs, {{30, 12}});
        clsZZTWorld w;
        std::string error, warning;
        ASSERT_TRUE(w.LoadWorldFromBytes(WorldFile(c.super, {Plain(c.super, "Title"), odd}), error, warning))
            << error;
        EXPECT_EQ(warning, c.warning);

        // The same from a board file.
        clsZZTBoard b;
        std::string warning2;
        ASSERT_TRUE(b.LoadBoardFileBytes(odd, c.super, error, warning2)) << error;
        std::string expected = c.warning;
        if (!expected.empty()) expected.replace(0, 7, "The board");
        EXPECT_EQ(warning2, expected);
    }
}

// A damaged board file loads as far as it can and saves back as it was.
TEST(BoardFiles, DamagedBoardFileIsKeptAsRead) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        for (const Record& rec : {CodeRunsPastSize(super),
                                  super ? SuperRecord("Bad", FillRuns(7680, 21, 1), {{40, 40}, {3, 3}}, 400)
                                        : ZZTRecord("Bad", FillRuns(1500, 21, 1), {{30, 12}, {3, 3}}, 400)}) {
            clsZZTWorld w;
            w.NewWorld(super);
            std::string error, warning;
            ASSERT_TRUE(w.LoadBoardFromBytes(1, rec, error, warning)) << error;
            EXPECT_TRUE(w.IsBoardDamaged(1));
            EXPECT_NE(warning.find("The board could not be read completely"), std::string::npos) << warning;
            EXPECT_EQ(w.BoardID(1, 1, 1), 21);
            std::vector<uint8_t> out;
            ASSERT_GE(super ? w.board(1).SaveSuperBoard(out, error) : w.board(1).SaveBoard(out, error), 0) << error;
            EXPECT_EQ(out, rec);
        }
    }
}

}  // namespace

// Board files too short to hold a size field are refused, not read past their end.
TEST(BoardFiles, FilesShorterThanASizeFieldAreRefused) {
    for (bool super : {false, true}) {
        for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{0}, std::vector<uint8_t>{0xFF}}) {
            clsZZTBoard b;
            std::string error, warning;
            EXPECT_FALSE(b.LoadBoardFileBytes(bytes, super, error, warning));
            EXPECT_EQ(error, "The board is cut short: the file ends inside its name.");
        }
    }
}
