// Start-up through shut-down of the real editor: screen check, empty world, command-line
// file, modal depth, temporary files at exit, and no question asked on the way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <chrono>
#include <ctime>
#include <optional>

#include "app/modMain.h"
#include "editor/recentfiles.h"
#include "editor/frmEdit.h"
#include "editor/worlddocument.h"
#include "editor/test_frmEdit_fixture.h"
#include "platform/toolkit.h"
#include "sound/clsZZTSound.h"
#include "sound/sdlaudiooutput.h"
#include "world/zztworld.h"

using kovtest::MsgRecorder;
using kovtest::RunCycles;

namespace {

// A scratch folder with a saved world in it whose path has a space.
class ScratchWorlds {
public:
    ScratchWorlds() {
        dir_ = QDir::tempPath() + "/kov startup " + QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(dir_);
    }
    ~ScratchWorlds() { QDir(dir_).removeRecursively(); }
    const QString& Dir() const { return dir_; }

    // A world of `extraBoards` + 2 boards saved as `name`; its world name becomes the base name.
    QString Make(const QString& name, int extraBoards, bool superZZT = false) const {
        clsZZTWorld w;
        w.NewWorld(superZZT);
        for (int i = 0; i < extraBoards; ++i) w.CreateNewBoard();
        const QString path = dir_ + "/" + name;
        std::string err;
        EXPECT_TRUE(w.SaveWorld(path.toStdString(), false, err)) << err;
        return path;
    }

private:
    QString dir_;
};

class StartupTest : public ::testing::Test {
protected:
    MsgRecorder msgs;
    QTemporaryDir settingsHome;  // other test programs save their recent lists side by side
    void SetUp() override {
        ASSERT_TRUE(settingsHome.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
        msgs.Install();
        toolkit::SetScreenSizeOverride(QSize(1024, 768));
    }
    void TearDown() override {
        if (MainWindow()) Shutdown();
        toolkit::SetScreenSizeOverride(std::nullopt);
    }
};

}  // namespace

TEST_F(StartupTest, EmptyCommandLineGivesEmptyZZTWorldAndRunsUntilClosed) {
    ASSERT_TRUE(Startup(QString()));
    frmEdit* f = MainWindow();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(EditorRunning);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(kovtest::ShownCaption(f), "Kov editor :: EDIT :: Untitled");
    EXPECT_EQ(f->mnuBoardTitle->title(), "0: Title Screen");
    EXPECT_EQ(World().BoardCount(), 1);
    EXPECT_FALSE(World().IsSuperZZT());
    EXPECT_EQ(CurrentBoard(), 0);
    EXPECT_EQ(f->picMain->size(), QSize(480, 400));
    EXPECT_TRUE(f->tmrMain->isActive());
    EXPECT_TRUE(f->tmrCursor->isActive());
    EXPECT_EQ(QApplication::focusWidget(), f->picMain);

    RunCycles(5);
    QTimer::singleShot(0, f, &QWidget::close);  // the user closes the window, seen in the loop
    int guard = 0;
    RunMainLoop([&] { return ++guard > 50; });
    EXPECT_FALSE(EditorRunning);
    EXPECT_EQ(guard, 1);
    Shutdown();
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_TRUE(msgs.seen.empty());
}

TEST_F(StartupTest, CommandLineNamesTheWorldToOpen) {
    ScratchWorlds scratch;
    const QString spaced = scratch.Make("my world.zzt", 3);  // path with spaces
    const QString super = scratch.Make("big.SZT", 1, true);  // upper-case extension
    struct Case {
        QString commandLine;
        QString worldName;  // "Untitled": nothing opened
        int lastBoard;
        bool superZZT;
        QString file;  // as the caption names it
    };
    const Case cases[] = {
        {spaced, "my world", 4, false, "my world.zzt"},
        {"\"" + spaced + "\"", "my world", 4, false, "my world.zzt"},
        {"\"" + spaced + "\" --ignored", "my world", 4, false, "my world.zzt"},
        {super, "big", 2, true, "big.SZT"},
        {"\"" + spaced, "Untitled", 1, false, {}},  // no closing quote: nothing
        {scratch.Dir() + "/absent.zzt", "Untitled", 1, false, {}},
        {QString(), "Untitled", 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString());
        ASSERT_TRUE(Startup(c.commandLine));
        EXPECT_EQ(QString::fromStdString(World().WorldName()), c.worldName);
        EXPECT_EQ(World().BoardCount(), c.lastBoard);
        EXPECT_EQ(World().IsSuperZZT(), c.superZZT);
        EXPECT_EQ(kovtest::ShownCaption(MainWindow()),
                  "Kov editor :: EDIT :: " + c.worldName + (c.file.isEmpty() ? QString() : " (" + c.file + ")"));
        EXPECT_EQ(MainWindow()->HScroll->isEnabled(), c.superZZT);
        EXPECT_EQ(MainWindow()->mnuBoardTitle->actions().size(), c.lastBoard + 5);
        RunCycles(2);
        Shutdown();
        EXPECT_TRUE(msgs.seen.empty());
    }
}

// The window appears with the world of the command line in it: its first frame is the world,
// never the empty world that start-up makes first.
TEST_F(StartupTest, WindowIsShownWithTheCommandLineWorldLoaded) {
    ScratchWorlds scratch;
    const QString super = scratch.Make("shown.szt", 2, true);
    struct Seen : QObject {
        std::vector<std::pair<QEvent::Type, QString>> events;  // the file open at each
        bool eventFilter(QObject* watched, QEvent* e) override {
            const bool window = MainWindow() && (watched == MainWindow() || watched == MainWindow()->picMain);
            if (window && (e->type() == QEvent::Show || e->type() == QEvent::Paint))
                events.emplace_back(e->type(), QFileInfo(Document().FilePath()).fileName());
            return false;
        }
    } seen;
    qApp->installEventFilter(&seen);
    ASSERT_TRUE(Startup(super));
    RunCycles(3);
    qApp->removeEventFilter(&seen);
    ASSERT_FALSE(seen.events.empty());
    EXPECT_EQ(seen.events.front().first, QEvent::Show);
    for (const auto& [type, file] : seen.events) EXPECT_EQ(file, "shown.szt") << "event " << type;
    EXPECT_TRUE(World().IsSuperZZT());
    Shutdown();
}

TEST_F(StartupTest, BrokenCommandLineWorldIsReportedAndTheEmptyWorldKept) {
    ScratchWorlds scratch;
    const QString bad = scratch.Dir() + "/broken.zzt";
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xff\xff\x05\x00", 4));  // a ZZT world of six boards, cut short
    }
    ASSERT_TRUE(Startup("\"" + bad + "\""));
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_TRUE(msgs.seen[0].text.startsWith(bad + "\r\n")) << msgs.seen[0].text.toStdString();
    EXPECT_GT(msgs.seen[0].text.size(), bad.size() + 2);  // the reason follows the name
    EXPECT_EQ(msgs.seen[0].buttons, toolkit::MsgButtons::OK);
    EXPECT_EQ(World().WorldName(), "Untitled");
    EXPECT_EQ(World().BoardCount(), 1);
    EXPECT_EQ(kovtest::ShownCaption(MainWindow()), "Kov editor :: EDIT :: Untitled");
}

