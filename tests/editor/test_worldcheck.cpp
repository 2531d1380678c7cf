// The World Check window in the running editor: opened by its shortcut beside the board, the
// same findings as the command line, a one-board recheck after a one-cell edit, a double click
// that goes to the code line, and the question before saving a world with errors.
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTreeWidget>
#include <deque>
#include <filesystem>

#include "dialogs/clsCodeBox.h"
#include "dialogs/frmStatInfo.h"
#include "editor/worldcheckwindow.h"
#include "support/checkfixture.h"
#include "support/paths.h"
#include "test_frmEdit_fixture.h"

namespace {

using kovtest::RunCycles;

class WorldCheckTest : public kovtest::EditorTest {
protected:
    WorldDocument& Doc() { return f->Doc; }

    WorldCheckWindow* Open() {
        QTest::keyClick(f->picMain, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        RunCycles(2);
        return f->findChild<WorldCheckWindow*>();
    }

    // The window's rows as the fixture and the command line write them, information left out.
    static std::string Rows(const WorldCheckWindow& w) {
        std::string out;
        for (int i = 0; i < w.List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = w.List()->topLevelItem(i);
            if (row->text(0) == "info") continue;
            out += (row->text(0) + ": " + row->text(1) + "\n").toStdString();
        }
        return out;
    }

    int RowOf(const WorldCheckWindow& w, const char* rule) {
        const auto& findings = w.Checker().Findings();
        for (size_t i = 0; i < findings.size(); ++i)
            if (findings[i].Rule == rule) return static_cast<int>(i);
        return -1;
    }

    // An object on board 1 whose third line is not a command.
    void BadObject() {
        kovtest::EditBoard(1, [](clsZZTBoard& b) {
            b.SetBoardID(19, 9, 36);
            const int n = b.CreateStat(19, 9);
            b.SetObjectOOP(n, "@guard\r\n#end\r\n#open\r\n:touch\r\n#go up\r\n");
        });
    }
};

TEST_F(WorldCheckTest, ShortcutDocksTheWindowBesideTheBoard) {
    WorldCheckWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f->dockWidgetArea(w), Qt::RightDockWidgetArea);
    EXPECT_FALSE(w->isFloating());
    EXPECT_TRUE(w->features() & QDockWidget::DockWidgetFloatable);
    // The window is not modal: the board still takes keys.
    EXPECT_TRUE(f->isEnabled());
    // A second press shows the same window.
    EXPECT_EQ(Open(), w);
    EXPECT_EQ(f->findChildren<WorldCheckWindow*>().size(), 1);
}

TEST_F(WorldCheckTest, RealWorldsShowTheConfirmedFindings) {
    KOV_REQUIRE_WORLDS();
    WorldCheckWindow* w = Open();
    ASSERT_NE(w, nullptr);
    for (const std::filesystem::path& file : kovtest::RealWorlds()) {
        SCOPED_TRACE(file.string());
        std::string error, warning;
        ASSERT_TRUE(Doc().LoadWorld(file.string(), error, warning)) << error;
        EXPECT_EQ(Rows(*w), kovtest::ConfirmedFindings(file));
    }
}

TEST_F(WorldCheckTest, AOneCellEditRechecksThatBoardOnly) {
    WorldCheckWindow* w = Open();
    ASSERT_NE(w, nullptr);
    const int worldChecks = w->WorldChecks(), boardChecks = w->BoardChecks();
    EXPECT_EQ(RowOf(*w, "player-clone"), -1);
    clsZZTBoard after = Doc().World().board(Doc().CurrentBoard());
    after.SetBoardID(3, 3, 4);  // a second player
    ASSERT_TRUE(Doc().Paint(Doc().CurrentBoard(), std::move(after)));
    EXPECT_EQ(w->BoardChecks(), boardChecks + 1);
    EXPECT_EQ(w->WorldChecks(), worldChecks);
    const int row = RowOf(*w, "player-clone");
    ASSERT_GE(row, 0);
    EXPECT_EQ(w->List()->topLevelItem(row)->text(0), "warning");
    // Undo takes the finding away again.
    Doc().UndoStack().undo();
    EXPECT_EQ(RowOf(*w, "player-clone"), -1);
}

TEST_F(WorldCheckTest, DoubleClickGoesToTheCodeLineAndTheDialogUnderlinesFindings) {
    BadObject();
    Doc().SelectBoard(0);
    WorldCheckWindow* w = Open();
    ASSERT_NE(w, nullptr);
    const int row = RowOf(*w, "bad-command");
    ASSERT_GE(row, 0);
    QTreeWidgetItem* item = w->List()->topLevelItem(row);
    w->List()->scrollToItem(item);
    RunCycles(2);
    const QRect cell = w->List()->visualItemRect(item);
    ASSERT_TRUE(cell.isValid());
    // A double click comes after the first click's press and release.
    QTest::mouseClick(w->List()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w->List()->viewport(), Qt::LeftButton, {}, cell.center());
    RunCycles(2);
    EXPECT_EQ(Doc().CurrentBoard(), 1);
    EXPECT_EQ(f->CursorX, 19);
    EXPECT_EQ(f->CursorY, 9);
    frmStatInfo* d = f->StatEditor();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TabStrip->currentIndex(), 1);
    EXPECT_EQ(d->txtCode1->textCursor().blockNumber() + 1, 3);
    EXPECT_EQ(d->txtCode1->MarkedLines(), (std::vector<int>{3, 5}));
    d->reject();
    RunCycles(2);
}

