// The code library store: object libraries, music libraries turned into code, text files, the
// listings, and files that do not read as libraries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/clsZZTLibrary.h"
#include "sound/clsZZTSound.h"
#include "sound/musiclength.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder of the test's own, removed afterwards.
struct Folder {
    // The path is made of the suite name, the test name and the process id, so tests running at
    // the same time in separate processes do not share a folder.
    fs::path path;
    Folder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() / (std::string("kovlib-") + info->test_suite_name() + "-" + info->name() + "-" +
                                              std::to_string(getpid()));
        // Process ids are reused, so a folder left by an ended run may have the same name. It is
        // emptied here to keep old files out of the test.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() {
        // The overload with an error code reports a failed removal there instead of throwing,
        // which in a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, flushed and closed at the end of this statement, so the bytes
        // are in the file before the path is handed back. Binary mode keeps \r\n and lone \n as
        // the test wrote them.
        std::ofstream(path / name, std::ios::binary) << bytes;
        return (path / name).string();
    }
};

struct Entry {
    std::string name, code;
    // The defaulted comparison covers name and code, which lets whole vectors of entries be
    // compared with EXPECT_EQ; the << below makes a failure print readable pairs.
    bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Entry& e) { return o << "{" << e.name << " | " << e.code << "}"; }

// A listed item is the name, a NUL and the entry's number in decimal. The part after the NUL goes
// to EntryData to fetch the code, so this also checks that the numbers in a listing lead to the
// right entries.
std::vector<Entry> EntriesOf(const clsZZTLibrary& lib, const std::string& library) {
    std::vector<Entry> out;
    for (const std::string& item : lib.GetEntryList(library)) {
        const size_t nul = item.find('\0');
        // EXPECT is used because ASSERT returns without a value and so works only in void
        // functions.
        EXPECT_NE(nul, std::string::npos) << item;
        out.push_back({item.substr(0, nul), lib.EntryData(std::stoi(item.substr(nul + 1)))});
    }
    return out;
}

// Reads bytes as a library of the given kind into a fresh store.
std::vector<Entry> Read(const std::string& kind, const std::string& bytes, std::string* problem = nullptr) {
    // With a new store for each call, the numbers start afresh and no entry of an earlier read can
    // show up in the result.
    clsZZTLibrary lib;
    std::string p;
    lib.ReadLibrary("lib", kind, bytes, p);
    if (problem) *problem = p;
    return EntriesOf(lib, "lib");
}

}  // namespace

// The first line and the lines with * after it are the header. Each object is then a name line, a
// count line and that many lines of code. In "2,ignored rest" only the part before the comma
// counts. The blank line before "1" is an empty name, which gives "Untitled Object 1" for this
// second object.
TEST(ObjectLibrary, ReadsNamesCountsAndCodeAfterTheHeader) {
    const std::string zzl =
        "ZZL object library\r\n"
        "*by someone\r\n"
        "*second comment\r\n"
        "Door\r\n"
        "2,ignored rest\r\n"
        "@door\r\n"
        "#end\r\n"
        "\r\n"
        "1\r\n"
        "#cycle 3\r\n"
        "Gate\r\n"
        "3\r\n"
        "@gate\r\n"
        "\xB0\xB1\xB2 art \x01\r\n"
        "#end";  // the last object ends with the file, without a line end
    std::string problem;
    const std::vector<Entry> got = Read("ZZL", zzl, &problem);
    // Code comes back with \r\n after its last line too, even where the file has none, and bytes
    // outside ASCII pass through unchanged.
    const std::vector<Entry> want = {
        {"Door", "@door\r\n#end\r\n"},
        {"Untitled Object 1", "#cycle 3\r\n"},
        {"Gate", "@gate\r\n\xB0\xB1\xB2 art \x01\r\n#end\r\n"},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(problem, "");
}

// A wrong count moves the point where the next name is read. With "lots" read as 0, A takes no
// code and the line after it, B, is the next name. With a count of 3, the lines x, blank and y all
// belong to A, so the blank one must not be dropped, whether lines end in LF or CR.
TEST(ObjectLibrary, EdgeCasesOfTheFormat) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Entry> want;
        bool problem;
    };
    const std::vector<Case> cases = {
        {"first object without a name keeps an empty one", "h\n\n1\nA\nB\n1\nC\n", {{"", "A\r\n"}, {"B", "C\r\n"}},
         false},
        {"a count of 0 takes no code", "h\nA\n0\nB\n1\nx\n", {{"A", ""}, {"B", "x\r\n"}}, false},
        {"a negative count takes every remaining line", "h\nA\n-1\nx\ny\nz\n", {{"A", "x\r\ny\r\nz\r\n"}}, false},
        {"blank lines inside code count as lines in LF files", "h\nA\n3\nx\n\ny\nB\n0\n",
         {{"A", "x\r\n\r\ny\r\n"}, {"B", ""}}, false},
        {"blank lines inside code count as lines in CR files", "h\rA\r3\rx\r\ry\r", {{"A", "x\r\n\r\ny\r\n"}}, false},
        {"a blank line at the end is no object", "h\r\nA\r\n1\r\nx\r\n\r\n", {{"A", "x\r\n"}}, false},
        {"a count without a comma", "h\nA\n2\nx\ny\n", {{"A", "x\r\ny\r\n"}}, false},
        {"a count line that is no number reads as 0 and is reported", "h\nA\nlots\nB\n1\nx\n",
         {{"A", ""}, {"B", "x\r\n"}}, true},
        {"code cut short by the end of the file is kept and reported", "h\nA\n5\nx\ny\n", {{"A", "x\r\ny\r\n"}},
         true},
        {"a name line at the very end", "h\nA\n1\nx\nB", {{"A", "x\r\n"}, {"B", ""}}, true},
        {"only a header holds no objects", "header only\r\n", {}, true},
        {"an empty file", "", {}, true},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(Read("ZZL", c.bytes, &problem), c.want) << c.what;
        // Only the presence of a report is checked, not its words. Entries may come back together
        // with a report: a count of 5 with two lines left keeps those two.
        EXPECT_EQ(!problem.empty(), c.problem) << c.what << ": " << problem;
    }
}

