// The test run in the game through the running window: the batch file for each case, the
// test world, the game folder setting, the messages when something is missing, and the exact
// program and arguments given to the launcher.
#include <QDir>
#include <QFile>
#include <QSettings>

#include "editor/fontcommands.h"
#include "editor/testrun.h"
#include "filecmd_support.h"

namespace {

using kovtest::FileEditorTest;
using kovtest::ReadBytes;
using kovtest::WriteBytes;

// Records every start instead of running DOSBox.
struct FakeLauncher {
    std::vector<testrun::Launch> starts;
    QString emulator = QStringLiteral("/usr/games/dosbox");
    bool startResult = true;
    testrun::Launcher old;
    FakeLauncher() {
        old = testrun::SetLauncher({[this] { return emulator; },
                                    [this](const testrun::Launch& l) {
                                        starts.push_back(l);
                                        return startResult;
                                    }});
    }
    ~FakeLauncher() { testrun::SetLauncher(old); }
};

class TestRunTest : public FileEditorTest {
protected:
    FakeLauncher launcher;
    QString game;  // the game folder, with separator
    QTemporaryDir settingsHome;  // tests of this program run side by side

    void SetUp() override {
        ASSERT_TRUE(settingsHome.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
        FileEditorTest::SetUp();
        if (HasFatalFailure()) return;
        testrun::SetGameFolder(QString());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("app")));
        SetAppFolderOverride(Path(QStringLiteral("app")) + QDir::separator());
        game = AppFolder();
        WriteBytes(game + QStringLiteral("ZZT.EXE"), "MZ");
        WriteBytes(game + QStringLiteral("SUPERZ.EXE"), "MZ");
    }
    void TearDown() override {
        testrun::SetGameFolder(QString());
        FileEditorTest::TearDown();
        SetAppFolderOverride(std::nullopt);
    }

    QStringList BatchLinesOnDisk(const QString& folder) const {
        const QByteArray bytes = ReadBytes(folder + QStringLiteral("@kovexec.bat"));
        EXPECT_TRUE(bytes.endsWith("\r\n")) << bytes.toStdString();
        QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        return lines;
    }
};

// The batch file for each combination of the switch, the loaded files and the commands.
TEST_F(TestRunTest, BatchFileLinesForEachCase) {
    struct Case {
        const char* name;
        bool super, withFontPalette;
        QString fontCommand, paletteCommand, fontName, paletteName;
        QStringList lines;
    };
    const QStringList zzt{"@echo off", "cls", "zzt.exe @kovtest.zzt"};
    const Case cases[] = {
        {"plain test", false, false, "fontload %N", "palload %N", "mine.com", "warm.pld", zzt},
        {"with font+palette, nothing loaded", false, true, "fontload %N", "palload %N", "", "", zzt},
        {"font loaded, no font command", false, true, "", "", "mine.com", "", zzt},
        {"palette loaded, no palette command", false, true, "fontload %N", "", "", "warm.pld", zzt},
        {"both: font line before palette line, commands upper-cased, names as they are", false, true,
         "fontload /q %n", "palload %N %N", "Mine.com", "warm.pld",
         {"@echo off", "cls", "FONTLOAD /Q Mine.com", "PALLOAD warm.pld warm.pld", "zzt.exe @kovtest.zzt"}},
        {"Super ZZT", true, true, "%N", "", "mine.com", "", {"@echo off", "cls", "mine.com", "superz.exe @kovtest.szt"}},
        {"Super ZZT plain", true, false, "%N", "", "mine.com", "", {"@echo off", "cls", "superz.exe @kovtest.szt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World().NewWorld(c.super);
        f->FontCommand = c.fontCommand;
        f->PaletteCommand = c.paletteCommand;
        f->LoadedFontName = c.fontName;
        f->LoadedPaletteName = c.paletteName;
        QFile::remove(game + QStringLiteral("@kovexec.bat"));
        (c.withFontPalette ? f->mnuFileTest2 : f->mnuFileTest)->trigger();
        EXPECT_TRUE(msgs.seen.empty()) << msgs.seen.front().text.toStdString();
        EXPECT_EQ(BatchLinesOnDisk(game), c.lines);
    }
}

// A font loaded from another folder gives only its file name to "%N".
TEST_F(TestRunTest, FontFromAFolderContributesOnlyItsFileName) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("fonts")));
    const QString font = Path(QStringLiteral("fonts/tall.bin"));
    WriteBytes(font, QByteArray(256 * 14, '\x18'));
    commands::CommandContext context = f->Context();
    FontCommands(context).ImportFont(font);
    ASSERT_EQ(f->LoadedFontName, QStringLiteral("tall.bin"));
    f->FontCommand = QStringLiteral("loadfont %N");
    f->mnuFileTest2->trigger();
    EXPECT_EQ(BatchLinesOnDisk(game), (QStringList{"@echo off", "cls", "LOADFONT tall.bin", "zzt.exe @kovtest.zzt"}));
}