TEST_F(StartupTest, ScreenCheckAsksBelow800x600) {
    struct Case {
        QSize screen;
        bool asked;
        toolkit::MsgResult answer;
        bool runs;
    };
    const Case cases[] = {
        {{800, 600}, false, toolkit::MsgResult::No, true},
        {{799, 600}, true, toolkit::MsgResult::No, false},
        {{800, 599}, true, toolkit::MsgResult::No, false},
        {{640, 480}, true, toolkit::MsgResult::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width()) + "x" + std::to_string(c.screen.height()));
        msgs.seen.clear();
        msgs.answers = {c.answer};
        toolkit::SetScreenSizeOverride(c.screen);
        EXPECT_EQ(Startup(QString()), c.runs);
        EXPECT_EQ(MainWindow() != nullptr, c.runs);
        ASSERT_EQ(msgs.seen.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(msgs.seen[0].title, "Low Resolution");
            EXPECT_EQ(msgs.seen[0].text,
                      "Your screen resolution may be too low to use this editor effectively.\r\nRun it anyway?");
            EXPECT_EQ(msgs.seen[0].buttons, toolkit::MsgButtons::YesNo);
        }
        if (MainWindow()) Shutdown();
    }
}

TEST_F(StartupTest, NestedModalDialogsKeepTheMainWindowDisabled) {
    ASSERT_TRUE(Startup(QString()));
    frmEdit* f = MainWindow();
    // A dialog as the editor's dialogs behave: BeginModal on load, EndModal on unload.
    struct Dialog : QDialog {
        explicit Dialog(QWidget* parent) : QDialog(parent) {}
        void showEvent(QShowEvent* e) override {
            MainWindow()->BeginModal();
            QDialog::showEvent(e);
        }
        void done(int r) override {
            QDialog::done(r);
            MainWindow()->EndModal();
        }
    };
    Dialog outer(f);
    outer.show();
    RunCycles(1);
    EXPECT_EQ(MainWindow()->ModalDepth, 1);
    EXPECT_FALSE(f->InputEnabled());
    EXPECT_FALSE(f->picMain->isEnabled());
    EXPECT_TRUE(outer.isEnabled());  // the dialog itself still takes input
    {
        Dialog inner(&outer);
        inner.show();
        RunCycles(1);
        EXPECT_EQ(MainWindow()->ModalDepth, 2);
        EXPECT_TRUE(inner.isEnabled());
        inner.reject();
        RunCycles(1);
        EXPECT_EQ(MainWindow()->ModalDepth, 1);
        EXPECT_FALSE(f->InputEnabled());
    }
    outer.accept();
    RunCycles(1);
    EXPECT_EQ(MainWindow()->ModalDepth, 0);
    EXPECT_TRUE(f->InputEnabled());
    EXPECT_TRUE(f->picMain->isEnabled());
}