// Names run from o0, so o1000 as the last one means that 1001 objects were kept and the four after
// it, o1001 to o1004, were left out.
TEST(ObjectLibrary, StopsAfterTheMostObjectsOneFileMayGive) {
    std::string zzl = "h\n";
    for (int i = 0; i < 1005; ++i) zzl += "o" + std::to_string(i) + "\n1\n#end\n";
    std::string problem;
    const std::vector<Entry> got = Read("ZZL", zzl, &problem);
    // An assertion, since back() on an empty vector is undefined.
    ASSERT_EQ(got.size(), clsZZTLibrary::MaxEntriesPerFile);
    EXPECT_EQ(got.back().name, "o1000");
    EXPECT_NE(problem.find("1001"), std::string::npos) << problem;
}

// Lengths in timer ticks as the player counts them: dots and triplets drop the remainder, a
// 0-tick length is held 256 ticks.
const std::vector<std::pair<std::string, double>> kLineLengths = {
    {"cdefgab", 7}, {"3cde", 3 * 256}, {"i3cdef", 4}, {"q.c", 12}, {"qc.c", 20}, {"wc", 32}, {"hx", 16},
    {"s0123456789", 6 + 6 * 256},  // 3 is the triplet sign: the drums after it are held 256 ticks
    {"c#d!e", 3}, {"++--c", 1}, {"", 0}, {"TCSDIE", 7}, {"ZQ;", 0},
    {"q..c", 18}, {"q...c", 27}, {"w...c.c", 108 + 162}, {"q..cqc", 26}, {"t.c", 1}, {"s.c", 3},
    {"q3ccc", 6}, {"q3c3c", 2 + 256}, {"h3.c", 7}, {"h.3c", 8}, {"t3c", 256},
};

// Without a length letter a note lasts 1 tick; t, s, i, q, h and w give 1, 2, 4, 8, 16 and 32. A
// dot makes it half as long again and 3 divides it by three, in the order written: "h3.c" is 16/3
// = 5, then 7, but "h.3c" is 24/3 = 8. Changes last until the next letter, so "q3c3c" plays 2
// ticks, then 2/3 = 0, held for 256.
TEST(MusicLibrary, MusicLengthOfALine) {
    for (const auto& [line, ticks] : kLineLengths) EXPECT_DOUBLE_EQ(clsZZTLibrary::MusicLength(line), ticks) << line;
}

// A stand-alone output that drops tones and stops, so the player can run through a line for its
// timing alone.
class SilentOutput : public SoundOutput {
public:
    void Tone(MusicTime, int) override {}
    void StopSound() override {}
};

