// `cmake --install` into a temporary prefix: the tree it makes, the desktop entry, AppStream
// metadata and file types that the desktop's own tools accept, and entries that agree with
// each other (the icon the entry names exists, the types it opens are the ones defined).
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kAppId = "org.talvoren.kov";
const std::vector<std::string> kTypes = {"application/x-zzt-world", "application/x-super-zzt-world",
                                         "application/x-zzt-saved-game", "application/x-zzt-board"};

struct Output {
    int status = -1;
    std::string text;  // stdout and stderr together
};

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

Output Shell(const std::string& command) {
    Output out;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) out.text.append(buf.data(), n);
    const int status = ::pclose(p);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

bool HaveTool(const std::string& name) { return Shell("command -v " + Quoted(name)).status == 0; }

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Installs the build into a prefix of its own, removed afterwards.
class InstallTest : public ::testing::Test {
protected:
    fs::path root, prefix;
    Output install;

    void SetUp() override {
        const char* build = std::getenv("KOV_BINARY_DIR");
        ASSERT_NE(build, nullptr) << "KOV_BINARY_DIR is not set";
        // A name of its own: other checkouts on this machine may run the same test at once.
        std::string name = (fs::temp_directory_path() / "kov-install-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        root = name;
        prefix = root / "prefix";
        install = Install(build, "");
        ASSERT_EQ(install.status, 0) << install.text;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    Output Install(const std::string& build, const std::string& destdir) {
        std::string cmd = Quoted(KOV_CMAKE_COMMAND) + " --install " + Quoted(build) + " --prefix " + Quoted(prefix.string());
        if (!destdir.empty()) cmd = "DESTDIR=" + Quoted(destdir) + " " + cmd;
        else cmd = "env -u DESTDIR " + cmd;
        return Shell(cmd);
    }
    fs::path Share(const std::string& rel) const { return prefix / "share" / rel; }
};

// Width and height from a PNG's header chunk; {0, 0} when it is no PNG.
std::pair<int, int> PngSize(const fs::path& p) {
    const std::string b = ReadText(p);
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {be32(16), be32(20)};
}

// The value of `key` in the [Desktop Entry] group.
std::string DesktopValue(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ';');)
        if (!item.empty()) out.push_back(item);
    return out;
}

std::vector<std::string> AllMatches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> out;
    const QRegularExpression re(QString::fromStdString(pattern));
    auto it = re.globalMatch(QString::fromStdString(text));
    while (it.hasNext()) out.push_back(it.next().captured(1).toStdString());
    return out;
}

}  // namespace

TEST_F(InstallTest, TreeHoldsTheProgramsAndTheDesktopFiles) {
    for (const char* program : {"kov", "kovtool"}) {
        const fs::path p = prefix / "bin" / program;
        ASSERT_TRUE(fs::is_regular_file(p)) << p;
        EXPECT_NE(fs::status(p).permissions() & fs::perms::owner_exec, fs::perms::none) << p;
    }
    // The installed kovtool runs on its own: without arguments it prints its usage.
    const Output usage = Shell(Quoted((prefix / "bin" / "kovtool").string()));
    EXPECT_EQ(usage.status, 2) << usage.text;
    EXPECT_NE(usage.text.find("kovtool info"), std::string::npos) << usage.text;
    // Its Qt commands are run by kovtool-qt from the private program folder.
    EXPECT_TRUE(fs::is_regular_file(prefix / "libexec" / "kov" / "kovtool-qt"));
    const Output render = Shell(Quoted((prefix / "bin" / "kovtool").string()) + " render " +
                                Quoted((root / "none.zzt").string()) + " 0 " + Quoted((root / "none.png").string()));
    EXPECT_EQ(render.status, 1) << render.text;
    EXPECT_EQ(render.text.rfind("kovtool render: ", 0), 0u) << render.text;

    for (const std::string& rel :
         {"applications/" + kAppId + ".desktop", "metainfo/" + kAppId + ".metainfo.xml",
          "mime/packages/" + kAppId + ".xml", "icons/hicolor/scalable/apps/" + kAppId + ".svg"})
        EXPECT_TRUE(fs::is_regular_file(Share(rel))) << rel;
    EXPECT_NE(ReadText(Share("icons/hicolor/scalable/apps/" + kAppId + ".svg")).find("<svg"), std::string::npos);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(Share("icons/hicolor/" + dir + "/apps/" + kAppId + ".png")), std::make_pair(size, size)) << dir;
    }
    // The prefix's MIME database was brought up to date, so file managers see the new types.
    if (HaveTool("update-mime-database")) {
        const std::string globs = ReadText(Share("mime/globs2"));
        for (const char* line : {"application/x-zzt-world:*.zzt", "application/x-super-zzt-world:*.szt",
                                 "application/x-zzt-saved-game:*.sav", "application/x-zzt-board:*.brd"})
            EXPECT_NE(globs.find(line), std::string::npos) << line;
    }
}

// A package build installs into DESTDIR and leaves the caches to the package's triggers.
TEST_F(InstallTest, StagedInstallLeavesTheCachesAlone) {
    const fs::path stage = root / "stage";
    const Output staged = Install(std::getenv("KOV_BINARY_DIR"), stage.string());
    ASSERT_EQ(staged.status, 0) << staged.text;
    const fs::path inStage = stage / prefix.relative_path();
    EXPECT_TRUE(fs::is_regular_file(inStage / "bin" / "kov"));
    EXPECT_TRUE(fs::is_regular_file(inStage / "share" / "mime" / "packages" / (kAppId + ".xml")));
    EXPECT_FALSE(fs::exists(inStage / "share" / "mime" / "mime.cache"));
    EXPECT_FALSE(fs::exists(inStage / "share" / "applications" / "mimeinfo.cache"));
}

