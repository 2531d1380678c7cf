// kovtool run as a program: its output, its errors and exit codes, and resave against the editor's own save.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/paths.h"
#include "world/zztworld.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class KovTool : public ::testing::Test {
protected:
    fs::path dir;
    fs::path tool;

    void SetUp() override {
        const char* bin = std::getenv("KOV_BINARY_DIR");
        ASSERT_NE(bin, nullptr) << "KOV_BINARY_DIR is not set; run through ctest";
        tool = fs::path(bin) / "tools" / "kovtool";
        ASSERT_TRUE(fs::exists(tool)) << tool;
        dir = fs::temp_directory_path() /
              (std::string("kovtool-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    Result Run(const std::vector<std::string>& args) {
        std::string cmd = Quote(tool.string());
        for (const auto& a : args) cmd += " " + Quote(a);
        cmd += " >" + Quote((dir / "out.txt").string()) + " 2>" + Quote((dir / "err.txt").string());
        const int status = std::system(cmd.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(dir / "out.txt");
        r.err = Slurp(dir / "err.txt");
        return r;
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
};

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
    w.CreateStat(2, 3, 3);
    w.SetStartBoard(1);
    std::string error;
    ASSERT_TRUE(w.SaveWorld(Path("Caves.ZZT"), false, error)) << error;
    ASSERT_TRUE(w.SaveBoard(2, Path("cellar.Brd"), error)) << error;

    Result r = Run({"info", Path("Caves.ZZT")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::istringstream lines(r.out);
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);
    ASSERT_EQ(got.size(), 7u) << r.out;
    EXPECT_EQ(got[0], "kind: ZZT world");
    EXPECT_EQ(got[1], "name: Caves");
    EXPECT_EQ(got[2], "start board: 1");
    EXPECT_EQ(got[3], "boards: 3");
    EXPECT_EQ(got[4].substr(0, 17), "  0  Title Screen");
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
    r = Run({"info", Path("big.brd"), "--szt"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 22), "kind: Super ZZT board\n");
}

TEST_F(KovTool, ErrorsAreOneLineWithExitCodeOne) {
    std::ofstream(Path("typeless.zzt"), std::ios::binary) << std::string(600, '\0');
    std::ofstream(Path("empty.szt"), std::ios::binary);
    clsZZTWorld w;
    std::string error;
    ASSERT_TRUE(w.SaveWorld(Path("ok.zzt"), false, error)) << error;
    std::ofstream(Path("keep.zzt"), std::ios::binary) << "keep";

    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"info", Path("missing.zzt")},
         "kovtool: " + Path("missing.zzt") + ": The file could not be opened (No such file or directory).\n"},
        {{"info", Path("typeless.zzt")},
         "kovtool: " + Path("typeless.zzt") + ": This is not a ZZT or Super ZZT world: its type word is 0.\n"},
        {{"info", Path("empty.szt")}, "kovtool: " + Path("empty.szt") + ": The file is empty.\n"},
        {{"info", Path("notes.txt")},
         "kovtool: " + Path("notes.txt") + ": unknown file type; expected .zzt, .sav, .szt or .brd\n"},
        {{"resave", Path("ok.zzt"), Path("no/such/dir/out.zzt")},
         "kovtool: " + Path("no/such/dir/out.zzt") +
             ": The file could not be created (No such file or directory); nothing on disk was changed.\n"},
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
        if (r.err == "kovtool: render needs the display library\n") continue;  // built without Qt
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Slurp(Path("keep.zzt")), "keep");
}

TEST_F(KovTool, BadArgumentsShowUsageWithExitCodeTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"frobnicate"}, {"info"}, {"info", "a.zzt", "b.zzt"}, {"resave", "a.zzt"},
        {"resave", "a.zzt", "b.zzt", "c.zzt"}, {"resave", "a.zzt", "b.zzt", "--bogus"}};
    for (const auto& args : cases) {
        Result r = Run(args);
        EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(r.err.substr(0, 20), "usage: kovtool info ");
    }
}

TEST_F(KovTool, ResaveWritesWhatTheEditorWrites) {
    KOV_REQUIRE_WORLDS();
    int files = 0;
    for (const auto& e : fs::directory_iterator(kovtest::WorldsDir())) {
        std::string ext = e.path().extension().string();
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext != ".zzt" && ext != ".sav" && ext != ".szt") continue;
        SCOPED_TRACE(e.path().filename().string());
        ++files;
        fs::create_directories(dir / "tool");
        fs::create_directories(dir / "model");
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
    EXPECT_GT(files, 0);
}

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
