// The recovery file: written at exit for an unsaved world, offered once at the next start.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>

#include "editor/worlddocument.h"
#include "support/caption.h"
#include "app/modMain.h"
#include "app/recovery.h"
#include "editor/frmEdit.h"
#include "editor/worlddocument.h"
#include "world/zztworld.h"

namespace {

using toolkit::MsgRequest;
using toolkit::MsgResult;

// Points the per-user data folder at a private temporary folder for one test.
class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        old_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home_.path().toLocal8Bit());
        ASSERT_TRUE(recovery::Folder().startsWith(home_.path())) << recovery::Folder().toStdString();
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", old_); }

    // A world the user has changed: a named ZZT or Super ZZT world with one painted tile.
    static void MakeEdited(clsZZTWorld& w, bool super, const std::string& name) {
        w.NewWorld(super);
        w.SetWorldName(name);
        w.SetBoardID(1, 7, 3, 21);
        w.SetBoardCol(1, 7, 3, 0x1E);
    }

    // Records every box and answers the questions with `answer`.
    toolkit::MsgResponder Recorder(MsgResult answer) {
        return [this, answer](const MsgRequest& r) {
            boxes_.push_back(r);
            return r.buttons == toolkit::MsgButtons::YesNo ? answer : MsgResult::OK;
        };
    }

    static bool AnyRecoveryFile() {
        return QFile::exists(recovery::FilePath(false)) || QFile::exists(recovery::FilePath(true));
    }

    QTemporaryDir home_;
    QByteArray old_;
    std::vector<MsgRequest> boxes_;
};

TEST_F(RecoveryTest, WritesOnlyUnsavedWorldsAndLeavesThemAsTheyWere) {
    clsZZTWorld w;
    std::string err;
    ASSERT_TRUE(recovery::SaveRecovery(w, err)) << err;
    EXPECT_FALSE(AnyRecoveryFile()) << "a world without changes needs no recovery";

    MakeEdited(w, false, "Cavern");
    ASSERT_TRUE(recovery::SaveRecovery(w, err)) << err;
    EXPECT_TRUE(QFile::exists(recovery::FilePath(false)));
    EXPECT_EQ(w.WorldName(), "Cavern");
    EXPECT_TRUE(w.UnsavedChanges());

    // A later exit with a Super ZZT world replaces the ZZT recovery file.
    MakeEdited(w, true, "Tower");
    ASSERT_TRUE(recovery::SaveRecovery(w, err)) << err;
    EXPECT_TRUE(QFile::exists(recovery::FilePath(true)));
    EXPECT_FALSE(QFile::exists(recovery::FilePath(false)));
}

TEST_F(RecoveryTest, NoFileAsksNothing) {
    clsZZTWorld w;
    EXPECT_EQ(recovery::OfferRecovery(w, Recorder(MsgResult::Yes)), recovery::Offer::None);
    EXPECT_TRUE(boxes_.empty());
}

// Both kinds of world come back whole, flagged unsaved, under their own name.
TEST_F(RecoveryTest, YesRestoresTheWorldAsUnsavedAndDeletesTheFile) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        boxes_.clear();
        {
            clsZZTWorld before;
            MakeEdited(before, super, "Lost Temple");
            std::string err;
            ASSERT_TRUE(recovery::SaveRecovery(before, err)) << err;
        }
        clsZZTWorld w;  // the fresh start-up world
        ASSERT_EQ(recovery::OfferRecovery(w, Recorder(MsgResult::Yes)), recovery::Offer::Recovered);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, "Kov was closed with unsaved changes to the world \"Lost Temple\" (a new world). "
                                  "Open the recovered world?");
        EXPECT_EQ(boxes_[0].title, QStringLiteral("Confirmation"));
        EXPECT_EQ(boxes_[0].buttons, toolkit::MsgButtons::YesNo);

        EXPECT_EQ(w.IsSuperZZT(), super);
        EXPECT_EQ(w.WorldName(), "Lost Temple");
        EXPECT_TRUE(w.UnsavedChanges());
        EXPECT_EQ(w.BoardID(1, 7, 3), 21);
        EXPECT_EQ(w.BoardCol(1, 7, 3), 0x1E);
        EXPECT_FALSE(AnyRecoveryFile());
    }
}

