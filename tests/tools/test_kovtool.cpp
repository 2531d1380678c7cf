// kovtool run as a program: its output, its errors and exit codes, resave against the editor's own
// save, and music rendered to WAVE files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/checkfixture.h"
#include "support/fifo.h"
#include "support/paths.h"
#include "world/zztworld.h"

namespace fs = std::filesystem;

namespace {

// Tests that start the built kovtool through the shell and compare its exit code, standard output
// and standard error with expected text. The fixture gives a test a fresh scratch folder; worlds
// and boards to be read are mostly built in memory with clsZZTWorld, saved there and then named on
// the command line. Run overwrites the same two capture files on each call, so what a test needs
// from a call must be in its Result before the next. Small readers for WAVE files and for the
// dynamic section of a program judge what text output cannot show. Tests over real worlds skip
// when their folder is absent.
struct Result {
    int code = -1;
    std::string out, err;
};

// Reads in binary mode, so line ends arrive as written. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes one shell word in single quotes, so spaces, newlines, # and $ in an argument reach the
// program unchanged. A single quote closes the word, adds an escaped quote and opens it again:
// it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class KovTool : public ::testing::Test {
protected:
    fs::path dir;
    // The program that Run starts. Not constant, because one test points it at a copy in another
    // folder.
    fs::path tool;

