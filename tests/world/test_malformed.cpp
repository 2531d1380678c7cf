// Truncated and corrupted world files: a clear error and the open world untouched, or a world that
// saves and reads back the same; never a crash or a read past the data.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "recordbuilder.h"
#include "world/zztworld.h"

using namespace kovtest;

namespace {

// Three boards with stats, code and a bind.
clsZZTWorld Sample(bool super) {
    clsZZTWorld w;
    w.NewWorld(super);
    // One call is enough for three boards, because the new world already has boards 0 and 1.
    w.CreateNewBoard();
    for (int b = 0; b <= 2; ++b) {
        w.SetBoardName(b, "Board number " + std::to_string(b));
        for (int x = 0; x < 10; ++x) {
            w.SetBoardID(b, x, b + 1, 22);
            // Each of the ten tiles gets another colour, so they can't be packed into one run and
            // every record holds a stretch of short runs.
            w.SetBoardCol(b, x, b + 1, x + 1);
        }
        const int n = w.CreateStat(b, 2, 6);
        w.SetObjectOOP(b, n, "@obj" + std::to_string(b) + "\r\n#end\r\n");
        const int m = w.CreateStat(b, 3, 6);
        // A negative code length is a bind: the stat shares the code of the stat with that number.
        // Here stat 2 uses the code of stat 1.
        w.board(b).StatRef(m).Length = static_cast<int16_t>(-n);
    }
    return w;
}

// Board record starts, following the (correct) size fields of a file this writer made.
std::vector<size_t> RecordStarts(const std::vector<uint8_t>& d, bool super) {
    // Walks from record to record by trusting the size fields, so it must be called before a file
    // is corrupted; a negative size would send p far outside the data.
    std::vector<size_t> starts;
    size_t p = super ? 1024 : 512;
    // The header stores the last board number, not the count, so the loop includes it.
    for (int b = 0; b <= I16At(d, 2); ++b) {
        starts.push_back(p);
        // A size field doesn't count its own two bytes, so they are added to reach the next
        // record.
        p += 2 + static_cast<size_t>(I16At(d, p));
    }
    return starts;
}

// The rule every input must obey.
void ExpectSafeOutcome(const std::vector<uint8_t>& bytes, const std::string& what) {
    SCOPED_TRACE(what);
    clsZZTWorld w;
    // This name marks the open world. If it is still there after a failed load, the load did not
    // replace the world halfway.
    w.SetWorldName("Untouched");
    std::string error, warning;
    if (!w.LoadWorldFromBytes(bytes, error, warning)) {
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(w.WorldName(), "Untouched");
        return;
    }
    std::vector<uint8_t> saved;
    // A damaged file may load into a board that no longer fits in a record. Refusing to save it is
    // accepted, but only with this message.
    if (!w.EncodeWorld(saved, error)) {
        EXPECT_NE(error.find("is too large to save"), std::string::npos) << error;
        return;
    }
    clsZZTWorld again;
    std::string warning2;
    ASSERT_TRUE(again.LoadWorldFromBytes(saved, error, warning2)) << error;
    // A ZZT file has no elements from 54 on; the writer stores them as empty, except on a board
    // that is written back as it was read.
    for (int b = 0; b <= w.BoardCount(); ++b) {
        EXPECT_EQ(again.IsBoardDamaged(b), w.IsBoardDamaged(b)) << "board " << b;
        // This changes w after its bytes were taken, to match what the writer did to them; doing
        // it before the save would hide the writer's own replacement from the comparison.
        if (!w.IsSuperZZT() && !w.board(b).WritesKeptRecord())
            for (int id = 54; id < 256; ++id) w.ChangeTiles(b, id, 256, 0, 256);
    }
    ExpectSameWorld(again, w);
}

}  // namespace