TEST_F(RecoveryTest, NoKeepsTheStartWorldAndStillDeletesTheFile) {
    {
        clsZZTWorld before;
        MakeEdited(before, true, "Discarded");
        std::string err;
        ASSERT_TRUE(recovery::SaveRecovery(before, err)) << err;
    }
    clsZZTWorld w;
    EXPECT_EQ(recovery::OfferRecovery(w, Recorder(MsgResult::No)), recovery::Offer::Declined);
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_FALSE(w.IsSuperZZT());
    EXPECT_EQ(w.WorldName(), "Untitled");
    EXPECT_FALSE(w.UnsavedChanges());
    EXPECT_FALSE(AnyRecoveryFile());
    // Asked once only: the next start finds nothing.
    EXPECT_EQ(recovery::OfferRecovery(w, Recorder(MsgResult::Yes)), recovery::Offer::None);
}

// A damaged recovery file never replaces the start world; the user hears why and is not asked again.
TEST_F(RecoveryTest, DamagedFileIsReportedAndLeavesTheWorld) {
    std::vector<uint8_t> good;
    {
        clsZZTWorld before;
        MakeEdited(before, false, "Damaged");
        std::string err;
        ASSERT_TRUE(before.EncodeWorld(good, err)) << err;
    }
    const std::vector<QByteArray> damaged = {
        QByteArray(),                                                            // empty
        QByteArray("\x07\x00garbage", 9),                                        // not a world
        QByteArray(reinterpret_cast<const char*>(good.data()), 600),            // cut inside board 0
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        boxes_.clear();
        QDir().mkpath(recovery::Folder());
        QFile f(recovery::FilePath(false));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged[i]);
        f.close();

        clsZZTWorld w;
        w.SetWorldName("Start");
        EXPECT_EQ(recovery::OfferRecovery(w, Recorder(MsgResult::Yes)), recovery::Offer::Unreadable);
        ASSERT_EQ(boxes_.size(), 2u);
        EXPECT_EQ(boxes_[1].icon, toolkit::MsgIcon::Critical);
        EXPECT_TRUE(boxes_[1].text.startsWith(QStringLiteral("The recovered world could not be opened:")));
        EXPECT_GT(boxes_[1].text.size(), QStringLiteral("The recovered world could not be opened:\r\n").size())
            << "the reason is missing";
        EXPECT_EQ(w.WorldName(), "Start");
        EXPECT_FALSE(w.UnsavedChanges());
        EXPECT_FALSE(AnyRecoveryFile());
    }
}