TEST_F(StartupTest, ShutdownDeletesTheTestRunFilesWithoutAsking) {
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "files present" : "files absent");
        ASSERT_TRUE(Startup(QString()));
        World().SetBoardID(0, 2, 2, 21);  // unsaved changes do not stop the exit
        QStringList paths;
        for (const char* name : TempFileNames) {
            paths << AppFolder() + name;
            if (present) {
                QFile file(paths.back());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("temporary");
            }
        }
        ASSERT_TRUE(AppFolder().endsWith(QDir::separator()));
        MainWindow()->mnuFileExit->trigger();
        RunMainLoop([] { return true; });
        EXPECT_FALSE(EditorRunning);
        Shutdown();
        for (const QString& p : paths) EXPECT_FALSE(QFile::exists(p)) << p.toStdString();
        EXPECT_TRUE(msgs.seen.empty());
    }
}

// With no sound device, or only the dummy one, the editor starts, plays music in its loop at
// the music's own pace, and exits, all without a word.
TEST_F(StartupTest, MusicWithoutASoundDeviceKeepsItsTimeAndSaysNothing) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    for (const char* driver : {"no-such-driver", "dummy"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        ASSERT_TRUE(Startup(QString()));
        EXPECT_EQ(ProgramPlayer(), &Sound()) << "the windows play on the program's player";
        RunCycles(2);
        Sound().AddToBuffer("CDE");
        int cycles = 0;
        const auto start = std::chrono::steady_clock::now();
        RunMainLoop([&] { return ++cycles >= 100 || !Sound().Playing(); });
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Three notes of a timer tick each (1/18.2 s); the last cycle reaches a cycle ahead.
        EXPECT_GE(ms, 3000 / 18.2 - 2 * clsZZTSound::CycleMs);
        EXPECT_LT(cycles, 100);
        Sound().AddToBuffer("WC");
        RunCycles(3);
        EXPECT_TRUE(Sound().Playing());
        QTimer::singleShot(0, MainWindow(), &QWidget::close);
        RunMainLoop([] { return false; });
        EXPECT_FALSE(EditorRunning);
        Shutdown();
        EXPECT_EQ(MainWindow(), nullptr);
        EXPECT_EQ(ProgramPlayer(), nullptr);
        EXPECT_TRUE(msgs.seen.empty());
    }
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

// Without music the loop waits for events: left alone on a static board the window's timers stop
// and nothing wakes the program, input starts them again, and music started from an event
// while the loop sleeps is played at its own pace of 50/3 ms a cycle.
TEST_F(StartupTest, IdleLoopSleepsAndMusicKeepsItsPace) {
    ASSERT_TRUE(Startup(QString()));
    frmEdit* f = MainWindow();
    using Clock = std::chrono::steady_clock;
    // Left alone for 400 ms, and then for as long as a loaded machine takes to run the window's
    // last ticks (up to 10 s), the loop ends once both timers have stopped by themselves.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if ((!f->tmrMain->isActive() && !f->tmrCursor->isActive()) || Clock::now() > deadline)
            EditorRunning = false;
    });
    QTimer::singleShot(400, [&] { poll.start(20); });
    RunMainLoop();
    poll.stop();
    ASSERT_FALSE(EditorRunning);
    EditorRunning = true;
    EXPECT_FALSE(f->tmrMain->isActive());
    EXPECT_FALSE(f->tmrCursor->isActive());
    QTest::keyClick(f->picMain, Qt::Key_Right);
    EXPECT_TRUE(f->tmrCursor->isActive());
    EXPECT_TRUE(f->tmrMain->isActive());

    std::optional<Clock::time_point> start, end;
    QTimer::singleShot(30, [&] {
        start = Clock::now();
        Sound().AddToBuffer("CDE");  // three notes of a timer tick each (1/18.2 s)
    });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (start && !end && !Sound().Playing()) {
            end = Clock::now();
            EditorRunning = false;
        }
    });
    watch.start(1);
    RunMainLoop();
    ASSERT_TRUE(end.has_value());
    const double ms = std::chrono::duration<double, std::milli>(*end - *start).count();
    // The player hands each cycle's music out a cycle ahead, so it falls idle a cycle early.
    EXPECT_GE(ms, 3000 / 18.2 - 2 * clsZZTSound::CycleMs);
    EditorRunning = true;
    Shutdown();
}