TEST(Malformed, CutAtEveryOffsetFailsAndNamesWhereItEnded) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        clsZZTWorld source = Sample(super);
        const auto full = Encode(source);
        const auto starts = RecordStarts(full, super);
        // Only the used part of the header. A cut between here and the first record start (265 to
        // 511 for ZZT) leaves a complete header, so the message must be that board 0 is missing.
        const size_t header = super ? 404 : 265;
        // Every offset of the header and around each record's start; every third one elsewhere.
        auto nearStart = [&](size_t cut) {
            // From 3 bytes before a start to 66 after it. The 3 is added to cut and not taken from
            // st, as both are unsigned.
            for (size_t st : starts)
                if (cut + 3 >= st && cut <= st + 66) return true;
            return false;
        };
        for (size_t cut = 0; cut < full.size(); ++cut) {
            // The first 1024 offsets and the last 40 are never skipped. The others are thinned out
            // to keep the test quick.
            if (cut > 1024 && cut + 40 < full.size() && cut % 3 != 0 && !nearStart(cut)) continue;
            std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<long>(cut));
            clsZZTWorld w;
            w.SetWorldName("Untouched");
            std::string error, warning;
            ASSERT_FALSE(w.LoadWorldFromBytes(part, error, warning)) << "cut at " << cut;
            ASSERT_EQ(w.WorldName(), "Untouched");
            // Which board the message must name.
            int board = -1;
            // Ends with the last board whose record starts at or before the cut, or -1 if the cut
            // comes before all of them.
            for (size_t b = 0; b < starts.size(); ++b)
                if (cut >= starts[b]) board = static_cast<int>(b);
            std::string expect;
            // The order matters, as each branch assumes the ones before it failed. With a ZZT
            // record at 512, cuts at 512 and 513 lack a whole size field and report board 0 as
            // missing; from 514 on the board counts as cut short.
            if (cut == 0) expect = "The file is empty.";
            else if (cut == 1) expect = "The file is too short to be a world (1 byte).";
            else if (cut < header) expect = "The file is cut short: it ends inside the world header.";
            else if (board < 0)
                expect = "The file is cut short: board 0 is missing";
            else if (cut < starts[static_cast<size_t>(board)] + 2)
                expect = "The file is cut short: board " + std::to_string(board) + " is missing";
            else expect = "Board " + std::to_string(board) + " is cut short: the file ends inside ";
            // Only the beginning is compared, because the message goes on with details that depend
            // on the cut.
            ASSERT_EQ(error.substr(0, expect.size()), expect) << "cut at " << cut << ": " << error;
        }
    }
}

struct Corruption {
    const char* name;
    bool super;
    // Gets the file's bytes to change and the record starts, which were worked out while the size
    // fields were still correct.
    std::function<void(std::vector<uint8_t>&, const std::vector<size_t>&)> apply;
    const char* error;  // expected error; empty = loads (maybe with a warning)
    // Looked for as a part of the warning, so an empty string accepts any warning or none.
    const char* warning;
};

// GoogleTest finds this by its name and prints the case's name in failures, where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

class Corruptions : public ::testing::TestWithParam<Corruption> {};

TEST_P(Corruptions, GiveTheExpectedOutcome) {
    const Corruption& c = GetParam();
    clsZZTWorld source = Sample(c.super);
    auto bytes = Encode(source);
    c.apply(bytes, RecordStarts(bytes, c.super));
    clsZZTWorld w;
    w.SetWorldName("Untouched");
    std::string error, warning;
    const bool ok = w.LoadWorldFromBytes(bytes, error, warning);
    if (c.error[0]) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(w.WorldName(), "Untouched");
    } else {
        EXPECT_TRUE(ok) << error;
        EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
    }
    // The exact outcome is checked above; the same bytes must also pass the general rule, which
    // includes saving and reading back.
    ExpectSafeOutcome(bytes, c.name);
}

// Offsets inside a record: the information block of a ZZT board starts after the runs.
size_t ZZTInfoAt(const std::vector<uint8_t>& d, size_t start) {
    size_t p = start + 53;
    // Runs take three bytes, with the count first, and end once they cover the 60 by 25 tiles. In
    // a ZZT record a count of 0 stands for 256, so even zeros make progress.
    for (int covered = 0; covered < 1500; p += 3) covered += d[p] == 0 ? 256 : d[p];
    return p;
}
size_t SuperInfoAt(const std::vector<uint8_t>& d, size_t start) {
    size_t p = start + 63;
    // Here a count of 0 covers nothing, so the walk needs an intact record: over nothing but zeros
    // it would run on past the data.
    for (int covered = 0; covered < 7680; p += 3) covered += d[p];
    return p;
}