// Writes a recovery file as another editor left it: its world, the file it came from, a time.
void LeaveBehind(const QString& stem, bool super, const std::string& name, const QString& from, int ageSeconds) {
    QDir().mkpath(recovery::Folder());
    clsZZTWorld w;
    w.NewWorld(super);
    w.SetWorldName(name);
    w.SetBoardID(1, 2, 2, 21);
    std::vector<uint8_t> bytes;
    std::string err;
    ASSERT_TRUE(w.EncodeWorld(bytes, err)) << err;
    QFile f(recovery::Folder() + "/" + stem + (super ? ".szt" : ".zzt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    f.flush();  // the time is set after the last write
    // Hours apart, so that the order cannot depend on the file system's clock.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    f.close();
    if (!from.isEmpty()) {
        QFile fromFile(recovery::Folder() + "/" + stem + ".from");
        ASSERT_TRUE(fromFile.open(QIODevice::WriteOnly));
        fromFile.write(from.toUtf8());
    }
}

// Two editors ended with unsaved work: each left its own file, and the next start offers both,
// newest first, naming each world and its file. Yes opens that one; the other waits.
TEST_F(RecoveryTest, EveryEditorsWorkIsOfferedNewestFirst) {
    LeaveBehind("recovery-999991", false, "TOWN", "/home/u/zzt/TOWN.ZZT", 7200);
    LeaveBehind("recovery-999992", true, "MONSTER", QString(), 3600);
    clsZZTWorld w;
    QString from = "stale";
    EXPECT_EQ(recovery::OfferRecovery(w, Recorder(MsgResult::No), &from), recovery::Offer::Declined);
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].text, recovery::Question("MONSTER", QString()));
    EXPECT_EQ(boxes_[1].text, recovery::Question("TOWN", "/home/u/zzt/TOWN.ZZT"));
    EXPECT_EQ(boxes_[1].text, "Kov was closed with unsaved changes to the world \"TOWN\" (from /home/u/zzt/TOWN.ZZT). "
                              "Open the recovered world?");
    EXPECT_TRUE(QDir(recovery::Folder()).entryList(QDir::Files).isEmpty()) << "both offered, both gone";

    boxes_.clear();
    LeaveBehind("recovery-999991", false, "TOWN", "/home/u/zzt/TOWN.ZZT", 3600);
    LeaveBehind("recovery-999992", true, "MONSTER", QString(), 7200);
    ASSERT_EQ(recovery::OfferRecovery(w, Recorder(MsgResult::Yes), &from), recovery::Offer::Recovered);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(w.WorldName(), "TOWN");
    EXPECT_EQ(from, "/home/u/zzt/TOWN.ZZT");
    EXPECT_TRUE(w.UnsavedChanges());
    // MONSTER waits for the next start.
    boxes_.clear();
    clsZZTWorld next;
    ASSERT_EQ(recovery::OfferRecovery(next, Recorder(MsgResult::Yes), &from), recovery::Offer::Recovered);
    EXPECT_EQ(next.WorldName(), "MONSTER");
    EXPECT_TRUE(from.isEmpty());
    EXPECT_TRUE(QDir(recovery::Folder()).entryList(QDir::Files).isEmpty());
}

// An editor that still runs holds its claim: its file is neither offered nor removed, and this
// editor's writes leave it alone.
TEST_F(RecoveryTest, ARunningEditorsFileIsLeftAlone) {
    LeaveBehind("recovery-999993", false, "BUSY", QString(), 60);
    QLockFile running(recovery::Folder() + "/recovery-999993.lock");
    ASSERT_TRUE(running.tryLock(0));
    clsZZTWorld mine;
    MakeEdited(mine, true, "Mine");
    std::string err;
    ASSERT_TRUE(recovery::SaveRecovery(mine, err)) << err;
    MakeEdited(mine, false, "Mine");
    ASSERT_TRUE(recovery::SaveRecovery(mine, err)) << err;
    EXPECT_TRUE(QFile::exists(recovery::Folder() + "/recovery-999993.zzt"));

    clsZZTWorld w;
    EXPECT_EQ(recovery::OfferRecovery(w, Recorder(MsgResult::No)), recovery::Offer::Declined);
    ASSERT_EQ(boxes_.size(), 1u) << "only this process's own left-over file";
    EXPECT_EQ(boxes_[0].text, recovery::Question("Mine", QString()));
    EXPECT_TRUE(QFile::exists(recovery::Folder() + "/recovery-999993.zzt"));
    running.unlock();
    boxes_.clear();
    EXPECT_EQ(recovery::OfferRecovery(w, Recorder(MsgResult::No)), recovery::Offer::Declined);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, recovery::Question("BUSY", QString()));
}

