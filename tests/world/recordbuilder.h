// Hand-made board records and world files for the file-format tests, and board comparison.
#pragma once
#include <unistd.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "world/zztboard.h"
#include "world/zztworld.h"

namespace kovtest {

using TileRun = std::array<uint8_t, 3>;  // count, element, colour

// A little-endian 16-bit field of a file in memory.
inline int I16At(const std::vector<uint8_t>& d, size_t p) { return static_cast<int16_t>(d[p] | (d[p + 1] << 8)); }
// Overwrites two bytes that must already exist, low byte first: 0x0134 is stored as 34 01 and -1
// as FF FF. The record builders use it to fill in a size known only at the end.
inline void Put16(std::vector<uint8_t>& d, size_t p, int v) {
    d[p] = static_cast<uint8_t>(v & 0xFF);
    d[p + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// The whole world file, as saving would write it.
inline std::vector<uint8_t> Encode(clsZZTWorld& w) {
    std::vector<uint8_t> out;
    std::string error;
    // A failure is recorded but does not stop the test, and the caller still gets whatever is in
    // out.
    EXPECT_TRUE(w.EncodeWorld(out, error)) << error;
    return out;
}

// Little-endian byte sequence built field by field.
struct Bytes {
    // Open to callers, which take the finished bytes from it or patch them with Put16.
    std::vector<uint8_t> v;
    // Keeps the low 8 bits. Like the other appenders it returns the object, so fields can be
    // chained in file order.
    Bytes& u8(int x) {
        v.push_back(static_cast<uint8_t>(x));
        return *this;
    }
    Bytes& i16(int x) {
        v.push_back(static_cast<uint8_t>(x & 0xFF));
        v.push_back(static_cast<uint8_t>((x >> 8) & 0xFF));
        return *this;
    }
    // Shifts an unsigned copy, so a negative value gives its two's complement bytes.
    Bytes& i32(int32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>((static_cast<uint32_t>(x) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& fill(size_t n, uint8_t b = 0) {
        v.insert(v.end(), n, b);
        return *this;
    }
    // Writes exactly width bytes: a shorter text is padded and a longer one cut. It writes no
    // length byte; the caller puts that in front.
    Bytes& text(const std::string& s, size_t width, uint8_t pad = 0) {
        for (size_t i = 0; i < width; ++i) v.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : pad);
        return *this;
    }
    Bytes& add(const std::vector<uint8_t>& more) {
        v.insert(v.end(), more.begin(), more.end());
        return *this;
    }
};

// The length field is given apart from the code, so a test can make the two disagree. With a
// length of 0 or less, AddStat writes no code even if some is given.
struct StatEntry {
    StatEntry(int x_, int y_, int length_ = 0, std::vector<uint8_t> code_ = {}, int underID_ = 0, int p3_ = 0)
        : x(static_cast<uint8_t>(x_)), y(static_cast<uint8_t>(y_)), length(static_cast<int16_t>(length_)),
          code(std::move(code_)), underID(static_cast<uint8_t>(underID_)), p3(static_cast<uint8_t>(p3_)) {}
    uint8_t x, y;
    int16_t length;
    std::vector<uint8_t> code;
    uint8_t underID;
    uint8_t p3;
};

// Runs of at most 255 covering `total` tiles of one element and colour.
inline std::vector<TileRun> FillRuns(int total, uint8_t element, uint8_t colour) {
    std::vector<TileRun> runs;
    // 1500 tiles become five runs of 255 and one of 225. A total of 0 or less gives no runs.
    for (; total > 0; total -= 255) runs.push_back({static_cast<uint8_t>(total > 255 ? 255 : total), element, colour});
    return runs;
}

// Two lists of runs, one after the other.
inline std::vector<TileRun> Cat(std::vector<TileRun> a, const std::vector<TileRun>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline void AddStat(Bytes& b, const StatEntry& s, bool super) {
    // The fixed part is 25 bytes with the length field below, and a ZZT stat has 8 filler bytes
    // more, 33 in all. Code follows directly after it.
    b.u8(s.x).u8(s.y).i16(0).i16(0).i16(1).u8(0).u8(0).u8(s.p3).i16(-1).i16(-1).u8(s.underID).u8(0).i32(0).i16(0);
    b.i16(s.length);
    if (!super) b.fill(8);
    if (s.length > 0) b.add(s.code);
}

// A ZZT board record; statCount defaults to the number of stats given minus one.
inline std::vector<uint8_t> ZZTRecord(const std::string& name, const std::vector<TileRun>& runs,
                                      const std::vector<StatEntry>& stats, int statCount = INT_MIN) {
    Bytes b;
    // The leading size is a placeholder until the whole record is built.
    b.i16(0).u8(static_cast<int>(name.size())).text(name, 50);
    for (const TileRun& r : runs) b.u8(r[0]).u8(r[1]).u8(r[2]);
    b.u8(255).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).fill(58).u8(1).u8(1).i16(0).fill(16);
    // INT_MIN marks a count that was not given, since 0 and -1 are real values: one stat gives 0
    // and an empty list gives -1. Passing a count lets a test contradict the list.
    b.i16(statCount == INT_MIN ? static_cast<int>(stats.size()) - 1 : statCount);
    for (const StatEntry& s : stats) AddStat(b, s, false);
    // The size leaves out its own two bytes.
    Put16(b.v, 0, static_cast<int>(b.v.size()) - 2);
    return b.v;
}

// Laid out like ZZTRecord, but with a name field of 60 bytes, a shorter block of board information
// and stats without the 8 filler bytes.
inline std::vector<uint8_t> SuperRecord(const std::string& name, const std::vector<TileRun>& runs,
                                        const std::vector<StatEntry>& stats, int statCount = INT_MIN) {
    Bytes b;
    b.i16(0).u8(static_cast<int>(name.size())).text(name, 60);
    for (const TileRun& r : runs) b.u8(r[0]).u8(r[1]).u8(r[2]);
    b.u8(255).u8(0).u8(0).u8(0).u8(0).u8(0).fill(22);
    b.i16(statCount == INT_MIN ? static_cast<int>(stats.size()) - 1 : statCount);
    for (const StatEntry& s : stats) AddStat(b, s, true);
    Put16(b.v, 0, static_cast<int>(b.v.size()) - 2);
    return b.v;
}

// A ZZT world file around the given board records.
inline std::vector<uint8_t> ZZTWorldFile(const std::vector<std::vector<uint8_t>>& boards, int lastBoard = INT_MIN) {
    Bytes b;
    b.i16(-1).i16(lastBoard == INT_MIN ? static_cast<int>(boards.size()) - 1 : lastBoard);
    // Fills the header up to 512 bytes after the two words already written, so the first board
    // starts at 512.
    b.fill(512 - 4);
    for (const auto& r : boards) b.add(r);
    return b.v;
}

// superRecord: compare only the information a Super ZZT record holds.
inline void ExpectSameBoard(const clsZZTBoard& a, const clsZZTBoard& b, const std::string& where = {},
                            bool superRecord = false) {
    SCOPED_TRACE(where);
    EXPECT_EQ(a.Width(), b.Width());
    EXPECT_EQ(a.Height(), b.Height());
    EXPECT_TRUE(a.Tiles() == b.Tiles());
    EXPECT_EQ(a.BoardName(), b.BoardName());
    if (superRecord) {
        const BoardInfo &x = a.Info(), &y = b.Info();
        EXPECT_EQ(x.Shots, y.Shots);
        EXPECT_EQ(x.BoardN, y.BoardN);
        EXPECT_EQ(x.BoardS, y.BoardS);
        EXPECT_EQ(x.BoardW, y.BoardW);
        EXPECT_EQ(x.BoardE, y.BoardE);
        EXPECT_EQ(x.Restart, y.Restart);
        EXPECT_EQ(x.Time, y.Time);
        EXPECT_EQ(x.StatCount, y.StatCount);
    } else {
        EXPECT_TRUE(a.Info() == b.Info());
    }
    // Fatal, but it leaves only this function; a caller comparing several boards goes on to the
    // next.
    ASSERT_EQ(a.HasStatList(), b.HasStatList());
    if (!a.HasStatList()) return;
    // Compares all 151 slots whatever the stat count says, and stops at the first difference to
    // keep the report short.
    for (int i = 0; i <= 150; ++i) {
        if (!(a.GetStat(i) == b.GetStat(i))) {
            ADD_FAILURE() << "stat " << i << " differs";
            return;
        }
    }
}

inline void ExpectSameWorld(const clsZZTWorld& a, const clsZZTWorld& b) {
    ASSERT_EQ(a.IsSuperZZT(), b.IsSuperZZT());
    // Must match before the loop, which uses this number for both worlds. It is the highest board
    // number, hence the <= below.
    ASSERT_EQ(a.BoardCount(), b.BoardCount());
    for (int i = 0; i <= a.BoardCount(); ++i) ExpectSameBoard(a.board(i), b.board(i), "board " + std::to_string(i));
}

inline void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& data) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Takes the bytes unformatted, so white space is kept. A file that cannot be opened gives an empty
// vector.
inline std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A fresh folder under the system temp folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // Null when no test is running, for which the fixed letters below stand in.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("kovio-") + (info ? info->test_suite_name() : "x") + "-" +
                           (info ? info->name() : "y") + "-" + std::to_string(getpid());  // one per process
        // Names of parameterised tests contain slashes, which would otherwise turn into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        // Other checkouts on the machine may run the same test at the same time.
        name += "-" + std::to_string(static_cast<long>(::getpid()));
        path = std::filesystem::temp_directory_path() / name;
        // The path depends only on the test and the process, and any earlier content is removed
        // here, so a test should hold one TempDir at a time.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // A destructor must not throw, so a failed removal is ignored.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace kovtest