    // A fatal assertion here keeps the test body from running, but GoogleTest still calls
    // TearDown, where dir can then be empty.
    void SetUp() override {
        const char* bin = std::getenv("KOV_BINARY_DIR");
        ASSERT_NE(bin, nullptr) << "KOV_BINARY_DIR is not set; run through ctest";
        tool = fs::path(bin) / "tools" / "kovtool";
        ASSERT_TRUE(fs::exists(tool)) << tool;
        // The process number keeps apart other checkouts running the same test at the same time.
        dir = fs::temp_directory_path() /
              (std::string("kovtool-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               std::to_string(static_cast<long>(::getpid())));
        // Process numbers are used again in time, so a run that was killed may have left a folder
        // of this name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed cleanup does not fail the
        // test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Builds one command line, waits for it to end and then reads both captures. Every argument is
    // quoted by itself, so an empty string still counts as an argument, as the empty music text
    // needs.
    Result Run(const std::vector<std::string>& args) {
        std::string cmd = Quote(tool.string());
        for (const auto& a : args) cmd += " " + Quote(a);
        // The redirection signs stay outside the quotes, or the shell would hand them to the
        // program as text.
        cmd += " >" + Quote((dir / "out.txt").string()) + " 2>" + Quote((dir / "err.txt").string());
        const int status = std::system(cmd.c_str());
        Result r;
        // std::system returns a wait status, not the exit code, so it must be unpacked. The -1
        // stands for a shell that did not exit normally; a signal that ended only the tool may
        // instead show as 128 plus its number.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(dir / "out.txt");
        r.err = Slurp(dir / "err.txt");
        return r;
    }

    // Only joins names. Some error cases rely on this to name folders that do not exist.
    std::string Path(const std::string& name) const { return (dir / name).string(); }
};

// The conversion to unsigned turns bytes above 127 into 128 to 255, which Le and the size field
// arithmetic need.
std::vector<uint8_t> Bytes(const fs::path& p) {
    const std::string s = Slurp(p);
    return std::vector<uint8_t>(s.begin(), s.end());
}

}  // namespace

TEST_F(KovTool, InfoDescribesWorldsAndBoards) {
    clsZZTWorld w;
    w.CreateNewBoard();
    w.SetBoardName(2, "Cellar");
    w.SetBoardInfo(1, 255, 0, 0, 2, 0, 0, 2, 0);  // north and east to board 2
    // This one stat makes the last line say 1 where board 1, which gets none, says 0.
    w.CreateStat(2, 3, 3);
    w.SetStartBoard(1);
    std::string error;
    // The mixed letter case of this extension and the next also checks that info accepts .ZZT and
    // .Brd.
    ASSERT_TRUE(w.SaveWorld(Path("Caves.ZZT"), false, error)) << error;
    ASSERT_TRUE(w.SaveBoard(2, Path("cellar.Brd"), error)) << error;

    Result r = Run({"info", Path("Caves.ZZT")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::istringstream lines(r.out);
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);
    // Four lines on the world and one for each of boards 0 to 2. The assertion is fatal because
    // the indexes below would otherwise run past the end.
    ASSERT_EQ(got.size(), 7u) << r.out;
    EXPECT_EQ(got[0], "kind: ZZT world");
    EXPECT_EQ(got[1], "name: Caves");
    EXPECT_EQ(got[2], "start board: 1");
    EXPECT_EQ(got[3], "boards: 3");
    EXPECT_EQ(got[4].substr(0, 17), "  0  Title Screen");
    // North is the first of the four exits and east the last, hence 2 0 0 2 for the links set
    // above.
    EXPECT_NE(got[5].find("stats   0  exits 2 0 0 2"), std::string::npos) << got[5];
    EXPECT_EQ(got[6].substr(0, 11), "  2  Cellar");
    EXPECT_NE(got[6].find("stats   1  exits 0 0 0 0"), std::string::npos) << got[6];

    r = Run({"info", Path("cellar.Brd")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 19), "kind: ZZT board\n  0");
    EXPECT_NE(r.out.find("Cellar"), std::string::npos);

    clsZZTWorld s;
    s.NewWorld(true);
    ASSERT_TRUE(s.SaveWorld(Path("big.szt"), false, error)) << error;
    ASSERT_TRUE(s.SaveBoard(1, Path("big.brd"), error)) << error;
    r = Run({"info", Path("big.szt")});
    EXPECT_EQ(r.out.substr(0, 22), "kind: Super ZZT world\n");
    // Both kinds of board file share the .brd extension, so the option tells the tool which one to
    // expect.
    r = Run({"info", Path("big.brd"), "--szt"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 22), "kind: Super ZZT board\n");
}

TEST_F(KovTool, ErrorsAreOneLineWithExitCodeOne) {
    // Not empty, but its first word is 0, so it gets past the empty-file message and reaches the
    // one about the type word.
    std::ofstream(Path("typeless.zzt"), std::ios::binary) << std::string(600, '\0');
    // The temporary stream creates the file and closes it at the end of the statement, leaving it
    // with zero bytes.
    std::ofstream(Path("empty.szt"), std::ios::binary);
    clsZZTWorld w;
    std::string error;
    ASSERT_TRUE(w.SaveWorld(Path("ok.zzt"), false, error)) << error;
    // An existing target for a resave whose source is missing; its four bytes must still be there
    // at the end.
    std::ofstream(Path("keep.zzt"), std::ios::binary) << "keep";
    kovtest::Fifo pipe(Path("pipe.zzt"));

    // Each row holds the whole of standard error with its line end, so a second line or a missing
    // newline fails too.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"info", Path("missing.zzt")},
         "kovtool: " + Path("missing.zzt") + ": The file could not be opened (No such file or directory).\n"},
        {{"info", Path("typeless.zzt")},
         "kovtool: " + Path("typeless.zzt") + ": This is not a ZZT or Super ZZT world: its type word is 0.\n"},
        {{"info", Path("empty.szt")}, "kovtool: " + Path("empty.szt") + ": The file is empty.\n"},
        // A named pipe is neither read (which would wait for a writer) nor replaced.
        {{"info", Path("pipe.zzt")}, "kovtool: " + Path("pipe.zzt") + ": This is a named pipe (FIFO), not a file.\n"},
        {{"resave", Path("ok.zzt"), Path("pipe.zzt")},
         "kovtool: " + Path("pipe.zzt") + ": " + Path("pipe.zzt") +
             " is a named pipe (FIFO), not a file. Nothing on disk was changed.\n"},
        {{"info", Path("notes.txt")},
         "kovtool: " + Path("notes.txt") + ": unknown file type; expected .zzt, .sav, .szt or .brd\n"},
        {{"resave", Path("ok.zzt"), Path("no/such/dir/out.zzt")},
         "kovtool: " + Path("no/such/dir/out.zzt") +
             ": The folder " + Path("no") + " does not exist. Nothing on disk was changed.\n"},
        // The system resolves x/.. only through x, so a missing x is the folder to name.
        {{"resave", Path("ok.zzt"), Path("x/../out.zzt")},
         "kovtool: " + Path("x/../out.zzt") + ": The folder " + Path("x") +
             " does not exist. Nothing on disk was changed.\n"},
        {{"resave", Path("ok.zzt"), Path("out.brd")},
         "kovtool: " + Path("out.brd") + ": a world must be saved as a .zzt, .sav or .szt file\n"},
        {{"resave", Path("missing.zzt"), Path("keep.zzt")},
         "kovtool: " + Path("missing.zzt") + ": The file could not be opened (No such file or directory).\n"},
        {{"render", Path("typeless.zzt"), "0", Path("out.png")},
         "kovtool render: " + Path("typeless.zzt") + ": This is not a ZZT or Super ZZT world: its type word is 0.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        Result r = Run(c.args);
        // Tested before the comparisons, so that the render row is passed over and does not fail
        // on its different message.
        if (r.err == "kovtool: render needs kovtool-qt, which is not installed\n") continue;  // built without Qt
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Slurp(Path("keep.zzt")), "keep");
}

// None of the named files is created here. A missing file gives exit code 1 from info and resave,
// so the 2 shows that the arguments are judged before a file is opened.
TEST_F(KovTool, BadArgumentsShowUsageWithExitCodeTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"frobnicate"}, {"info"}, {"info", "a.zzt", "b.zzt"}, {"resave", "a.zzt"},
        {"resave", "a.zzt", "b.zzt", "c.zzt"}, {"resave", "a.zzt", "b.zzt", "--bogus"}};
    for (const auto& args : cases) {
        Result r = Run(args);
        // The row without arguments has no element 0 to print.
        EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(r.err.substr(0, 20), "usage: kovtool info ");
    }
}