// The library pads a song by what the player takes to play it.
TEST(MusicLibrary, MusicLengthIsWhatThePlayerTakes) {
    std::vector<std::string> lines;
    for (const auto& [line, ticks] : kLineLengths) lines.push_back(line);
    // Eight dots in a row go further than the rows of the table, so truncation at many successive
    // steps is compared as well.
    lines.push_back("w........c");
    for (const std::string& line : lines) {
        clsZZTSound player(std::make_unique<SilentOutput>());
        // A new player per line keeps lengths and times of the line before out of the result. It
        // is run until it no longer plays; SoundEnd then divided by the length of a tick gives the
        // count to compare.
        player.AddToBuffer(line);
        while (player.Playing()) player.RunCycle();
        EXPECT_DOUBLE_EQ(clsZZTLibrary::MusicLength(line), static_cast<double>(player.SoundEnd() / musictime::kTick))
            << line;
    }
}

TEST(MusicLibrary, DotsStopAtThePlayersLongestLength) {
    // Growing by half 60 times takes 32 ticks past 10^12, more than 32 bits hold, and 2000 times
    // is past the range of a double. Both must end at the same longest length.
    for (const int dots : {60, 2000})
        EXPECT_DOUBLE_EQ(clsZZTLibrary::MusicLength("w" + std::string(static_cast<size_t>(dots), '.') + "c"),
                         static_cast<double>(musiclength::kLongest))
            << dots;
}

// A song whose code would outgrow what one stat can hold stops before the line that does not fit
// (with its waits), and the reader says where; the songs after it read as usual.
TEST(MusicLibrary, ASongIsCutBeforeTheLineThatWouldOutgrowAStat) {
    std::string zzm = "; $SONG 1\r\nw...c\r\n";
    for (int i = 0; i < 2000; ++i) zzm += "wc\r\n";
    zzm += "; $SONG ENDS\r\n; $SONG 2\r\nc\r\n; $SONG ENDS\r\n";
    std::string problem;
    const std::vector<Entry> got = Read("ZZM", zzm, &problem);
    ASSERT_EQ(got.size(), 2u);
    const std::string& code = got[0].code;
    EXPECT_LE(code.size(), clsZZTLibrary::MaxSongCodeLength);
    // The lower bound shows that the song was filled up nearly to the limit and not cut much
    // earlier; 100 bytes leave room for a line of 44 that did not fit.
    EXPECT_GT(code.size(), clsZZTLibrary::MaxSongCodeLength - 100);
    // Whole lines, each #play followed by its waits.
    EXPECT_TRUE(code.ends_with("#play wc\r\n/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i\r\n")) << code.substr(code.size() - 80);
    size_t plays = 0;
    for (size_t at = code.find("#play"); at != std::string::npos; at = code.find("#play", at + 1)) ++plays;
    EXPECT_EQ(problem, "Song 1 would need more code than one object can hold (" +
                           std::to_string(clsZZTLibrary::MaxSongCodeLength) + " bytes); it was cut short before line " +
                           std::to_string(plays + 2) + " of the file.");
    // The second song is complete, so the cut ended only the first one and its remaining lines
    // were passed over up to their end marker.
    EXPECT_EQ(got[1].code, "#cycle 1\r\n#play c\r\n");
}

// The 111-byte file that once ran out of memory reads at once: its one dotted note alone would need
// more waits than an object holds.
TEST(MusicLibrary, ManyDotsInAShortFileReadQuickly) {
    const std::string zzm = "; $SONG TITLE 1 Dots\r\n; $SONG 1\r\nw" + std::string(60, '.') + "c\r\n; $SONG ENDS\r\n";
    std::string problem;
    const std::vector<Entry> got = Read("ZZM", zzm, &problem);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, "#cycle 1\r\n");
    EXPECT_EQ(problem, "Song 1 would need more code than one object can hold (" +
                           std::to_string(clsZZTLibrary::MaxSongCodeLength) +
                           " bytes); it was cut short before line 3 of the file.");
}

// A note of a few dots: waits of its length as the player plays it.
TEST(MusicLibrary, ADottedNoteWaitsItsTruncatedLength) {
    // One /i waits 2 ticks, so 162 ticks need 81 of them. A row holds at most 21, which gives
    // three full rows and one of 18.
    const std::string zzm = "; $SONG 1\r\nw....c\r\n; $SONG ENDS\r\n";  // 32, 48, 72, 108, 162 ticks
    std::string problem;
    const std::vector<Entry> got = Read("ZZM", zzm, &problem);
    ASSERT_EQ(got.size(), 1u);
    const std::string idle21 = "/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i\r\n";
    EXPECT_EQ(got[0].code, "#cycle 1\r\n#play w....c\r\n" + idle21 + idle21 + idle21 + "/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i\r\n");
    EXPECT_EQ(problem, "");
}