// The copy starts on the board being edited; the world in the editor keeps its name, start
// board and unsaved state, and DOSBox gets exactly this program and these arguments, however
// the world is named.
TEST_F(TestRunTest, WritesTheTestWorldAndStartsDosBoxWithSeparateArguments) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        World().NewWorld(super);
        const std::string name = "My \"w\"; $(rm -rf)";  // 20 characters at most
        World().SetWorldName(name);
        World().CreateNewBoard();
        World().SetBoardName(2, "Cellar");
        World().SetStartBoard(0);
        SelectBoard(2);
        const bool unsaved = World().UnsavedChanges();
        launcher.starts.clear();

        ASSERT_NE(f->mnuFileTest, nullptr);
        f->mnuFileTest->trigger();

        EXPECT_TRUE(msgs.seen.empty());
        EXPECT_EQ(World().WorldName(), name);
        EXPECT_EQ(World().StartBoard(), 0);
        EXPECT_EQ(World().UnsavedChanges(), unsaved);

        const QString copy = game + (super ? QStringLiteral("@kovtest.szt") : QStringLiteral("@kovtest.zzt"));
        clsZZTWorld read;
        std::string error, warning;
        ASSERT_TRUE(read.LoadWorld(copy.toStdString(), error, warning)) << error;
        EXPECT_EQ(read.IsSuperZZT(), super);
        EXPECT_EQ(read.StartBoard(), 2);
        EXPECT_EQ(read.BoardName(2), "Cellar");
        EXPECT_EQ(read.WorldName(), "@kovtest");  // a saved world is named after its file

        ASSERT_EQ(launcher.starts.size(), 1u);
        const testrun::Launch& l = launcher.starts[0];
        EXPECT_EQ(l.Program, QStringLiteral("/usr/games/dosbox"));
        EXPECT_EQ(l.Arguments, (QStringList{"-c", "mount c .", "-c", "c:", "-c", "call @kovexec.bat", "-c", "exit"}));
        EXPECT_EQ(QDir(l.WorkingDirectory).canonicalPath(), QDir(game).canonicalPath());
    }
    // The ZZT files of the first run stay beside the Super ZZT ones until shut-down.
    EXPECT_TRUE(QFile::exists(game + QStringLiteral("@kovtest.zzt")));
    EXPECT_TRUE(QFile::exists(game + QStringLiteral("@kovtest.szt")));
}

// A game folder whose path holds spaces, quotes and shell syntax reaches DOSBox only as its
// working folder, never inside an argument.
TEST_F(TestRunTest, GameFolderPathNeverEntersTheArguments) {
    const QString odd = Path(QStringLiteral("a b \"c\"; $(d) 'e' %f%"));
    ASSERT_TRUE(QDir().mkpath(odd));
    WriteBytes(odd + QStringLiteral("/zzt.exe"), "MZ");
    testrun::SetGameFolder(odd);
    f->mnuFileTest->trigger();
    EXPECT_TRUE(msgs.seen.empty());
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].Arguments,
              (QStringList{"-c", "mount c .", "-c", "c:", "-c", "call @kovexec.bat", "-c", "exit"}));
    EXPECT_EQ(QDir(launcher.starts[0].WorkingDirectory).canonicalPath(), QDir(odd).canonicalPath());
    EXPECT_TRUE(QFile::exists(odd + QStringLiteral("/@kovtest.zzt")));
}

