// Work survives termination: SIGTERM and SIGHUP keep an unsaved world as an exit does, and while
// the world is unsaved the recovery file is refreshed at most once a minute.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "app/modMain.h"
#include "app/recovery.h"
#include "editor/frmEdit.h"
#include "editor/worlddocument.h"
#include "world/zztworld.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class TerminationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        old_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home_.path().toLocal8Bit());
        toolkit::SetMsgBoxResponder([this](const toolkit::MsgRequest& r) {
            boxes_.push_back(r);
            return toolkit::MsgResult::No;
        });
        toolkit::SetScreenSizeOverride(QSize(1024, 768));
    }
    void TearDown() override {
        toolkit::SetScreenSizeOverride(std::nullopt);
        toolkit::SetMsgBoxResponder({});
        SetRecoveryClockOverride(std::nullopt);
        qputenv("XDG_DATA_HOME", old_);
    }

    // The tile at (x, 0) of `board` in the recovery file; -1 when there is no file.
    static int RecoveredTile(int x, int board = 1) {
        const QString path = recovery::FilePath(false);
        if (!QFile::exists(path)) return -1;
        clsZZTWorld w;
        std::string error, warning;
        if (!w.LoadWorld(path.toStdString(), error, warning)) return -2;
        return w.BoardID(board, x, 0);
    }

    // Puts a wall at (x, 0) of the current board as the editor changes a board: one step on the
    // document's stack, which is what makes the world unsaved. Returns the element put there.
    static int EditAt(int x) {
        const int b = CurrentBoard();
        clsZZTBoard after = Document().World().board(b);
        after.SetBoardID(x, 0, 22);
        after.SetBoardCol(x, 0, 0x0E);
        Document().ReplaceBoard(b, std::move(after), QStringLiteral("Paint"));
        EXPECT_TRUE(Document().IsModified());
        return World().BoardID(b, x, 0);
    }

    // Runs the editor; `steps` run one after another, one per timer tick once the loop runs.
    void RunScript(std::vector<std::function<void()>> steps) {
        size_t next = 0;
        int ticks = 0;
        QTimer script;
        QObject::connect(&script, &QTimer::timeout, [&] {
            if (!EditorRunning || !MainWindow() || ++ticks < 3) return;
            if (next < steps.size()) steps[next++]();
        });
        script.start(20);
        RunEditor(QString());
        EXPECT_EQ(next, steps.size()) << "the editor ended before the script did";
    }

    QTemporaryDir home_;
    QByteArray old_;
    std::vector<toolkit::MsgRequest> boxes_;
};

// One recovery file refreshed by the clock: a minute after the world became unsaved, then at most
// once a minute, and removed once the world is saved.
TEST_F(TerminationTest, KeeperWritesAtMostOnceAMinuteAndOnlyChanges) {
    clsZZTWorld w;
    recovery::Keeper keeper;
    const Clock::time_point t0 = Clock::now();
    struct Step {
        int seconds;
        bool unsaved;
        int paint;     // paints element 21 at (paint, 0) of board 1 first; -1: nothing
        int expectAt;  // x whose tile the file must show as 21; -1: no file
    } steps[] = {
        {0, false, -1, -1},    // nothing unsaved: nothing written
        {1, true, 1, -1},      // the first change starts the minute
        {60, true, -1, -1},    // not yet a minute
        {61, true, -1, 1},     // a minute on: written
        {80, true, 2, 1},      // within the next minute: not yet
        {121, true, -1, 2},    // a minute after the last write: refreshed
        {300, true, -1, 2},    // nothing new: left as it is
        {301, false, -1, -1},  // saved: this session's file goes
        {302, true, 3, -1},    // unsaved again: a new minute starts
        {362, true, -1, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.seconds);
        if (s.paint >= 0) w.SetBoardID(1, s.paint, 0, 21);
        keeper.Tick(w, s.unsaved, t0 + std::chrono::seconds(s.seconds));
        if (s.expectAt < 0) {
            EXPECT_EQ(RecoveredTile(1), -1);
        } else {
            EXPECT_EQ(RecoveredTile(s.expectAt), 21);
            if (s.paint >= 0 && s.paint != s.expectAt) {
                EXPECT_EQ(RecoveredTile(s.paint), 0) << "written too early";
            }
        }
    }
    // A file the session did not write (another instance's) is left alone when this world is clean.
    recovery::Keeper other;
    other.Tick(w, false, t0);
    EXPECT_EQ(RecoveredTile(3), 21);
}