// The second song has 100 notes of 1 tick, so 50 waits: two rows of 21 and one of 8. Blanks around
// a line are trimmed before it goes into #play, and text between an end marker and the next song
// is skipped. The first song is named by its title line; the second has none and is named after
// its number as written, semicolon included.
TEST(MusicLibrary, SongsBecomeCodeThatPlaysAndWaits) {
    const std::string zzm =
        "; a comment before any song\r\n"
        "; $SONG TITLE 1 First tune\r\n"
        "; $SONG 1\r\n"
        "  cdefgab  \r\n"         // 7 units: three /i, one unit carried
        "c\r\n"                   // 1 + 1 carried: one /i
        "; $SONG ENDS\r\n"
        "outside any song\r\n"
        "; $song 2;\r\n"          // ends in ';': read in capitals
        "t" + std::string(100, 'c') + "\r\n"
        "; $SONG ENDS\r\n";
    std::string problem;
    const std::vector<Entry> got = Read("ZZM", zzm, &problem);
    const std::string idle21 = "/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i/i\r\n";
    const std::vector<Entry> want = {
        {"First tune", "#cycle 1\r\n#play cdefgab\r\n/i/i/i\r\n#play c\r\n/i\r\n"},
        {"Untitled song 2;", "#cycle 1\r\n#play t" + std::string(100, 'c') + "\r\n" + idle21 + idle21 +
                                 "/i/i/i/i/i/i/i/i\r\n"},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(problem, "");
}

TEST(MusicLibrary, MissingAndOddSongs) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Entry> want;
        bool problem;
    };
    // A song's number is its place in the list, so song 2 alone leaves an empty entry for song 1.
    // Code is kept only once the end marker is reached, which is why a song without one has a name
    // but no code. "#x" lasts 0 ticks and so gets a #play line with no waits after it.
    const std::vector<Case> cases = {
        {"a song 2 without a song 1 gives an empty first entry",
         "; $SONG 2\n#x\n; $SONG ENDS\n", {{"", ""}, {"Untitled song 2", "#cycle 1\r\n#play #x\r\n"}}, false},
        {"a title without a space keeps the untitled name", "; $SONG TITLE 1\n; $SONG 1\nc\n; $SONG ENDS\n",
         {{"Untitled song 1", "#cycle 1\r\n#play c\r\n"}}, false},
        {"a song without an end keeps no code and is reported", "; $SONG 1\nc\n", {{"Untitled song 1", ""}}, true},
        {"an end without a song is reported", "; $SONG ENDS\n; $SONG 1\nc\n; $SONG ENDS\n",
         {{"Untitled song 1", "#cycle 1\r\n#play c\r\n"}}, true},
        {"song numbers outside 1 to 1001 are left out", "; $SONG 5000\nc\n; $SONG ENDS\n; $SONG 0\n", {}, true},
        {"no songs at all", "just text\n", {}, true},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(Read("ZZM", c.bytes, &problem), c.want) << c.what;
        EXPECT_EQ(!problem.empty(), c.problem) << c.what << ": " << problem;
    }
}

// OpenLibrary returns the name under which the listing is then asked for, here the file name
// without its folder. A file without an extension is read as text. The last line gets a line end
// if it lacks one, but not a second one if it has it.
TEST(Library, TextFilesAreOneEntryNamedAfterTheFile) {
    Folder dir;
    clsZZTLibrary lib;
    EXPECT_EQ(lib.OpenLibrary(dir.Write("notes.txt", "A\r\nB")), "notes.txt");
    EXPECT_EQ(lib.OpenLibrary(dir.Write("readme", "x\n\ny\n")), "readme");
    EXPECT_EQ(EntriesOf(lib, "notes.txt"), (std::vector<Entry>{{"notes.txt", "A\r\nB\r\n"}}));
    EXPECT_EQ(EntriesOf(lib, "readme"), (std::vector<Entry>{{"readme", "x\r\n\r\ny\r\n"}}));
}

