// The size a board's record takes after its size field, as the world reports it for the games'
// 20000-byte board buffer: always what the writer then writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "recordbuilder.h"
#include "support/paths.h"
#include "world/zztworld.h"

using namespace kovtest;
namespace fs = std::filesystem;

namespace {

// What the writer produces for board b of w, after the size field.
size_t WrittenSize(clsZZTWorld& w, int b) {
    std::vector<uint8_t> out;
    std::string error;
    // The writer returns the size without the two-byte size field, while the buffer includes it,
    // hence the 2 taken off below.
    const int size = w.IsSuperZZT() ? w.board(b).SaveSuperBoard(out, error) : w.board(b).SaveBoard(out, error);
    EXPECT_GE(size, 0) << error;
    EXPECT_EQ(static_cast<size_t>(size), out.size() - 2);
    return out.size() - 2;
}

}  // namespace

TEST(RecordSize, MatchesTheWriterForBoardsOfEveryShape) {
    struct Case {
        const char* what;
        bool super;
        // Shapes board 0 of a fresh world; that board is then both measured and written.
        std::function<void(clsZZTWorld&)> make;
    };
    const std::vector<Case> cases = {
        {"empty ZZT board", false, [](clsZZTWorld&) {}},
        {"empty Super ZZT board", true, [](clsZZTWorld&) {}},
        {"ZZT board of many runs and stats with code", false,
         [](clsZZTWorld& w) {
             // The colour steps by 7 along a row (0, 7, 14 and so on), so neighbouring cells
             // differ and cannot share a run.
             for (int x = 0; x < 60; ++x)
                 for (int y = 0; y < 25; ++y) w.SetBoardCol(0, x, y, (x * 7 + y) & 0xFF);
             // Code lengths run from 11 to 220 bytes, 2310 in all, so each stat adds a different
             // amount.
             for (int k = 1; k <= 20; ++k) {
                 const int s = w.CreateStat(0, k, 3);
                 w.SetBoardID(0, k, 3, 36);
                 w.SetObjectOOP(0, s, std::string(static_cast<size_t>(k * 11), 'x'));
             }
         }},
        {"runs of 255 and one long code", false,
         [](clsZZTWorld& w) {
             const int s = w.CreateStat(0, 5, 5);
             // 30000 still fits a signed 16-bit length but is past the games' 20000-byte buffer,
             // so the size must be reported in full, not capped.
             w.SetObjectOOP(0, s, std::string(30000, '#'));
         }},
        {"bound stat (negative length)", false,
         [](clsZZTWorld& w) {
             const int a = w.CreateStat(0, 1, 1);
             w.SetObjectOOP(0, a, "@a\r\n#end\r\n");
             const int b = w.CreateStat(0, 2, 1);
             // A negative length points to the stat whose code is shared: with a at 1 the field
             // holds -1. The code is stored once, under the first stat.
             w.SetObjectInfo2(0, b, 0, 0, 0, 0, 0, 0, static_cast<int16_t>(-a));
         }},
        {"Super ZZT board with stats", true,
         [](clsZZTWorld& w) {
             // Every third column of row 40 is set, 32 cells, which breaks that row into short
             // runs. The row lies beyond a ZZT board's 25.
             for (int x = 0; x < 96; x += 3) w.SetBoardID(0, x, 40, 22);
             const int s = w.CreateStat(0, 10, 10);
             w.SetObjectOOP(0, s, "@thing\r\n#cycle 1\r\n");
         }},
    };
    for (const Case& c : cases) {
        clsZZTWorld w(c.super);
        c.make(w);
        EXPECT_EQ(w.BoardRecordSize(0), WrittenSize(w, 0)) << c.what;
    }
}

TEST(RecordSize, GrowsByTheCodeAddedAndTheStatRecord) {
    clsZZTWorld w;
    w.CreateStat(0, 5, 5);
    const size_t before = w.BoardRecordSize(0);
    const int count = w.StatCount(0);
    const int s = w.CreateStat(0, 6, 5);
    ASSERT_EQ(w.StatCount(0), count + 1);
    // A ZZT stat record takes 33 bytes before its code. The exact sum also requires that adding
    // the stat leaves the size of the runs unchanged.
    EXPECT_EQ(w.BoardRecordSize(0), before + 33);
    w.SetObjectOOP(0, s, std::string(20000, 'a'));
    EXPECT_EQ(w.BoardRecordSize(0), before + 33 + 20000);
    EXPECT_GT(w.BoardRecordSize(0), clsZZTWorld::GameBoardLimit);
}

TEST(RecordSize, MatchesTheWriterOnEveryBoardOfThePlayerMadeWorlds) {
    KOV_REQUIRE_WORLDS();
    int checked = 0;
    for (const fs::path& file : RealWorlds()) {
        clsZZTWorld w;
        std::string error, warning;
        ASSERT_TRUE(w.LoadWorld(file.string(), error, warning)) << file << ": " << error;
        // BoardCount is the highest board index, not the number of boards, so the loop includes
        // it.
        for (int b = 0; b <= w.BoardCount(); ++b) {
            EXPECT_EQ(w.BoardRecordSize(b), WrittenSize(w, b)) << file.filename() << " board " << b;
            ++checked;
        }
    }
    // Without this, an empty list of worlds would pass with nothing compared.
    EXPECT_GT(checked, 0);
}