// A board larger than a saved board may be is kept in the recovery file as it is; Save still
// refuses such a world.
TEST_F(RecoveryTest, ABoardTooLargeToSaveIsKeptInTheRecoveryFile) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        clsZZTWorld w;
        MakeEdited(w, super, "Huge");
        for (int i = 1; i <= 2; ++i) {
            const int n = w.CreateStat(1, i, 1);
            ASSERT_GT(n, 0);
            w.board(1).StatRef(n).Length = 20000;
            w.board(1).StatRef(n).Code.assign(20000, static_cast<char>('a' + i));
        }
        std::string err;
        std::vector<uint8_t> refused;
        EXPECT_FALSE(w.EncodeWorld(refused, err));
        ASSERT_TRUE(recovery::SaveRecovery(w, err)) << err;
        clsZZTWorld back;
        std::string warn;
        ASSERT_TRUE(back.LoadWorld(recovery::FilePath(super).toStdString(), err, warn)) << err;
        EXPECT_EQ(back.board(1).GetStat(2).Code, w.board(1).GetStat(2).Code);
        EXPECT_EQ(back.BoardID(1, 7, 3), 21);
        recovery::RemoveRecovery();
    }
}

TEST_F(RecoveryTest, UnwritableFolderFailsWithAReason) {
    // A plain file where the data folder should be makes the folder impossible to create.
    const QString blocker = home_.path() + QStringLiteral("/blocked");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    qputenv("XDG_DATA_HOME", blocker.toLocal8Bit());
    clsZZTWorld w;
    MakeEdited(w, false, "Nowhere");
    std::string err;
    EXPECT_FALSE(recovery::SaveRecovery(w, err));
    EXPECT_FALSE(err.empty());
    EXPECT_TRUE(w.UnsavedChanges());
}

// ---- through the editor's own start-up and exit ----

// Exit with unsaved changes, then start again: the world comes back once, as unsaved.
TEST_F(RecoveryTest, ExitWithUnsavedChangesIsOfferedAtTheNextStart) {
    toolkit::SetMsgBoxResponder(Recorder(MsgResult::Yes));
    toolkit::SetScreenSizeOverride(QSize(1024, 768));

    // First run: paint a tile on a Super ZZT world, then leave through File > Exit.
    int ticks = 0;
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (!EditorRunning || !MainWindow() || ++ticks < 3) return;
        script.stop();
        // Changes made as the editor makes them: steps on the document's undo stack.
        Document().NewWorld(true);
        WorldInformation info = WorldInformation::Read(World());
        info.Name = "Sky Tower";
        Document().ChangeWorldInfo(info);
        clsZZTBoard b = World().board(1);
        b.SetBoardID(90, 70, 21);
        b.SetBoardCol(90, 70, 0x0C);
        Document().ReplaceBoard(1, std::move(b), QStringLiteral("Paint"));
        MainWindow()->mnuFileExit->trigger();
    });
    script.start(10);
    RunEditor(QString());
    EXPECT_TRUE(boxes_.empty()) << "exiting asks nothing";
    ASSERT_TRUE(QFile::exists(recovery::FilePath(true)));

    // Second run: the question comes once and Yes opens the world as it was left.
    ASSERT_TRUE(Startup(QString()));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, recovery::Question("Sky Tower", QString()));
    EXPECT_EQ(boxes_[0].title, QStringLiteral("Confirmation"));
    EXPECT_TRUE(World().IsSuperZZT());
    EXPECT_EQ(World().WorldName(), "Sky Tower");
    EXPECT_TRUE(World().UnsavedChanges());
    EXPECT_EQ(World().BoardID(1, 90, 70), 21);
    EXPECT_TRUE(MainWindow()->HScroll->isEnabled()) << "the window is set up for the recovered world";
    EXPECT_EQ(MainWindow()->BoardWidth, 96);
    EXPECT_TRUE(kovtest::ShownCaption(MainWindow()).endsWith(QStringLiteral("Sky Tower*")));
    EXPECT_FALSE(AnyRecoveryFile());
    Shutdown();

    // A plain shut-down (no exit through the main loop) writes nothing; the next start is quiet.
    EXPECT_FALSE(AnyRecoveryFile());
    ASSERT_TRUE(Startup(QString()));
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(World().WorldName(), "Untitled");
    Shutdown();

    toolkit::SetScreenSizeOverride(std::nullopt);
    toolkit::SetMsgBoxResponder({});
}