// The game is found in any letter case; without it nothing is written and nothing starts.
TEST_F(TestRunTest, MissingGameSaysSoAndWritesNothing) {
    struct Case {
        bool super;
        QString present;  // the game file in the folder, or empty
        QString message;  // empty when the run starts
    };
    const Case cases[] = {
        {false, "zzt.exe", {}},
        {false, "Zzt.Exe", {}},
        {true, "superz.EXE", {}},
        {false, "SUPERZ.EXE", "ZZT.exe could not be found in the game folder:"},
        {true, "ZZT.EXE", "SuperZ.exe could not be found in the game folder:"},
        {false, {}, "ZZT.exe could not be found in the game folder:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.present + (c.super ? " for Super ZZT" : " for ZZT")).toStdString());
        const QString folder = Path(QStringLiteral("g%1").arg(&c - cases)) + QDir::separator();
        ASSERT_TRUE(QDir().mkpath(folder));
        if (!c.present.isEmpty()) WriteBytes(folder + c.present, "MZ");
        testrun::SetGameFolder(folder);
        World().NewWorld(c.super);
        msgs.seen.clear();
        launcher.starts.clear();

        f->mnuFileTest->trigger();

        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs.seen.empty());
            EXPECT_EQ(launcher.starts.size(), 1u);
            continue;
        }
        ASSERT_EQ(msgs.seen.size(), 1u);
        EXPECT_TRUE(msgs.seen[0].text.startsWith(c.message)) << msgs.seen[0].text.toStdString();
        EXPECT_TRUE(msgs.seen[0].text.contains(folder)) << msgs.seen[0].text.toStdString();
        EXPECT_EQ(msgs.seen[0].buttons, toolkit::MsgButtons::OK);
        EXPECT_EQ(msgs.seen[0].title, QStringLiteral("Kov"));
        EXPECT_TRUE(launcher.starts.empty());
        for (const char* name : testrun::TempFileNames) EXPECT_FALSE(QFile::exists(folder + name)) << name;
    }
}

TEST_F(TestRunTest, MissingDosBoxSaysHowToInstallItAndWritesNothing) {
    launcher.emulator.clear();
    f->mnuFileTest->trigger();
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_TRUE(msgs.seen[0].text.contains(QStringLiteral("DOSBox"))) << msgs.seen[0].text.toStdString();
    EXPECT_TRUE(msgs.seen[0].text.contains(QStringLiteral("apt-get install dosbox")));
    EXPECT_TRUE(launcher.starts.empty());
    for (const char* name : testrun::TempFileNames) EXPECT_FALSE(QFile::exists(game + name)) << name;
}

// The test files cannot be written (a folder stands in the place of one of them, which stops
// even the superuser): the message names the game folder and nothing starts.
TEST_F(TestRunTest, UnwritableTestFilesNameTheGameFolder) {
    for (const char* blocked : {"@kovtest.zzt", "@kovexec.bat"}) {
        SCOPED_TRACE(blocked);
        ASSERT_TRUE(QDir(game).mkdir(QLatin1String(blocked)));
        msgs.seen.clear();
        f->mnuFileTest->trigger();
        ASSERT_EQ(msgs.seen.size(), 1u);
        EXPECT_TRUE(msgs.seen[0].text.startsWith(
            QStringLiteral("The test files could not be written into the game folder:\r\n") + game))
            << msgs.seen[0].text.toStdString();
        EXPECT_EQ(msgs.seen[0].icon, toolkit::MsgIcon::Critical);
        EXPECT_TRUE(launcher.starts.empty());
        QDir(game + QLatin1String(blocked)).removeRecursively();
    }
}

TEST_F(TestRunTest, FailedStartIsReported) {
    launcher.startResult = false;
    f->mnuFileTest->trigger();
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_TRUE(msgs.seen[0].text.startsWith(QStringLiteral("DOSBox could not be started:")));
}

// A font name that DOS would read as redirection or a variable is refused, not written.
TEST_F(TestRunTest, FontNameWithDosSyntaxIsRefused) {
    for (const QString& name : {QStringLiteral("a>b.com"), QStringLiteral("x|del.com"), QStringLiteral("%path%.com")}) {
        SCOPED_TRACE(name.toStdString());
        f->FontCommand = QStringLiteral("%N");
        f->LoadedFontName = name;
        msgs.seen.clear();
        f->mnuFileTest2->trigger();
        ASSERT_EQ(msgs.seen.size(), 1u);
        EXPECT_TRUE(msgs.seen[0].text.contains(name));
        EXPECT_FALSE(QFile::exists(game + QStringLiteral("@kovexec.bat")));
        EXPECT_TRUE(launcher.starts.empty());
    }
    // The plain test run does not use the name and goes ahead.
    msgs.seen.clear();
    f->mnuFileTest->trigger();
    EXPECT_TRUE(msgs.seen.empty());
    EXPECT_EQ(launcher.starts.size(), 1u);
}