// The added offsets lead to single fields. In a ZZT information block the stat count is at 86 and
// the stats follow at 88, 33 bytes each, with the code length at 23; so 88 + 33 + 23 is the length
// of stat 1. For Super ZZT the numbers are 28, 30 and 25. Making that length -1 leaves the 11
// bytes of "@obj1" and "#end" with their line ends unclaimed, hence the 11 unused bytes in that
// warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, Corruptions,
    ::testing::Values(
        Corruption{"LastBoard300", false, [](auto& d, auto&) { Put16(d, 2, 300); },
                   "The world header gives 300 as its last board number; it must be 0 to 255.", ""},
        Corruption{"LastBoardNegative", true, [](auto& d, auto&) { Put16(d, 2, -7); },
                   "The world header gives -7 as its last board number; it must be 0 to 255.", ""},
        Corruption{"LastBoard255WithThreeBoards", false, [](auto& d, auto&) { Put16(d, 2, 255); },
                   "The file is cut short: board 3 is missing (the header lists boards 0 to 255).", ""},
        Corruption{"ZZTStatCount32767", false,
                   [](auto& d, auto& s) { Put16(d, ZZTInfoAt(d, s[1]) + 86, 32767); }, "",
                   "Board 1's stat count (32767) is out of range; the board was loaded without stats."},
        Corruption{"SuperStatCount32767", true,
                   [](auto& d, auto& s) { Put16(d, SuperInfoAt(d, s[1]) + 28, 32767); }, "",
                   "Board 1's stat count (32767) is out of range; the board was loaded without stats."},
        Corruption{"ZZTStatCountCoversMissingStats", false,
                   [](auto& d, auto& s) { Put16(d, ZZTInfoAt(d, s[2]) + 86, 9); }, "",
                   "Board 2's record ends inside stat 3 before its content does; what follows was not loaded."},
        Corruption{"HugeCodeLengthInTheMiddle", false,
                   [](auto& d, auto& s) { Put16(d, ZZTInfoAt(d, s[1]) + 88 + 33 + 23, 32767); }, "",
                   "Board 1's record ends inside the code of stat 1 before its content does"},
        Corruption{"NegativeCodeLengthInTheMiddle", false,
                   [](auto& d, auto& s) { Put16(d, ZZTInfoAt(d, s[1]) + 88 + 33 + 23, -1); }, "",
                   "Board 1 had 11 unused bytes after its content; they were dropped."},
        Corruption{"NegativeCodeLengthInTheMiddleSuper", true,
                   [](auto& d, auto& s) { Put16(d, SuperInfoAt(d, s[0]) + 30 + 25 + 23, -200); }, "",
                   "Board 0: stat 1 was bound to a stat number above 150"},
        Corruption{"NegativeSizeField", false, [](auto& d, auto& s) { Put16(d, s[1], -30000); }, "",
                   "Board 1's size field did not match its content"},
        Corruption{"SizeFieldPastTheEnd", true, [](auto& d, auto& s) { Put16(d, s[2], 32767); }, "",
                   "Board 2's size field did not match its content"},
        Corruption{"AllRunCountsZero", true,
                   [](auto& d, auto& s) {
                       // Clears the counts of the first hundred runs. They cover no tiles, so the
                       // reader keeps looking for more until the file ends.
                       for (size_t p = s[0] + 63; p < s[0] + 63 + 300; p += 3) d[p] = 0;
                   },
                   "Board 0 is cut short: the file ends inside its tiles.", ""},
        Corruption{"AllRunCountsHuge", false,
                   [](auto& d, auto& s) {
                       // The end is worked out again on each pass and moves closer as the counts
                       // grow. It stops after six runs, since 5 * 255 is 1275 but 6 * 255 is 1530,
                       // and the last run then reaches 30 tiles past the board.
                       for (size_t p = s[0] + 53; p < ZZTInfoAt(d, s[0]); p += 3) d[p] = 255;
                   },
                   "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Malformed, ScrambledBytesNeverBreakTheRules) {
    // Deterministic mutations of both kinds of sample: single bytes, words and spans.
    for (bool super : {false, true}) {
        clsZZTWorld source = Sample(super);
        const auto base = Encode(source);
        uint32_t seed = super ? 99u : 7u;
        // Steps the generator, then returns the new seed without its low 8 bits, which repeat
        // after short periods in a generator of this kind. The fixed seeds make a failing round
        // repeatable.
        auto next = [&] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
        for (int round = 0; round < 250; ++round) {
            auto bytes = base;
            const int edits = 1 + static_cast<int>(next() % 4);
            for (int e = 0; e < edits; ++e) {
                // Leaves the first 512 bytes alone and stays at least three bytes from the end, so
                // a word always fits. The size is read again for each edit because an earlier one
                // may have removed bytes.
                const size_t p = 1024 / 2 + next() % (bytes.size() - 1024 / 2 - 2);
                switch (next() % 3) {
                    case 0: bytes[p] = static_cast<uint8_t>(next()); break;
                    case 1: Put16(bytes, p, static_cast<int>(next() % 65536) - 32768); break;
                    // Removes 0 to 39 bytes, limited to the end of the data, so that everything
                    // behind them shifts against the size fields.
                    default: bytes.erase(bytes.begin() + static_cast<long>(p),
                                         bytes.begin() + static_cast<long>(std::min(bytes.size(), p + next() % 40)));
                }
            }
            ExpectSafeOutcome(bytes, (super ? "Super ZZT round " : "ZZT round ") + std::to_string(round));
            // A failed ASSERT inside the helper only leaves the helper, so the loop has to stop by
            // itself.
            if (HasFatalFailure()) return;
        }
    }
}