TEST_F(InstallTest, DesktopEntryValidatesAndAgreesWithTheOtherFiles) {
    const fs::path entry = Share("applications/" + kAppId + ".desktop");
    const std::string text = ReadText(entry);
    EXPECT_EQ(DesktopValue(text, "Type"), "Application");
    EXPECT_EQ(DesktopValue(text, "Exec"), "kov %f");  // one file, as the editor's command line takes
    EXPECT_EQ(DesktopValue(text, "Icon"), kAppId);
    EXPECT_EQ(SplitList(DesktopValue(text, "MimeType")), kTypes);
    // Every type the entry opens is defined, and the metadata says the same.
    const std::string mime = ReadText(Share("mime/packages/" + kAppId + ".xml"));
    EXPECT_EQ(AllMatches(mime, "<mime-type type=\"([^\"]+)\""), kTypes);
    const std::string meta = ReadText(Share("metainfo/" + kAppId + ".metainfo.xml"));
    EXPECT_EQ(AllMatches(meta, "<mediatype>([^<]+)</mediatype>"), kTypes);
    EXPECT_EQ(AllMatches(meta, "<launchable type=\"desktop-id\">([^<]+)</launchable>"),
              std::vector<std::string>{kAppId + ".desktop"});
    EXPECT_EQ(AllMatches(meta, "<id>([^<]+)</id>"), std::vector<std::string>{kAppId});
    EXPECT_EQ(AllMatches(meta, "<binary>([^<]+)</binary>"), (std::vector<std::string>{"kov", "kovtool"}));

    if (!HaveTool("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    const Output v = Shell("desktop-file-validate " + Quoted(entry.string()));
    EXPECT_EQ(v.status, 0) << v.text;
    EXPECT_EQ(v.text, "") << "hints or warnings";
}

TEST_F(InstallTest, AppStreamMetadataValidates) {
    if (!HaveTool("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed (appstream)";
    const Output v = Shell("appstreamcli validate --no-net --pedantic " +
                         Quoted(Share("metainfo/" + kAppId + ".metainfo.xml").string()));
    EXPECT_EQ(v.status, 0) << v.text;
    EXPECT_EQ(v.text.find("pedantic:"), std::string::npos) << v.text;
}

struct TypeCase {
    std::string name, bytes, type;
};

const TypeCase kWorldFiles[] = {
    {"town.zzt", std::string("\xff\xff\x00\x00", 4), "application/x-zzt-world"},
    {"TOWN.ZZT", std::string("\xff\xff\x00\x00", 4), "application/x-zzt-world"},
    {"tower.SZT", std::string("\xfe\xff\x00\x00", 4), "application/x-super-zzt-world"},
    {"room.brd", std::string("\x10\x00", 2), "application/x-zzt-board"},
    {"game.sav", std::string("\xff\xff\x01\x00", 4), "application/x-zzt-saved-game"},
    {"super.SAV", std::string("\xfe\xff\x01\x00", 4), "application/x-zzt-saved-game"},
};

// Asks Qt's MIME database, reading only `dataDirs`, for the type of each file.
void ExpectTypes(const fs::path& root, const std::string& dataDirs, const std::vector<TypeCase>& cases) {
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(dataDirs));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "nohome").string()));
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = {arg0, nullptr};
    QCoreApplication app(argc, argv);
    const fs::path files = root / "files";
    fs::create_directories(files);
    QMimeDatabase db;
    for (const TypeCase& c : cases) {
        std::ofstream(files / c.name, std::ios::binary) << c.bytes;
        const QMimeType t = db.mimeTypeForFile(QString::fromStdString((files / c.name).string()));
        EXPECT_EQ(t.name().toStdString(), c.type) << c.name;
    }
    EXPECT_TRUE(db.mimeTypeForName("application/x-zzt-saved-game").inherits("application/x-zzt-world"));
}

// The installed prefix ahead of the system's types, as /usr/local/share is: worlds, saved
// games and boards by their names in any letter case.
TEST_F(InstallTest, FileTypesOfTheInstalledPrefix) {
    ExpectTypes(root, Share("").string() + ":/usr/share", {std::begin(kWorldFiles), std::end(kWorldFiles)});
}

// Installed into the system's own database, as a distribution's package is: other programs'
// .sav files (SPSS data) keep their type, told apart by their first bytes.
TEST_F(InstallTest, SavedGamesAreToldFromOtherSavFilesByContent) {
    const fs::path system = "/usr/share/mime/packages/freedesktop.org.xml";
    if (!fs::exists(system) || !HaveTool("update-mime-database"))
        GTEST_SKIP() << "needs the system's MIME types and update-mime-database (shared-mime-info)";
    const fs::path merged = root / "merged" / "mime";
    fs::create_directories(merged / "packages");
    fs::copy_file(system, merged / "packages" / system.filename());
    fs::copy_file(Share("mime/packages/" + kAppId + ".xml"), merged / "packages" / (kAppId + ".xml"));
    const Output u = Shell("update-mime-database " + Quoted(merged.string()));
    ASSERT_EQ(u.status, 0) << u.text;
    std::vector<TypeCase> cases(std::begin(kWorldFiles), std::end(kWorldFiles));
    cases.push_back({"survey.sav", "$FL2@(#) SPSS DATA FILE", "application/x-spss-sav"});
    ExpectTypes(root, merged.parent_path().string(), cases);
}