TEST_F(WorldCheckTest, SavingAWorldWithErrorsAsksOnce) {
    BadObject();
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("worldcheck-%1.zzt").arg(QCoreApplication::applicationPid()));
    QFile::remove(path);
    std::string error;
    ASSERT_TRUE(Doc().SaveWorld(path.toStdString(), error)) << error;
    kovtest::EditBoard(1, [](clsZZTBoard& b) { b.SetBoardID(30, 20, 21); });  // unsaved, with a file
    std::vector<QString> asked;
    std::deque<int> answers;
    toolkit::SetChooseBoxResponder([&](const toolkit::MsgRequest& r, const QStringList& buttons) {
        asked.push_back(r.text);
        EXPECT_EQ(buttons, (QStringList{"Save Anyway", "Show Problems", "Cancel"}));
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
    const int errors = 2;  // #OPEN and #GO UP
    const QString question = QStringLiteral("This world has 2 problems the game will stumble on.");

    answers = {2};  // Cancel
    QTest::keyClick(f->picMain, Qt::Key_S, Qt::ControlModifier);
    RunCycles(1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], question);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(f->findChild<WorldCheckWindow*>()->isVisible(), false);

    answers = {1};  // Show Problems
    QTest::keyClick(f->picMain, Qt::Key_S, Qt::ControlModifier);
    RunCycles(1);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(f->findChild<WorldCheckWindow*>()->isVisible());

    answers = {0};  // Save Anyway
    QTest::keyClick(f->picMain, Qt::Key_S, Qt::ControlModifier);
    RunCycles(1);
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_FALSE(Doc().IsModified());

    // The same errors again: saved without asking; a new error asks again.
    kovtest::EditBoard(1, [](clsZZTBoard& b) { b.SetBoardID(2, 2, 22); });
    QTest::keyClick(f->picMain, Qt::Key_S, Qt::ControlModifier);
    RunCycles(1);
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_FALSE(Doc().IsModified());
    kovtest::EditBoard(1, [](clsZZTBoard& b) { b.InfoRef().BoardN = 200; });
    answers = {2};
    QTest::keyClick(f->picMain, Qt::Key_S, Qt::ControlModifier);
    RunCycles(1);
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[3], QStringLiteral("This world has %1 problems the game will stumble on.").arg(errors + 1));

    // One error is one problem.
    kovtest::EditBoard(1, [](clsZZTBoard& b) {
        b.InfoRef().BoardN = 0;
        b.SetObjectOOP(b.StatCount(), "@guard\r\n#end\r\n#open\r\n");
    });
    answers = {2};
    QTest::keyClick(f->picMain, Qt::Key_S, Qt::ControlModifier);
    RunCycles(1);
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[4], QStringLiteral("This world has 1 problem the game will stumble on."));
    toolkit::SetChooseBoxResponder({});
    QFile::remove(path);
}

}  // namespace