struct SignalCase {
    const char* name;
    int signo;
    bool dialogOpen;  // a modal dialog's own loop is running when the signal comes
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class TerminationSignals : public TerminationTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(TerminationSignals, KeepTheUnsavedWorldAsAnExitDoes) {
    const SignalCase& c = GetParam();
    bool inDialog = false;
    int painted = -1;
    RunScript({
        [&] { painted = EditAt(5); },
        [&] {
            if (!c.dialogOpen) {
                ::kill(::getpid(), c.signo);
                return;
            }
            QDialog dialog(MainWindow());
            QTimer::singleShot(50, [&] {
                inDialog = dialog.isVisible();
                ::kill(::getpid(), c.signo);
            });
            dialog.exec();  // ends when the signal closes it
        },
    });
    EXPECT_FALSE(EditorRunning);
    EXPECT_EQ(MainWindow(), nullptr) << "the editor shut down";
    EXPECT_EQ(RecoveredTile(5, 0), painted);
    EXPECT_TRUE(boxes_.empty()) << "nothing is asked";
    if (c.dialogOpen) {
        EXPECT_TRUE(inDialog);
    }

    // The handlers went with the editor: the next start offers the world once.
    boxes_.clear();
    toolkit::SetMsgBoxResponder([this](const toolkit::MsgRequest& r) {
        boxes_.push_back(r);
        return toolkit::MsgResult::Yes;
    });
    ASSERT_TRUE(Startup(QString()));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(World().BoardID(0, 5, 0), painted);
    EXPECT_TRUE(Document().IsModified());
    Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignals,
                         ::testing::Values(SignalCase{"Term", SIGTERM, false}, SignalCase{"Hangup", SIGHUP, false},
                                           SignalCase{"Interrupt", SIGINT, false},
                                           SignalCase{"TermDuringADialog", SIGTERM, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// After a termination signal no box can tell that the world could not be kept: standard error does.
TEST_F(TerminationTest, ARecoveryFileThatCannotBeWrittenAfterASignalIsReportedOnStandardError) {
    const QString blocker = home_.path() + QStringLiteral("/blocked");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    qputenv("XDG_DATA_HOME", blocker.toLocal8Bit());
    testing::internal::CaptureStderr();
    RunScript({[] { EditAt(3); }, [] { ::kill(::getpid(), SIGTERM); }});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("the unsaved world could not be kept for the next start"), std::string::npos) << err;
    EXPECT_NE(err.find(blocker.toStdString()), std::string::npos) << err;
    EXPECT_TRUE(boxes_.empty());
}

// Through the running editor: a crash after a minute loses at most that minute.
TEST_F(TerminationTest, TheMainLoopRefreshesTheFileWhileUnsaved) {
    Clock::time_point now = Clock::now();
    SetRecoveryClockOverride([&now] { return now; });
    int first = -1, second = -1;
    std::vector<std::function<void()>> steps = {
        [&] { first = EditAt(1); },
        [&] { now += 59s; },
        [] { EXPECT_EQ(RecoveredTile(1, 0), -1) << "not within the first minute"; },
        [&] { now += 2s; },
        [&] { EXPECT_EQ(RecoveredTile(1, 0), first) << "a minute after the first change"; },
        [&] {
            second = EditAt(2);
            now += 30s;
        },
        [] { EXPECT_EQ(RecoveredTile(2, 0), 0) << "not within the minute"; },
        [&] { now += 31s; },
        [&] { EXPECT_EQ(RecoveredTile(2, 0), second) << "a minute on"; },
        // Undoing back to the saved state makes the world saved again: the file goes.
        [] {
            Document().UndoStack().undo();
            Document().UndoStack().undo();
            EXPECT_FALSE(Document().IsModified());
        },
        [] { EXPECT_EQ(RecoveredTile(1, 0), -1) << "a saved world leaves no recovery file"; },
        [] { MainWindow()->mnuFileExit->trigger(); },
    };
    RunScript(steps);
    EXPECT_EQ(RecoveredTile(1), -1);
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
