// The editor as an installed Linux program: the per-user kov.cfg, the recent list's entries,
// and what a save into a path that cannot be written says.
#include <QFileInfo>
#include <QTemporaryDir>

#include "editor/recentfiles.h"
#include "display/modFont.h"
#include "editor/toolpanel.h"
#include "filecmd_support.h"

namespace {

using kovtest::FileEditorTest;

// Sets an environment variable for the life of the object (unset when `value` is null).
class EnvOverride {
public:
    EnvOverride(const char* name, const QByteArray* value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
        if (had_) old_ = qgetenv(name);
        if (value) qputenv(name, *value);
        else qunsetenv(name);
    }
    ~EnvOverride() {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// ---- the per-user configuration file ----

struct UserConfigCase {
    const char* what;
    bool xdgSet;            // XDG_CONFIG_HOME names the folder; else HOME/.config is used
    const char* userText;   // Talvoren/kov.cfg in the per-user folder (nullptr: none)
    const char* appText;    // kov.cfg in the program's folder (nullptr: none)
    int shortcut1;          // element of shortcut slot 1 afterwards
    int glyphHeight;
};

void PrintTo(const UserConfigCase& c, std::ostream* os) { *os << c.what; }

// Starts the editor with a program folder and a per-user configuration folder of its own.
class UserConfigTest : public FileEditorTest, public ::testing::WithParamInterface<UserConfigCase> {
protected:
    QTemporaryDir appDir, home;
    std::unique_ptr<EnvOverride> xdg, homeVar;

    void SetUp() override {
        ASSERT_TRUE(appDir.isValid() && home.isValid());
        const UserConfigCase& c = GetParam();
        const QByteArray homePath = home.path().toLocal8Bit();
        const QByteArray xdgPath = homePath + "/xdg";
        homeVar = std::make_unique<EnvOverride>("HOME", &homePath);
        xdg = std::make_unique<EnvOverride>("XDG_CONFIG_HOME", c.xdgSet ? &xdgPath : nullptr);
        const QString userFolder = home.path() + (c.xdgSet ? "/xdg/Talvoren/" : "/.config/Talvoren/");
        ASSERT_TRUE(QDir().mkpath(userFolder));
        if (c.userText) kovtest::WriteBytes(userFolder + "kov.cfg", c.userText);
        // A font that only the per-user folder holds: a bare FONT name finds it beside the file.
        kovtest::WriteBytes(userFolder + "mine.bin", QByteArray(256 * 10, '\x42'));
        if (c.appText) kovtest::WriteBytes(appDir.filePath("kov.cfg"), c.appText);
        SetAppFolderOverride(appDir.path() + QLatin1Char('/'));
        FileEditorTest::SetUp();
    }
    void TearDown() override {
        FileEditorTest::TearDown();
        SetAppFolderOverride(std::nullopt);
        xdg.reset();
        homeVar.reset();
    }
};

const UserConfigCase kUserConfigCases[] = {
    {"UserFileWhenTheProgramFolderHasNone", true, "SHORTCUT1=Water\n", nullptr, 19, 16},
    {"UserFileUnderHomeWithoutXdgConfigHome", false, "SHORTCUT1=Forest\n", nullptr, 20, 16},
    {"ProgramFolderFileWins", true, "SHORTCUT1=Water\n", "SHORTCUT1=Forest\n", 20, 16},
    {"NeitherLeavesTheDefaults", true, nullptr, nullptr, 22, 16},
    {"FontNamedBesideTheUserFile", true, "FONT=mine.bin\n", nullptr, 22, 10},
    // A program-folder file's bare names are not looked up in the per-user folder.
    {"ProgramFolderFileDoesNotReachIntoTheUserFolder", true, nullptr, "FONT=mine.bin\n", 22, 16},
};

TEST_P(UserConfigTest, ReadAtStartUp) {
    const UserConfigCase& c = GetParam();
    EXPECT_EQ(f->Tools->Shortcuts[1], c.shortcut1);
    EXPECT_EQ(modFont::GlyphHeight(), c.glyphHeight);
    EXPECT_EQ(f->picMain->height(), 25 * c.glyphHeight);
    EXPECT_EQ(f->LoadedFontName, c.glyphHeight == 10 ? QStringLiteral("mine.bin") : QString());
}

INSTANTIATE_TEST_SUITE_P(Folders, UserConfigTest, ::testing::ValuesIn(kUserConfigCases),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- saves into paths that cannot be written ----

// The save commands, given a path nothing can be written at, say what is wrong in the words of
// this system, in a box titled after the command's dialog, and leave the world as it was.
TEST_F(FileEditorTest, SavesIntoImpossiblePathsSayWhatIsWrong) {
    kovtest::WriteBytes(Path("notes.txt"), "text");
    ASSERT_TRUE(QDir(dir.path()).mkpath("taken.zzt"));
    struct Case {
        QAction* command;
        QString dialog;
        QString path, message;
    } cases[] = {
        {f->mnuFileSave, "Save ZZT World", Path("gone/town.zzt"), "The folder " + Path("gone") + " does not exist."},
        {f->mnuFileSave, "Save ZZT World", Path("gone/deeper/town.zzt"), "The folder " + Path("gone") + " does not exist."},
        {f->mnuFileSave, "Save ZZT World", Path("notes.txt/town.zzt"), Path("notes.txt") + " is a file, not a folder."},
        {f->mnuFileSave, "Save ZZT World", Path("taken.zzt"), Path("taken.zzt") + " is a folder, not a file."},
        {f->mnuFileTransferEB, "Save BRD Board to File", Path("gone/room.brd"),
         "The folder " + Path("gone") + " does not exist."},
        {f->mnuFileTransferES, "Save BMP screenshot", Path("notes.txt/shot.bmp"),
         Path("notes.txt") + " is a file, not a folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Document().NewWorld(false);
        World().SetWorldName("Working Title");
        kovtest::EditBoard(1, [](clsZZTBoard& b) { b.SetBoardID(1, 1, 21); });
        SelectBoard(1);
        f->ShowMode();
        const QString caption = f->windowTitle();
        msgs.seen.clear();
        chooser.seen.clear();
        chooser.answers = {c.path};

        c.command->trigger();

        ASSERT_EQ(chooser.seen.size(), 1u);
        ASSERT_EQ(msgs.seen.size(), 1u);
        EXPECT_EQ(msgs.seen[0].title, c.dialog);
        EXPECT_EQ(msgs.seen[0].text, c.message);
        EXPECT_EQ(World().WorldName(), "Working Title");
        EXPECT_EQ(World().StartBoard(), 0);
        EXPECT_TRUE(Document().IsModified());
        EXPECT_EQ(f->windowTitle(), caption);
        EXPECT_FALSE(QFileInfo::exists(c.path) && !QFileInfo(c.path).isDir());
    }
}

// A failure the disk reports during the save itself names its cause too, never a library.
TEST_F(FileEditorTest, SaveFailingOnTheDiskSaysWhy) {
    // /proc takes no new files, whoever asks.
    const QString path = QStringLiteral("/proc/kov-test.zzt");
    kovtest::EditBoard(1, [](clsZZTBoard& b) { b.SetBoardID(1, 1, 21); });
    msgs.seen.clear();
    chooser.answers = {path};
    f->mnuFileSave->trigger();
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].title, "Cannot save this file.");
    // The system's reason (which error /proc gives is the kernel's business) follows the folder.
    const QString text = msgs.seen[0].text;
    EXPECT_TRUE(text.startsWith("The world could not be saved as /proc/kov-test.zzt\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(" the folder /proc ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(". Nothing on disk was changed.")) << text.toStdString();
    EXPECT_TRUE(Document().IsModified());
}

// ---- the recent list ----

// Captions of the visible items of "[&C] Recent Files".
QStringList RecentCaptions(frmEdit* f) {
    QStringList shown;
    if (!f->mnuFileRecent2->menuAction()->isVisible()) return shown;
    for (QAction* a : f->mnuFileRecent2->actions())
        if (a->isVisible()) shown << a->text();
    return shown;
}

// Load World adds what it opened, or what the user chose not to open just now; a file that
// could not be opened is not offered again.
TEST_F(FileEditorTest, LoadWorldAddsOnlyFilesThatCouldBeOpened) {
    const QString good = MakeWorld("good.zzt", false);
    const QString declined = MakeWorld("later.zzt", false);
    kovtest::WriteBytes(Path("cut.zzt"), QByteArray("\xff\xff\x05\x00", 4));  // ends inside the header
    kovtest::WriteBytes(Path("notes.txt"), "text");
    kovtest::WriteBytes(Path("wide.bin"), QByteArray(4100, '\0'));            // refused as a font
    kovtest::WriteBytes(Path("short.pld"), QByteArray(10, '\0'));             // refused as a palette
    struct Case {
        QString path;
        std::deque<toolkit::MsgResult> answers;
        bool added;
    } cases[] = {
        {good, {}, true},
        {Path("cut.zzt"), {}, false},
        {Path("missing.zzt"), {}, false},
        {Path("notes.txt"), {}, false},
        {Path("wide.bin"), {}, false},
        {Path("short.pld"), {}, false},
        {declined, {toolkit::MsgResult::No}, true},  // "All unsaved changes will be lost": No
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        RecentFiles.fill(QString());
        if (!c.answers.empty())  // something unsaved to ask about
            kovtest::EditBoard(0, [](clsZZTBoard& b) { b.SetBoardID(1, 1, 21); });
        msgs.answers = c.answers;
        msgs.seen.clear();
        chooser.answers = {c.path};
        f->mnuFileLoad->trigger();
        if (!c.answers.empty()) {
            ASSERT_FALSE(msgs.seen.empty());
            EXPECT_EQ(msgs.seen[0].buttons, toolkit::MsgButtons::YesNo);
        }
        EXPECT_EQ(RecentFiles[0], c.added ? c.path : QString());
        EXPECT_EQ(RecentCaptions(f).size(), c.added ? 1 : 0);
    }
}

TEST_F(FileEditorTest, RecentEntriesOfOneNameInTwoFoldersOrTwoCases) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("a") && QDir(dir.path()).mkpath("b"));
    const QString a = MakeWorld("a/town.zzt", false), b = MakeWorld("b/town.zzt", false);
    const QString upper = MakeWorld("a/TOWN.ZZT", false);
    for (const QString& p : {a, b, upper}) {
        chooser.answers = {p};
        f->mnuFileLoad->trigger();
    }
    const QString folderA = RecentFolderText(Path("a")  + "/x"), folderB = RecentFolderText(Path("b") + "/x");
    EXPECT_EQ(RecentCaptions(f), (QStringList{"[&1] TOWN.ZZT", "[&2] town.zzt  (" + folderB + ")",
                                              "[&3] town.zzt  (" + folderA + ")"}));
    EXPECT_EQ(f->mnuFileRecent->Item(1)->toolTip(), upper);
    EXPECT_EQ(f->mnuFileRecent->Item(3)->toolTip(), a);
    EXPECT_TRUE(f->mnuFileRecent2->toolTipsVisible());

    // Each entry opens its own file.
    f->mnuFileRecent->Item(2)->trigger();
    EXPECT_EQ(World().WorldName(), "town");
    f->mnuFileRecent->Item(1)->trigger();
    EXPECT_EQ(World().WorldName(), "TOWN");
}

}  // namespace