// A world from a file comes back as that file's world: the question names both, and Save writes
// to that file again; the world stays unsaved until then.
TEST_F(RecoveryTest, ARecoveredWorldKeepsItsFile) {
    toolkit::SetMsgBoxResponder(Recorder(MsgResult::Yes));
    toolkit::SetScreenSizeOverride(QSize(1024, 768));
    const QString file = home_.path() + QStringLiteral("/TOWN.ZZT");
    {
        clsZZTWorld w;
        std::string err;
        ASSERT_TRUE(w.SaveWorld(file.toStdString(), false, err)) << err;
    }
    QTimer script;
    int ticks = 0;
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (!EditorRunning || !MainWindow() || ++ticks < 3) return;
        script.stop();
        MainWindow()->LoadFile(file, false);
        clsZZTBoard b = World().board(1);
        b.SetBoardID(4, 4, 21);
        Document().ReplaceBoard(1, std::move(b), QStringLiteral("Paint"));
        MainWindow()->mnuFileExit->trigger();
    });
    script.start(10);
    RunEditor(QString());
    ASSERT_TRUE(boxes_.empty());

    ASSERT_TRUE(Startup(QString()));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, recovery::Question("TOWN", file));
    EXPECT_EQ(Document().FilePath(), file);
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(World().BoardID(1, 4, 4), 21);
    Shutdown();
    toolkit::SetScreenSizeOverride(std::nullopt);
    toolkit::SetMsgBoxResponder({});
}

// When the recovery file cannot be written, the exit still asks nothing but says what was lost.
TEST_F(RecoveryTest, ExitThatCannotKeepTheWorldSaysSo) {
    const QString blocker = home_.path() + QStringLiteral("/blocked");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    qputenv("XDG_DATA_HOME", blocker.toLocal8Bit());
    toolkit::SetMsgBoxResponder(Recorder(MsgResult::Yes));
    toolkit::SetScreenSizeOverride(QSize(1024, 768));
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (!EditorRunning || !MainWindow()) return;
        script.stop();
        clsZZTBoard b = World().board(1);
        b.SetBoardID(5, 5, 21);
        Document().ReplaceBoard(1, std::move(b), QStringLiteral("Paint"));
        MainWindow()->mnuFileExit->trigger();
    });
    script.start(10);
    RunEditor(QString());
    toolkit::SetScreenSizeOverride(std::nullopt);
    toolkit::SetMsgBoxResponder({});

    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].buttons, toolkit::MsgButtons::OK);
    EXPECT_EQ(boxes_[0].icon, toolkit::MsgIcon::Critical);
    EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("The unsaved world could not be kept for the next start:")));
    EXPECT_TRUE(boxes_[0].text.contains(blocker)) << "the reason names the folder: " << boxes_[0].text.toStdString();
}

// A world without changes leaves no recovery file behind at exit.
TEST_F(RecoveryTest, CleanExitLeavesNothing) {
    toolkit::SetMsgBoxResponder(Recorder(MsgResult::Yes));
    toolkit::SetScreenSizeOverride(QSize(1024, 768));
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (!EditorRunning || !MainWindow()) return;
        script.stop();
        MainWindow()->close();
    });
    script.start(10);
    RunEditor(QString());
    EXPECT_FALSE(AnyRecoveryFile());
    EXPECT_TRUE(boxes_.empty());
    toolkit::SetScreenSizeOverride(std::nullopt);
    toolkit::SetMsgBoxResponder({});
}

}  // namespace