// Takes each world down two paths, once through the program and once through LoadWorld and
// SaveWorld in this process, and expects the same bytes.
TEST_F(KovTool, ResaveWritesWhatTheEditorWrites) {
    KOV_REQUIRE_WORLDS();
    int files = 0;
    for (const auto& e : fs::directory_iterator(kovtest::WorldsDir())) {
        std::string ext = e.path().extension().string();
        // std::tolower is undefined for negative values, which a plain char above 127 can be.
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext != ".zzt" && ext != ".sav" && ext != ".szt") continue;
        SCOPED_TRACE(e.path().filename().string());
        ++files;
        fs::create_directories(dir / "tool");
        fs::create_directories(dir / "model");
        // The same file name in two folders keeps a difference in name out of the byte comparison.
        const fs::path viaTool = dir / "tool" / e.path().filename();
        const fs::path viaModel = dir / "model" / e.path().filename();
        Result r = Run({"resave", e.path().string(), viaTool.string()});
        ASSERT_EQ(r.code, 0) << r.err;
        // Warnings (the repaired size fields of one world) go to stderr, one line each.
        for (size_t p = 0; p < r.err.size(); p = r.err.find('\n', p) + 1)
            EXPECT_EQ(r.err.compare(p, 9 + e.path().string().size() + 11,
                                    "kovtool: " + e.path().string() + ": warning: "),
                      0)
                << r.err;

        clsZZTWorld w;
        std::string error, warning;
        ASSERT_TRUE(w.LoadWorld(e.path().string(), error, warning)) << error;
        ASSERT_TRUE(w.SaveWorld(viaModel.string(), false, error)) << error;
        EXPECT_TRUE(Bytes(viaTool) == Bytes(viaModel));
    }
    // The skip above covers only a missing folder. A folder with no worlds in it would pass the
    // loop without checking anything.
    EXPECT_GT(files, 0);
}