// A name is refused only where the batch file would hold it: a font or palette without its
// command stays out of the file, whatever its name.
TEST_F(TestRunTest, UnsafeNameWithoutItsCommandIsNotRefused) {
    for (const bool fontUnsafe : {true, false}) {
        SCOPED_TRACE(fontUnsafe ? "font" : "palette");
        f->FontCommand = fontUnsafe ? QString() : QStringLiteral("font %N");
        f->LoadedFontName = fontUnsafe ? QStringLiteral("a>b.com") : QStringLiteral("good.com");
        f->PaletteCommand = fontUnsafe ? QStringLiteral("pal %N") : QString();
        f->LoadedPaletteName = fontUnsafe ? QStringLiteral("good.pld") : QStringLiteral("x|del.pld");
        msgs.seen.clear();
        launcher.starts.clear();
        f->mnuFileTest2->trigger();
        EXPECT_TRUE(msgs.seen.empty()) << (msgs.seen.empty() ? "" : msgs.seen[0].text.toStdString());
        EXPECT_EQ(launcher.starts.size(), 1u);
        EXPECT_EQ(BatchLinesOnDisk(game),
                  (QStringList{QStringLiteral("@echo off"), QStringLiteral("cls"),
                               fontUnsafe ? QStringLiteral("PAL good.pld") : QStringLiteral("FONT good.com"),
                               QStringLiteral("zzt.exe @kovtest.zzt")}));
    }
}

// Ctrl+T on the board view runs the plain test.
TEST_F(TestRunTest, CtrlTRunsTheTest) {
    f->FontCommand = QStringLiteral("%N");
    f->LoadedFontName = QStringLiteral("mine.com");
    QTest::keyClick(f->picMain, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(BatchLinesOnDisk(game), (QStringList{"@echo off", "cls", "zzt.exe @kovtest.zzt"}));
}

// Options > Game Folder... keeps the chosen folder in the settings; the test files go there and
// the shut-down deletes them from there and from the folder of an earlier run.
TEST_F(TestRunTest, GameFolderIsChosenKeptAndCleanedAtShutdown) {
    f->mnuFileTest->trigger();  // into the program's folder, the default
    ASSERT_TRUE(QFile::exists(game + QStringLiteral("@kovtest.zzt")));

    const QString other = Path(QStringLiteral("games")) + QDir::separator();
    ASSERT_TRUE(QDir().mkpath(other));
    WriteBytes(other + QStringLiteral("zzt.exe"), "MZ");
    chooser.answers = {QDir::cleanPath(other)};
    f->Commands().Action(QStringLiteral("options.gamefolder"))->trigger();
    ASSERT_EQ(chooser.seen.size(), 1u);
    EXPECT_TRUE(chooser.seen[0].folder);
    EXPECT_EQ(chooser.seen[0].initialFolder, game);
    EXPECT_EQ(testrun::GameFolder(AppFolder()), other);
    // Cancel keeps the folder.
    f->Commands().Action(QStringLiteral("options.gamefolder"))->trigger();
    EXPECT_EQ(testrun::GameFolder(AppFolder()), other);

    launcher.starts.clear();
    f->mnuFileTest->trigger();
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(QDir(launcher.starts[0].WorkingDirectory).canonicalPath(), QDir(other).canonicalPath());
    EXPECT_EQ(BatchLinesOnDisk(other), (QStringList{"@echo off", "cls", "zzt.exe @kovtest.zzt"}));

    Shutdown();
    for (const QString& folder : {game, other})
        for (const char* name : testrun::TempFileNames)
            EXPECT_FALSE(QFile::exists(folder + name)) << (folder + name).toStdString();
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("zzt.exe")));
    ASSERT_TRUE(Startup(QString()));  // for the fixture's own shut-down
}

}  // namespace
