// Worlds made by the games' authors and players: each loads, saves and loads again unchanged, and
// every board whose runs this writer reproduces is written back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "recordbuilder.h"
#include "support/paths.h"
#include "world/zztworld.h"

using namespace kovtest;
namespace fs = std::filesystem;

namespace {

// Where one record's parts lie, found by walking its content (not trusting its size field).
struct RecordSpan {
    size_t start = 0;    // the size field
    size_t runsAt = 0;   // first run
    size_t infoAt = 0;   // board information
    size_t end = 0;      // just past the content
};

RecordSpan Walk(const std::vector<uint8_t>& d, size_t start, bool super) {
    RecordSpan r;
    r.start = start;
    r.runsAt = start + (super ? 63 : 53);
    size_t p = r.runsAt;
    int covered = 0;
    const int total = super ? 7680 : 1500;
    while (covered < total) {
        covered += d.at(p) == 0 ? (super ? 0 : 256) : d.at(p);
        p += 3;
    }
    r.infoAt = p;
    p += super ? 30 : 88;
    const int count = I16At(d, p - 2);
    for (int i = 0; i <= count && count <= 150; ++i) {
        const int len = I16At(d, p + 23);
        p += super ? 25 : 33;
        if (len > 0) p += static_cast<size_t>(len);
    }
    r.end = p;
    return r;
}

std::vector<uint8_t> Slice(const std::vector<uint8_t>& d, size_t from, size_t to) {
    return std::vector<uint8_t>(d.begin() + static_cast<long>(from), d.begin() + static_cast<long>(to));
}

}  // namespace

TEST(RealWorlds, LoadSaveLoadKeepsEverythingAndWritesRecordsBackByteForByte) {
    KOV_REQUIRE_WORLDS();
    TempDir dir;
    int compared = 0, total = 0;
    const auto files = RealWorlds();
    ASSERT_FALSE(files.empty()) << "no world files in " << WorldsDir();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        clsZZTWorld w;
        std::string error, warning;
        ASSERT_TRUE(w.LoadWorld(file.string(), error, warning)) << error;
        const fs::path copy = dir.path / file.filename();
        ASSERT_TRUE(w.SaveWorld(copy.string(), false, error)) << error;

        clsZZTWorld again;
        std::string warning2;
        ASSERT_TRUE(again.LoadWorld(copy.string(), error, warning2)) << error;
        EXPECT_EQ(warning2, "") << "a saved world needs no repair";
        ExpectSameWorld(again, w);
        EXPECT_TRUE(again.Info() == w.Info());
        std::array<std::string, 16> f1, f2;
        int16_t s1, s2, t1, t2;
        uint8_t l1, l2;
        w.GetWorldInfo2(s1, f1, t1, l1);
        again.GetWorldInfo2(s2, f2, t2, l2);
        EXPECT_EQ(f1, f2);

        // Record by record against the original.
        const auto original = ReadFile(file);
        const auto saved = ReadFile(copy);
        const bool super = w.IsSuperZZT();
        size_t o = super ? 1024 : 512, s = o;
        int fileCompared = 0;
        for (int b = 0; b <= w.BoardCount(); ++b) {
            const RecordSpan a = Walk(original, o, super);
            const RecordSpan c = Walk(saved, s, super);
            ++total;
            if (Slice(original, a.runsAt, a.infoAt) == Slice(saved, c.runsAt, c.infoAt)) {
                ++compared;
                ++fileCompared;
                EXPECT_EQ(Slice(original, a.start + 2, a.end), Slice(saved, c.start + 2, c.end)) << "board " << b;
            }
            EXPECT_EQ(I16At(saved, s), static_cast<int>(c.end - c.start - 2)) << "board " << b;
            // Follow the original as the loader does: its size field where that is right.
            const size_t bySize = o + 2 + static_cast<size_t>(std::max(I16At(original, o), 0));
            o = bySize >= a.end && bySize <= original.size() ? bySize : a.end;
            s = c.end;
        }
        EXPECT_EQ(s, saved.size());
        if (warning.empty() && fileCompared == w.BoardCount() + 1) {
            EXPECT_TRUE(Slice(original, super ? 1024 : 512, original.size()) ==
                        Slice(saved, super ? 1024 : 512, saved.size()))
                << "every board matched, so the files must match from the first board on";
        }
    }
    std::cout << "[ boards compared byte for byte: " << compared << " of " << total << " ]\n";
    EXPECT_GE(compared * 10, total * 9) << "most boards' runs should be reproduced";
}

TEST(RealWorlds, ZeroSizeFieldsAreReadByContentAndSavedMended) {
    KOV_REQUIRE_WORLDS();
    const fs::path file = WorldsDir() / "dreamzzt_town_a40ba09.zzt";
    if (!fs::exists(file)) GTEST_SKIP() << file << " is absent";
    clsZZTWorld w;
    std::string error, warning;
    ASSERT_TRUE(w.LoadWorld(file.string(), error, warning)) << error;
    EXPECT_EQ(w.BoardCount(), 33);
    EXPECT_NE(warning.find("did not match their content; boards were read by their content."), std::string::npos)
        << warning;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(w.EncodeWorld(bytes, error)) << error;
    // Apart from the size fields the saved boards are the original bytes.
    const auto original = ReadFile(file);
    ASSERT_EQ(bytes.size(), original.size());
    size_t p = 512;
    for (int b = 0; b <= 33; ++b) {
        const int size = I16At(bytes, p);
        EXPECT_EQ(I16At(original, p), 0);
        EXPECT_TRUE(Slice(bytes, p + 2, p + 2 + static_cast<size_t>(size)) ==
                    Slice(original, p + 2, p + 2 + static_cast<size_t>(size)))
            << "board " << b;
        p += 2 + static_cast<size_t>(size);
    }
}

// Every board of the real worlds, exported as a board file, loads again into a world of its own
// kind and is refused by a world of the other kind rather than read as garbage.
TEST(RealWorlds, BoardFilesLoadOnlyIntoTheirOwnKind) {
    KOV_REQUIRE_WORLDS();
    TempDir dir;
    const fs::path brd = dir.path / "board.brd";
    for (const fs::path& file : RealWorlds()) {
        SCOPED_TRACE(file.filename().string());
        clsZZTWorld w;
        std::string error, warning;
        ASSERT_TRUE(w.LoadWorld(file.string(), error, warning)) << error;
        const bool super = w.IsSuperZZT();
        clsZZTWorld same, other;
        same.NewWorld(super);
        other.NewWorld(!super);
        for (int b = 0; b <= w.BoardCount(); ++b) {
            ASSERT_TRUE(w.SaveBoard(b, brd.string(), error)) << "board " << b << ": " << error;
            EXPECT_TRUE(same.LoadBoard(1, brd.string(), error, warning)) << "board " << b << ": " << error;
            EXPECT_EQ(same.BoardName(1), w.BoardName(b)) << "board " << b;
            EXPECT_FALSE(other.LoadBoard(1, brd.string(), error, warning)) << "board " << b << " read as the other kind";
        }
    }
}