// A board file must come back byte for byte, and the same board sent to a world extension must be
// refused.
TEST_F(KovTool, ResaveBoardFilesOfEitherKind) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        clsZZTWorld w;
        w.NewWorld(super);
        w.SetBoardName(1, "Exported");
        w.SetBoardID(1, 4, 4, super ? 95 : 21);
        std::string error;
        ASSERT_TRUE(w.SaveBoard(1, Path("in.brd"), error)) << error;
        std::vector<std::string> args{"resave", Path("in.brd"), Path("out.BRD")};
        // Added at the end so that the output name stays at index 2, which is replaced below for
        // the refused case.
        if (super) args.push_back("--szt");
        Result r = Run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(Bytes(Path("in.brd")) == Bytes(Path("out.BRD")));
        args[2] = Path("out.zzt");
        r = Run(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "kovtool: " + Path("out.zzt") + ": a board file must be saved as a .brd file\n");
    }
}

namespace {

// The zeros are what ReadWav returns for a file shorter than a header, so the checks on format and
// rate then fail without reading past the end.
struct Wav {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

// Reads 1 to 4 bytes, lowest first: 44 AC 00 00 in hexadecimal gives 0xAC44, or 44100. The caller
// must make sure the bytes exist. The cast comes before the shift because a byte moved up by 24
// bits may not fit a signed int.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
    return v;
}

// A canonical WAVE file as kovtool writes it; the sizes in its header must match the file.
Wav ReadWav(const fs::path& p) {
    const std::vector<uint8_t> b = Bytes(p);
    Wav w;
    EXPECT_GE(b.size(), 44u);
    // GoogleTest's fatal assertions need a function that returns void, so the early return is
    // written out.
    if (b.size() < 44) return w;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // This size leaves out the first 8 bytes, and the data size leaves out all 44 of the header.
    // One tick is 2423 samples or 4846 bytes, so a file of 4890 bytes holds 4882 here and 4846
    // there.
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(Le(b, 40, 4), b.size() - 44);
    w.format = static_cast<uint16_t>(Le(b, 20, 2));
    w.channels = static_cast<uint16_t>(Le(b, 22, 2));
    w.rate = Le(b, 24, 4);
    // Bytes per second, two for each mono 16-bit sample: 88200 at 44100 Hz.
    EXPECT_EQ(Le(b, 28, 4), 2 * w.rate);
    w.bits = static_cast<uint16_t>(Le(b, 34, 2));
    // The casts bring back the sign, so 0xFFFF becomes -1. An odd byte at the end is left out.
    for (size_t i = 44; i + 1 < b.size(); i += 2) w.samples.push_back(static_cast<int16_t>(Le(b, i, 2)));
    return w;
}

// Frequency of the square wave in samples [begin, end), from its rising edges.
double Frequency(const std::vector<int16_t>& s, size_t begin, size_t end, uint32_t rate) {
    // Finds the first and last rising edge; n edges enclose n - 1 whole periods. Five edges across
    // 689 samples at 44100 Hz give 4 * 44100 / 689, about 256 Hz.
    size_t first = 0, last = 0;
    int edges = 0;
    // Starts one past begin because each step looks back one sample; a jump from the previous note
    // into this one is thus not counted.
    for (size_t i = begin + 1; i < end && i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] > 0) {
            if (!edges) first = i;
            last = i;
            ++edges;
        }
    // With fewer than two edges there is no full period, and last - first would be 0.
    return edges < 2 ? 0 : (edges - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

// The sample at 44100 Hz where `ticks` ticks of the PC timer (1/18.2 s each) end.
size_t TickEnd(int ticks) { return static_cast<size_t>(int64_t{ticks} * 441000 / 182); }

}  // namespace

// Walks through the samples note by note and checks pitch, length and silence. The row I+C, then
// C, shows that length and octave both start afresh on a new line: 4 ticks at 512 Hz, then 1 tick
// at 256 Hz.
TEST_F(KovTool, MusicRendersTextToAMono16BitWave) {
    struct Case {
        std::string text;
        std::vector<std::pair<double, int>> notes;  // frequency (0: silence) and timer ticks
    } cases[] = {
        {"CDE", {{256, 1}, {287, 1}, {322, 1}}},
        {"q.a", {{430, 12}}},
        {"+C\n+C", {{512, 1}, {512, 1}}},  // each line from octave 3 again
        {"I+C\r\nC", {{512, 4}, {256, 1}}},
        {"C X D", {{256, 1}, {0, 1}, {287, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Result r = Run({"music", c.text, Path("song.wav")});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out + r.err, "");
        const Wav w = ReadWav(Path("song.wav"));
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        // Fatal, because TickEnd counts in samples at 44100 Hz and the ranges below would be wrong
        // at another rate.
        ASSERT_EQ(w.rate, 44100u);
        size_t at = 0;
        int ticks = 0;
        for (const auto& [hz, length] : c.notes) {
            ticks += length;
            // The end comes from the running total of ticks, so rounding down does not add up over
            // notes: 14 ticks end at sample 33923, while 14 * 2423 is only 33922.
            const size_t end = TickEnd(ticks);
            ASSERT_LE(end, w.samples.size());
            if (hz == 0) {
                EXPECT_TRUE(std::all_of(w.samples.begin() + at, w.samples.begin() + end, [](int16_t s) { return s == 0; }));
            } else {
                // Edges fall on whole samples, so the result is not exact. Half a percent allows
                // about 1.3 Hz at 256 Hz, far less than the step of about 6 percent to the next
                // semitone.
                EXPECT_NEAR(Frequency(w.samples, at, end, w.rate), hz, hz * 0.005);
            }
            at = end;
        }
        // No samples may follow the last note.
        EXPECT_EQ(w.samples.size(), at);
    }
}

TEST_F(KovTool, MusicOfAStatIsWhatPlayMusicPlays) {
    clsZZTWorld w;
    w.SetBoardID(1, 10, 5, 36);
    const int stat = w.CreateStat(1, 10, 5);
    ASSERT_GT(stat, 0);
    // Only two of these lines play: #play cde, and #play fg behind a move. #playab has no space
    // after the command, and in the line with hello the command does not come first.
    w.SetObjectOOP(1, stat, "@singer\r\n#play cde\r\n/n#play fg\r\n#playab\r\nhello #play a\r\n#end\r\n");
    std::string error;
    ASSERT_TRUE(w.SaveWorld(Path("Songs.zzt"), false, error)) << error;

    Result r = Run({"music", Path("Songs.zzt"), "1", std::to_string(stat), Path("stat.wav")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    // The same music as plain text, with one line for each #play line of the stat, must give the
    // same file.
    r = Run({"music", "cde\nfg", Path("text.wav")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Bytes(Path("stat.wav")) == Bytes(Path("text.wav")));
    EXPECT_EQ(ReadWav(Path("stat.wav")).samples.size(), TickEnd(5));  // CDE, then FG
}

// Bad notation, bad targets and bad board or stat numbers must give one exact line and leave no
// output file.
TEST_F(KovTool, MusicErrorsAreOneLineWithExitCodeOne) {
    clsZZTWorld w;
    w.SetBoardID(1, 3, 3, 36);
    const int quiet = w.CreateStat(1, 3, 3);
    // Code that exists but plays nothing, for the last row of the table.
    w.SetObjectOOP(1, quiet, "#end\r\n");
    std::string error;
    ASSERT_TRUE(w.SaveWorld(Path("w.zzt"), false, error)) << error;
    const std::string world = Path("w.zzt");
    // Positions in the messages count from 1: in hello the third character is the first refused. A
    // tab is reported by its byte number, and a board that is not a number is repeated as it was
    // typed.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"music", "hello", Path("o.wav")}, "kovtool: music: 'l' at position 3 is not music notation\n"},
        {{"music", "C\tD", Path("o.wav")}, "kovtool: music: byte 9 at position 2 is not music notation\n"},
        {{"music", "", Path("o.wav")}, "kovtool: music: nothing to play: no notes, rests or drums\n"},
        {{"music", "++3", Path("o.wav")}, "kovtool: music: nothing to play: no notes, rests or drums\n"},
        {{"music", "CDE", Path("no/dir/o.wav")}, "kovtool: " + Path("no/dir/o.wav") + ": No such file or directory\n"},
        {{"music", Path("missing.zzt"), "0", "0", Path("o.wav")},
         "kovtool: " + Path("missing.zzt") + ": The file could not be opened (No such file or directory).\n"},
        {{"music", world, "2", "0", Path("o.wav")}, "kovtool: " + world + ": no board 2 (boards are 0 to 1)\n"},
        {{"music", world, "one", "0", Path("o.wav")}, "kovtool: " + world + ": no board one (boards are 0 to 1)\n"},
        {{"music", world, "1", "9", Path("o.wav")},
         "kovtool: " + world + ": board 1 has no stat 9 (stats are 0 to " + std::to_string(quiet) + ")\n"},
        {{"music", world, "1", std::to_string(quiet), Path("o.wav")},
         "kovtool: " + world + ": board 1 stat " + std::to_string(quiet) + ": the code has no #PLAY lines\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        Result r = Run(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        // The rows share one output name that the test itself does not create, so a file found
        // here was left by a failed command.
        EXPECT_FALSE(fs::exists(Path("o.wav")));
    }
    // The text form takes two arguments after music and the stat form four; these rows have none,
    // one and three. The first row spells out its type so that the list's element type can be
    // deduced, and the bare braces after it convert to that type.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"music"}, {"music", "CDE"}, {"music", world, "1", Path("o.wav")}}) {
        Result r = Run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err.substr(0, 20), "usage: kovtool info ");
    }
}

namespace {

// The libraries a program asks the loader for (its NEEDED entries).
std::vector<std::string> NeededLibraries(const fs::path& program, const fs::path& scratch) {
    // readelf lists only what the program itself asks for, not what its libraries need in turn.
    // The scratch file is overwritten by each call.
    const std::string cmd = "readelf -d " + Quote(program.string()) + " >" + Quote(scratch.string());
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::istringstream lines(Slurp(scratch));
    std::vector<std::string> libs;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("(NEEDED)") == std::string::npos) continue;
        // The name stands in square brackets, so a line ending in [libc.so.6] yields libc.so.6.
        const size_t open = line.find('['), close = line.find(']');
        if (open != std::string::npos && close > open) libs.push_back(line.substr(open + 1, close - open - 1));
    }
    return libs;
}

}  // namespace

// The commands that need no display start without mapping any GUI library: every library the
// program asks the loader for is the C++ runtime, libc or the sanitizers of a test build.
TEST_F(KovTool, LinksNoGuiOrSoundDeviceLibrary) {
    if (std::system("command -v readelf >/dev/null 2>&1") != 0) GTEST_SKIP() << "readelf is not installed (binutils)";
    // Prefixes, so that version numbers do not matter: libc.so.6 matches libc.so. with its dot.
    // The loader's entry has no dot because the processor name follows it.
    const std::vector<std::string> allowed = {"libc.so.",   "libm.so.",    "libstdc++.so.", "libgcc_s.so.",
                                              "libasan.so.", "libubsan.so.", "ld-linux"};
    const std::vector<std::string> needed = NeededLibraries(tool, Path("dyn.txt"));
    // An empty list would let the loop below pass without checking a library.
    EXPECT_FALSE(needed.empty()) << "no NEEDED entries read from " << tool;
    for (const std::string& lib : needed)
        EXPECT_TRUE(std::any_of(allowed.begin(), allowed.end(),
                                [&](const std::string& a) { return lib.rfind(a, 0) == 0; }))
            << "kovtool needs " << lib;
}

// The editor loads SDL with its first sound, not at start: it is no library the program needs.
TEST_F(KovTool, EditorStartsWithoutSdl) {
    if (std::system("command -v readelf >/dev/null 2>&1") != 0) GTEST_SKIP() << "readelf is not installed (binutils)";
    // The tool lies in tools below the build folder, so two steps up lead to that folder.
    const fs::path kov = tool.parent_path().parent_path() / "app" / "kov";
    if (!fs::exists(kov)) GTEST_SKIP() << "the editor is not built (no Qt)";
    const std::vector<std::string> needed = NeededLibraries(kov, Path("dyn.txt"));
    EXPECT_FALSE(needed.empty());
    for (const std::string& lib : needed) EXPECT_EQ(lib.find("SDL"), std::string::npos) << lib;
}

// Without kovtool-qt beside it (or in its private program folder) render says what is missing.
TEST_F(KovTool, RenderWithoutTheQtToolSaysWhatIsMissing) {
    const fs::path alone = dir / "bin" / "kovtool";
    fs::create_directories(alone.parent_path());
    fs::copy_file(tool, alone);
    // Redirects Run for this test only, as GoogleTest makes a new fixture object for each test.
    tool = alone;
    // The world named here is not created, so the expected message also shows that the tool looks
    // for its helper before it reads the world.
    const Result r = Run({"render", Path("w.zzt"), "0", Path("out.png")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "kovtool: render needs kovtool-qt, which is not installed\n");
    EXPECT_FALSE(fs::exists(Path("out.png")));
}

TEST_F(KovTool, FindPrintsOneLinePerMatchingLineLikeGrep) {
    KOV_REQUIRE_WORLDS();
    const std::string town = (kovtest::WorldsDir() / "TOWN.ZZT").string();
    // The exit code is 0 with a match and 1 without. Output lines begin with board, stat and line
    // number.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out;
    };
    // The first row also shows that letter case is ignored, and the two regex rows that the option
    // may stand before or after the pattern.
    const Case cases[] = {
        // The flag, a line of code and a board title; titles and flags show stat and line 0.
        {{"find", town, "secret"}, 0,
         "0:0:0: SECRET\n21:38:14:      \"I have hidden the secret to the\n26:0:0: Secret Passage\n"},
        {{"find", town, "#(give|take) gems [0-9]+ ca", "--regex"}, 0, "2:2:16: #take gems 1 ca\n2:2:22: #take gems 1 ca\n"},
        {{"find", town, "--regex", "^@blue$"}, 0, "29:1:1: @blue\n29:2:1: @blue\n29:3:1: @blue\n29:4:1: @blue\n29:5:1: @blue\n"},
        {{"find", town, "no such words"}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[2]);
        Result r = Run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
    // Two matches on one line print the line once.
    Result twice = Run({"find", town, "e"});
    EXPECT_EQ(twice.code, 0);
    std::istringstream lines(twice.out);
    std::string line, previous;
    // The numbers in front tell neighbouring source lines apart even when their text is the same,
    // so two equal lines in a row mean one was printed twice.
    while (std::getline(lines, line)) {
        EXPECT_NE(line, previous);
        previous = line;
    }
    // Errors are told apart from finding nothing, as grep does.
    Result bad = Run({"find", town, "(", "--regex"});
    EXPECT_EQ(bad.code, 2);
    // Only the tool's own 52 characters are compared; the explanation that follows them is left
    // open.
    EXPECT_EQ(bad.err.substr(0, 52), "kovtool: find: The regular expression is not valid: ");
    Result missing = Run({"find", Path("missing.zzt"), "x"});
    // Here a missing file gives 2, not the 1 of info and resave, because 1 already means that
    // nothing matched.
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(Run({"find", town}).err.substr(0, 20), "usage: kovtool info ");
}

TEST_F(KovTool, CheckPrintsFindingsAndExitsOneOnAnError) {
    clsZZTWorld w;
    w.SetStartBoard(1);
    std::string error;
    ASSERT_TRUE(w.SaveWorld(Path("fine.zzt"), false, error)) << error;
    Result r = Run({"check", Path("fine.zzt")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "info: The start board is Board 1 'Untitled'.\ninfo: The world takes " +
                         std::to_string(fs::file_size(Path("fine.zzt"))) + " bytes.\n");

    // Written straight into the board's data: the world has only boards 0 and 1, so an exit to 9
    // leads nowhere.
    w.board(1).InfoRef().BoardN = 9;
    ASSERT_TRUE(w.SaveWorld(Path("broken.zzt"), false, error)) << error;
    r = Run({"check", Path("broken.zzt")});
    EXPECT_EQ(r.code, 1);
    // The leading line break requires the finding to start a line and to come after at least one
    // other line.
    EXPECT_NE(r.out.find("\nerror: Board 1 'Untitled': the exit to the north leads to board 9, which the world does "
                         "not have.\n"),
              std::string::npos)
        << r.out;
    r = Run({"check", Path("broken.zzt"), "--json"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.substr(0, 9), "{\"file\": ");
    EXPECT_NE(r.out.find("\"errors\": 1, \"warnings\": 0"), std::string::npos) << r.out;
    // A finding about a whole board carries stat -1 and zeros for position and line.
    EXPECT_NE(r.out.find("{\"severity\": \"error\", \"rule\": \"missing-board\", \"board\": 1, \"stat\": -1, \"x\": 0, "
                         "\"y\": 0, \"line\": 0, \"message\": \"Board 1 'Untitled': the exit to the north"),
              std::string::npos)
        << r.out;

    r = Run({"check", Path("missing.zzt")});
    // As with find, 2 means the check could not run, while 1 means it ran and found errors.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("missing.zzt"), std::string::npos);
    r = Run({"check"});
    EXPECT_EQ(r.code, 2);
}

// Repairs made while reading are told by every command that reads a world, as info does.
TEST_F(KovTool, CheckAndFindPrintTheRepairsMadeWhileReading) {
    clsZZTWorld w;
    w.CreateNewBoard();
    w.SetStartBoard(1);
    std::string error;
    ASSERT_TRUE(w.SaveWorld(Path("sized.zzt"), false, error)) << error;
    // The size field of board 1, after the 512-byte header and the title screen, says one byte too
    // many; the boards are read by their content.
    std::vector<uint8_t> bytes = Bytes(Path("sized.zzt"));
    ASSERT_GT(bytes.size(), 514u);
    // A size field does not count its own two bytes. If the title screen's field at 512 says 100,
    // its data runs from 514 to 613 and the next field stands at 614.
    const size_t last = 514 + static_cast<size_t>(bytes[512] | bytes[513] << 8);
    ASSERT_GT(bytes.size(), last + 2);
    // The sum is made on the whole number so that a carry reaches the high byte: FF 01 becomes 00
    // 02.
    const int size = (bytes[last] | bytes[last + 1] << 8) + 1;
    bytes[last] = static_cast<uint8_t>(size & 0xff);
    bytes[last + 1] = static_cast<uint8_t>(size >> 8);
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the tool starts.
    std::ofstream(Path("sized.zzt"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const Result info = Run({"info", Path("sized.zzt")});
    ASSERT_EQ(info.code, 0) << info.err;
    const std::string warning = "kovtool: " + Path("sized.zzt") + ": warning: ";
    // Makes sure that there is a warning at all; otherwise the comparison below could pass with
    // both texts empty.
    ASSERT_EQ(info.err.substr(0, warning.size()), warning) << info.err;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"check", Path("sized.zzt")}, {"check", Path("sized.zzt"), "--json"},
          {"find", Path("sized.zzt"), "Title"}}) {
        SCOPED_TRACE(args[0] + (args.size() > 2 ? " " + args[2] : ""));
        const Result r = Run(args);
        // A repair is only a warning and leaves the exit code at 0. The find row matches the name
        // of the title screen.
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, info.err);
    }
}

// The command line says what the checker says: the confirmed findings of each real world.
TEST_F(KovTool, CheckOfEachRealWorldGivesItsConfirmedFindings) {
    KOV_REQUIRE_WORLDS();
    for (const fs::path& file : kovtest::RealWorlds()) {
        SCOPED_TRACE(file.string());
        const Result r = Run({"check", file.string()});
        std::istringstream lines(r.out);
        std::string problems;
        // Drops the info lines and keeps errors and warnings in the order printed, to compare them
        // with the expected text as a whole.
        for (std::string l; std::getline(lines, l);)
            if (l.rfind("info: ", 0) != 0) problems += l + "\n";
        const std::string expected = kovtest::ConfirmedFindings(file);
        EXPECT_EQ(problems, expected);
        // Warnings alone leave the exit code at 0; a single error makes it 1.
        EXPECT_EQ(r.code, expected.find("error: ") != std::string::npos ? 1 : 0) << r.err;
    }
}