TEST_F(StartupTest, SelectBoardCachesTheBoardsExits) {
    ASSERT_TRUE(Startup(QString()));
    World().SetBoardInfo(1, 9, 1, 1, 2, 3, 4, 5, 120);
    SelectBoard(1);
    EXPECT_EQ(CurrentBoard(), 1);
    EXPECT_EQ(CurrentBoardInfo().Shots, 9);
    EXPECT_EQ(CurrentBoardInfo().BoardN, 2);
    EXPECT_EQ(CurrentBoardInfo().BoardS, 3);
    EXPECT_EQ(CurrentBoardInfo().BoardW, 4);
    EXPECT_EQ(CurrentBoardInfo().BoardE, 5);
    EXPECT_EQ(CurrentBoardInfo().Time, 120);
    World().SetBoardInfo(1, 0, 0, 0, 7, 7, 7, 7, 0);  // not seen until selected again
    EXPECT_EQ(CurrentBoardInfo().BoardN, 2);
}

TEST_F(StartupTest, RecentFilesOutliveTheRun) {
    ASSERT_TRUE(Startup(QString()));
    const QString path = QDir::tempPath() + "/kept for later.zzt";
    AddRecentFile(path);
    Shutdown();
    RecentFiles.fill(QString());
    ASSERT_TRUE(Startup(QString()));
    EXPECT_EQ(RecentFiles[0], path);
    RecentFiles.fill(QString());
    Shutdown();  // leaves the store empty for the other tests
}

TEST(CommandLine, FileNamedByTheText) {
    const std::pair<QString, std::optional<QString>> cases[] = {
        {"", std::nullopt},
        {"C:\\worlds\\town.zzt", "C:\\worlds\\town.zzt"},
        {"/tmp/a b/town.zzt", "/tmp/a b/town.zzt"},
        {"\"/tmp/a b/town.zzt\"", "/tmp/a b/town.zzt"},
        {"\"/tmp/a b/town.zzt\" extra", "/tmp/a b/town.zzt"},
        {"\"/tmp/a b/town.zzt", std::nullopt},
        {"\"\"", ""},
    };
    for (const auto& [text, file] : cases) EXPECT_EQ(CommandLineFile(text), file) << text.toStdString();
}

TEST(MainLoopPace, CyclesSleepAtLeastFiftyThirdsOfAMillisecond) {
    clsZZTSound sound(std::make_unique<SdlAudioOutput>());
    sound.ProcessCycle();
    const auto wall0 = std::chrono::steady_clock::now();
    const std::clock_t cpu0 = std::clock();
    constexpr int kCycles = 30;
    for (int i = 0; i < kCycles; ++i) sound.ProcessCycle();
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    EXPECT_GE(wallMs, kCycles * clsZZTSound::CycleMs - 0.5);
    // Waiting by sleeping: the processor is almost idle while the cycles pass.
    EXPECT_LT(cpuMs, wallMs / 4);
}