TEST(Library, ListsLibrariesOncePerLoadAndEntriesIgnoringCase) {
    Folder dir;
    clsZZTLibrary lib;
    // This file gives two entries per load and t.txt gives one. Numbers run on across loads from
    // 1: A and B are 1 and 2, then 3 and 4, the text is 5, and the last load gives 6 and 7.
    const std::string a = dir.Write("Objects.ZZL", "h\nA\n1\n#end\nB\n0\n");
    const std::string t = dir.Write("t.txt", "x\n");
    EXPECT_EQ(lib.OpenLibrary(a), "Objects.ZZL");
    EXPECT_EQ(lib.OpenLibrary(a), "Objects.ZZL");
    EXPECT_EQ(lib.OpenLibrary(t), "t.txt");
    EXPECT_EQ(lib.OpenLibrary(a), "Objects.ZZL");
    // Loading the same library twice in a row lists its name once; after another library came
    // between, it is listed again.
    EXPECT_EQ(lib.GetLibList(), (std::vector<std::string>{"Objects.ZZL", "t.txt", "Objects.ZZL"}));
    const std::vector<std::string> items = lib.GetEntryList("objects.zzl");
    // Six items are the two entries of three loads. Entries of the same library name are gathered
    // over the whole store, so number 5, the text, is missing from the list.
    ASSERT_EQ(items.size(), 6u);
    // The literal is split so that the digit is not read as part of the octal escape \0, and the
    // length 3 is given because the string would otherwise end at the NUL.
    EXPECT_EQ(items[0], std::string("A\0" "1", 3));
    EXPECT_EQ(items[2], std::string("A\0" "3", 3));
    EXPECT_EQ(items[5], std::string("B\0" "7", 3));
    EXPECT_EQ(lib.EntryData(5), "x\r\n");
    // Numbers below the first entry or past the last give an empty string.
    EXPECT_EQ(lib.EntryData(0), "");
    EXPECT_EQ(lib.EntryData(99), "");
}

TEST(Library, PathsNamesAndKinds) {
    const struct {
        const char* path;
        const char* name;
        const char* kind;
    } cases[] = {
        {"C:\\games\\zzt\\Music.zzm", "Music.zzm", "ZZM"}, {"/home/u/lib.ZzL", "lib.ZzL", "ZZL"},
        {"plain", "plain", "TXT"}, {"dir.v2/notes", "notes", "TXT"}, {"a.b.txt", "a.b.txt", "TXT"},
        {"pic.bmp", "pic.bmp", "BMP"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clsZZTLibrary::FileNameOf(c.path), c.name) << c.path;
        EXPECT_EQ(clsZZTLibrary::KindOf(clsZZTLibrary::FileNameOf(c.path)), c.kind) << c.path;
    }
}

// A path that cannot be read as a file gives an empty name, whereas a file of an unsupported kind
// gives its name and adds no entries. Callers therefore cannot take a returned name as a sign that
// something was added.
TEST(Library, FilesThatAreNoLibrariesAddNothingAndNeverCrash) {
    Folder dir;
    clsZZTLibrary lib;
    std::string problem;
    EXPECT_EQ(lib.OpenLibrary((dir.path / "absent.zzl").string(), problem), "");
    EXPECT_EQ(lib.OpenLibrary(dir.path.string(), problem), "");  // a folder
    EXPECT_EQ(lib.OpenLibrary(dir.Write("picture.bmp", "BM\x01\x02"), problem), "picture.bmp");
    EXPECT_EQ(lib.EntryCount(), 0);

    // Random bytes named as a library: read as far as they go, with a report.
    std::string noise;
    // A fixed start value gives the same bytes in each run, so a failure can be repeated. The
    // multiplication wraps at 32 bits, and the top byte is used because the low bits of such a
    // generator repeat after short periods.
    uint32_t x = 12345;
    for (int i = 0; i < 5000; ++i) {
        x = x * 1103515245u + 12345u;
        noise.push_back(static_cast<char>(x >> 24));
    }
    for (const char* name : {"noise.zzl", "noise.zzm"}) {
        EXPECT_EQ(lib.OpenLibrary(dir.Write(name, noise), problem), name);
        EXPECT_FALSE(problem.empty()) << name;
    }

    // A file far too large to be a library is refused whole, with its size and the limit.
    const std::string big = (dir.path / "big.txt").string();
    {
        std::ofstream out(big, std::ios::binary);
        // Seeking past the end and writing one byte makes a file of the limit + 10 + 1 bytes
        // without writing the rest out, which is the limit + 11 looked for in the report. The
        // inner block closes the stream before the file is opened for reading.
        out.seekp(static_cast<std::streamoff>(clsZZTLibrary::MaxFileSize) + 10);
        out.put('x');
    }
    // The random files may have added entries, so the count is compared with its value here and
    // not with 0.
    const int before = lib.EntryCount();
    EXPECT_EQ(lib.OpenLibrary(big, problem), "big.txt");
    EXPECT_EQ(lib.EntryCount(), before);
    EXPECT_NE(problem.find(std::to_string(clsZZTLibrary::MaxFileSize + 11)), std::string::npos) << problem;
    EXPECT_NE(problem.find(std::to_string(clsZZTLibrary::MaxFileSize)), std::string::npos) << problem;
}
