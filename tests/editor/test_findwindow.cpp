// Find in World, Replace Tiles, Select Same and the stats list through the real window: the
// commands of the table, the lists they show, going to a match, and the steps they push.
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "dialogs/clsCodeBox.h"
#include "editor/boardedit/selectsame.h"
#include "editor/commands.h"
#include "editor/findwindow.h"
#include "editor/statslist.h"
#include "editor/toolpanel.h"
#include "support/paths.h"
#include "test_frmEdit_fixture.h"
#include "world/zztworld.h"

namespace {

// Drives the editor through its command table and widgets, then compares what the lists, status
// bar and undo stack show with values computed from the world data itself. The tests load
// TOWN.ZZT, run commands by id, let the event loop catch up, and read the tool windows back.
// World() is a live view of the open document, so a test that needs the state before an edit
// copies it first. The expected tile sets come from boardedit::TilesLike and the stat counts from
// the board, so the figures on screen have an independent check.
class FindWindowTest : public kovtest::EditorTest {
protected:
    // Pins the board count because the tests name boards and match counts of this one world. A
    // failed ASSERT ends only this helper, not the test that called it.
    void LoadTown() {
        f->LoadFile(QString::fromStdString((kovtest::WorldsDir() / "TOWN.ZZT").string()), false);
        ASSERT_EQ(World().BoardCount(), 33);
    }
    // Takes the same path as a menu or shortcut: the id is looked up in the table and its row is
    // run. The event pass afterwards lets queued updates land before the caller asserts.
    void Run(const char* id) {
        const commands::Command* row = commands::Find(id);
        ASSERT_NE(row, nullptr) << id;
        f->Commands().Run(*row);
        QApplication::processEvents();
    }
    FindWindow* Finder() { return qobject_cast<FindWindow*>(f->ToolWindow(QStringLiteral("find"), {})); }
    // The tool window is a wrapper around the list, so the list is looked up among its children.
    // Null if there is no window or no list in it.
    StatsList* Stats() {
        QWidget* w = f->ToolWindow(QStringLiteral("stats"), {});
        return w ? w->findChild<StatsList*>() : nullptr;
    }
    // Several passes, because a handler may queue work that only runs on a later turn of the event
    // loop.
    void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // Returns a reference that changes with every edit and undo; assign it to a value to keep a
    // snapshot.
    static const clsZZTWorld& World() { return Document().World(); }
};

QString Column(QTreeWidget* list, int row, int column) { return list->topLevelItem(row)->text(column); }

}  // namespace

TEST_F(FindWindowTest, FindsListsAndGoesToTheLineInTheStatEditor) {
    KOV_REQUIRE_WORLDS();
    LoadTown();
    EXPECT_EQ(commands::Find("find.world")->Shortcuts.value(0), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    Run("find.world");
    FindWindow* w = Finder();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Find in World"));
    w->txtFind->setText(QStringLiteral("secret"));
    QTest::mouseClick(w->cmdFind, Qt::LeftButton);
    ASSERT_EQ(w->lstResults->topLevelItemCount(), 3);
    EXPECT_EQ(w->lblStatus->text(), QStringLiteral("3 matches"));
    EXPECT_EQ(Column(w->lstResults, 1, 0), QStringLiteral("21"));
    EXPECT_EQ(Column(w->lstResults, 1, 2), QStringLiteral("38"));
    EXPECT_EQ(Column(w->lstResults, 1, 3), QStringLiteral("14"));

    // A double click on the code line: its board, the cursor on its stat, the editor at the line.
    QTreeWidgetItem* line = w->lstResults->topLevelItem(1);
    // The signal is emitted directly, so the test does not depend on where the row is drawn.
    emit w->lstResults->itemActivated(line, 0);
    Settle();
    EXPECT_EQ(CurrentBoard(), 21);
    EXPECT_EQ(f->CursorX, 34);
    EXPECT_EQ(f->CursorY, 11);
    frmStatInfo* d = f->StatEditor();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TabStrip->currentIndex(), 1);
    const QTextCursor c = d->txtCode1->textCursor();
    EXPECT_EQ(c.blockNumber(), 13);
    EXPECT_EQ(c.selectedText(), QStringLiteral("secret"));
    d->close();
    Settle();
    // Going to a match and closing the editor unchanged must leave nothing to undo.
    EXPECT_EQ(Document().UndoStack().count(), 0);

    // A bad expression says why and lists nothing.
    w->chkRegex->setChecked(true);
    // The unclosed parenthesis is only an error as a regular expression, hence the checkbox first.
    // The three earlier rows must go too, or they would pass for results of the bad search.
    w->txtFind->setText(QStringLiteral("(gems"));
    w->Find();
    EXPECT_EQ(w->lstResults->topLevelItemCount(), 0);
    EXPECT_TRUE(w->lblStatus->text().startsWith(QStringLiteral("The regular expression is not valid")));
}

TEST_F(FindWindowTest, ReplaceAllIsOneStepAndTheListFollowsTheWorld) {
    KOV_REQUIRE_WORLDS();
    LoadTown();
    // A copy, not a reference: it is what the undone world is compared with.
    const clsZZTWorld loaded = World();
    Run("find.world");
    FindWindow* w = Finder();
    ASSERT_NE(w, nullptr);
    w->txtFind->setText(QStringLiteral("gems"));
    w->Find();
    const int before = w->lstResults->topLevelItemCount();
    ASSERT_GT(before, 0);
    w->txtReplace->setText(QStringLiteral("coins"));
    QTest::mouseClick(w->cmdReplace, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Document().UndoStack().count(), 1);
    EXPECT_EQ(Document().UndoStack().undoText(), QStringLiteral("Replace"));
    // The list is searched again after the replace, and "coins" holds no "gems", so it comes out
    // empty.
    EXPECT_EQ(w->lstResults->topLevelItemCount(), 0);
    // Only the start is compared; the number must equal the rows listed before the replace.
    EXPECT_TRUE(w->lblStatus->text().startsWith(QStringLiteral("%1 replaced").arg(before))) << w->lblStatus->text().toStdString();

    Document().UndoStack().undo();
    Settle();
    EXPECT_TRUE(World() == loaded);
    EXPECT_EQ(w->lstResults->topLevelItemCount(), before);  // searched again after the undo
}

TEST_F(FindWindowTest, StatsListFollowsEditsUndoAndBoardSwitches) {
    KOV_REQUIRE_WORLDS();
    LoadTown();
    ASSERT_TRUE(Document().SelectBoard(29));
    Run("stats.list");
    StatsList* list = Stats();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    QTreeWidget* t = list->lstStats;
    // StatCount leaves out stat 0, which has a row of its own, hence the one more.
    const int count = World().StatCount(29) + 1;
    ASSERT_EQ(t->topLevelItemCount(), count);
    EXPECT_EQ(Column(t, 1, StatsList::ColElement), QStringLiteral("Object"));
    EXPECT_EQ(Column(t, 1, StatsList::ColName), QStringLiteral("blue"));

    // An edit adds a row; its undo takes it away.
    kovtest::EditBoard(29, [](clsZZTBoard& b) {
        // Coordinates here count from 0, so this is the cell the list shows as "2, 2".
        b.SetBoardID(1, 1, 36);
        const int n = b.CreateStat(1, 1);
        b.SetObjectOOP(n, "@newcomer\r\n#end\r\n");
    });
    Settle();
    ASSERT_EQ(t->topLevelItemCount(), count + 1);
    // The new stat takes the next number and so the last row, index count while the list is
    // unsorted. Its name is the first code line without the @.
    EXPECT_EQ(Column(t, count, StatsList::ColName), QStringLiteral("newcomer"));
    EXPECT_EQ(Column(t, count, StatsList::ColPosition), QStringLiteral("2, 2"));
    // A line end counts as one character here: 9 for "@newcomer", 4 for "#end" and 2 line ends
    // make 15, though the string passed in has 17.
    EXPECT_EQ(Column(t, count, StatsList::ColCode), QStringLiteral("15"));
    Document().UndoStack().undo();
    Settle();
    EXPECT_EQ(t->topLevelItemCount(), count);

    // Sorted by code length, longest first.
    t->sortByColumn(StatsList::ColCode, Qt::DescendingOrder);
    // Compared as numbers; as text "9" would rank above "15".
    for (int r = 1; r < t->topLevelItemCount(); ++r)
        EXPECT_GE(Column(t, r - 1, StatsList::ColCode).toInt(), Column(t, r, StatsList::ColCode).toInt());

    // A click puts the cursor on the stat; a double click opens its editor.
    QTreeWidgetItem* row = t->topLevelItem(0);
    // Once sorted, a row's index is no longer its stat number, so the list has to translate it.
    const Stat& s = World().board(29).GetStat(list->StatInRow(0));
    emit t->itemClicked(row, 0);
    // Stats count their position from 1, the cursor from 0.
    EXPECT_EQ(f->CursorX, s.X - 1);
    EXPECT_EQ(f->CursorY, s.Y - 1);
    emit t->itemDoubleClicked(row, 0);
    Settle();
    ASSERT_NE(f->StatEditor(), nullptr);
    f->StatEditor()->close();
    Settle();

    // Another board, another list.
    ASSERT_TRUE(Document().SelectBoard(7));
    Settle();
    EXPECT_EQ(t->topLevelItemCount(), World().StatCount(7) + 1);
}

TEST_F(FindWindowTest, ReplaceTilesOnTheBoardAndInTheWorldAreStepsWithACount) {
    KOV_REQUIRE_WORLDS();
    LoadTown();
    const clsZZTWorld loaded = World();
    ASSERT_TRUE(Document().SelectBoard(29));
    // The cursor on the first @blue object; the brush a plain yellow normal wall.
    const Stat& blue = World().board(29).GetStat(1);
    f->CursorX = blue.X - 1;
    f->CursorY = blue.Y - 1;
    // Tiles lie row by row, 60 to a row, counted from 0: a stat at 35, 12 is tile 11 * 60 + 34 =
    // 694.
    const Tile from = World().board(29).Tiles()[static_cast<size_t>((blue.Y - 1) * 60 + blue.X - 1)];
    const int like = boardedit::TilesLike(World().board(29), from).Count();
    // Several matches are needed, or replacing just the tile under the cursor would pass as well.
    ASSERT_GE(like, 5);
    f->Tool.SelectByName(QStringLiteral("normal"));
    f->Tools->chkStats->setChecked(false);
    Run("tiles.replace");
    EXPECT_EQ(Document().UndoStack().count(), 1);
    EXPECT_TRUE(boardedit::TilesLike(World().board(29), from).Empty());
    // The matching tiles carry one stat apiece and the wall is placed without any, so the count
    // drops by exactly the number of tiles.
    EXPECT_EQ(World().StatCount(29), loaded.StatCount(29) - like);
    ASSERT_NE(f->statusBar(), nullptr);
    EXPECT_EQ(f->statusBar()->currentMessage(), QStringLiteral("Replaced %1 tiles").arg(like));
    Document().UndoStack().undo();
    EXPECT_TRUE(World() == loaded);

    // The undo has put the old tile back under the cursor, so the same cursor and brush serve for
    // the whole world.
    Run("tiles.replaceworld");
    int total = 0, boards = 0;
    // BoardCount is the last board's index, not the number of boards: 33 means boards 0 to 33.
    // Matches are counted in the snapshot, and the live world must have none left.
    for (int b = 0; b <= loaded.BoardCount(); ++b) {
        const int n = boardedit::TilesLike(loaded.board(b), from).Count();
        total += n;
        boards += n > 0;
        EXPECT_TRUE(boardedit::TilesLike(World().board(b), from).Empty()) << b;
    }
    // Still 1, since pushing a step drops the one just undone.
    EXPECT_EQ(Document().UndoStack().count(), 1);
    EXPECT_EQ(f->statusBar()->currentMessage(), QStringLiteral("Replaced %1 tiles on %2 boards").arg(total).arg(boards));
    Document().UndoStack().undo();
    EXPECT_TRUE(World() == loaded);
}

TEST_F(FindWindowTest, SelectSameMakesAnAreaOfCellsThatEraseCopyAndFillTake) {
    KOV_REQUIRE_WORLDS();
    LoadTown();
    ASSERT_TRUE(Document().SelectBoard(29));
    const clsZZTWorld loaded = World();
    // Refers into the snapshot, so it keeps the original tiles and stats while the document is
    // edited below.
    const clsZZTBoard& board = loaded.board(29);
    const Stat& blue = board.GetStat(1);
    f->CursorX = blue.X - 1;
    f->CursorY = blue.Y - 1;
    const Tile tile = board.Tiles()[static_cast<size_t>((blue.Y - 1) * 60 + blue.X - 1)];
    const boardedit::CellSet like = boardedit::TilesLike(board, tile);
    ASSERT_GE(like.Count(), 5);
    int statsOnThem = 0;
    // Counts the stats that stand on matching cells; copy must take these, and erase and fill must
    // remove them.
    for (int n = 1; n <= board.StatCount(); ++n) statsOnThem += like.Contains(board.GetStat(n).X - 1, board.GetStat(n).Y - 1);

    Run("area.selectsamecolour");
    ASSERT_NE(f->State.SelectedCells(), nullptr);
    EXPECT_EQ(*f->State.SelectedCells(), like);
    const boardedit::Area bounds = like.Bounds();
    // The selection also keeps a plain rectangle, the bounds of the chosen cells, beside the set
    // itself.
    EXPECT_EQ(f->State.Selection(), (SelectionRect{bounds.Left, bounds.Right, bounds.Top, bounds.Bottom, bounds.Left, bounds.Top, 2}));
    EXPECT_EQ(f->statusBar()->currentMessage(), QStringLiteral("Selected %1 cells").arg(like.Count()));
    EXPECT_EQ(Document().UndoStack().count(), 0);  // choosing cells is no step

    // Copy takes the cells with their stats and leaves the rest of the rectangle out.
    Run("area.copy");
    // Both edges are inclusive: left 3 and right 7 would be 5 wide.
    ASSERT_EQ(f->AreaBuffer.Width, bounds.Right - bounds.Left + 1);
    EXPECT_EQ(static_cast<int>(f->AreaBuffer.Stats.size()), statsOnThem);
    int inside = 0;
    // The buffer covers the full rectangle, with cells that were not chosen marked Outside.
    for (const auto& cell : f->AreaBuffer.Cells) inside += !cell.Outside;
    EXPECT_EQ(inside, like.Count());

    // Delete erases those cells only, as one step that undoes exactly.
    f->SimulateKey(commands::VkDelete, 0);
    // One step in all, so the copy before it pushed none.
    EXPECT_EQ(Document().UndoStack().count(), 1);
    EXPECT_EQ(World().StatCount(29), board.StatCount() - statsOnThem);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 25; ++y) {
            const Tile now = World().board(29).Tiles()[static_cast<size_t>(y * 60 + x)];
            // Chosen cells become empty and the others must equal the snapshot. ASSERT stops at
            // the first wrong cell rather than reporting up to 1500.
            ASSERT_EQ(now, (like.Contains(x, y) ? Tile{0, 0} : board.Tiles()[static_cast<size_t>(y * 60 + x)]))
                << x << "," << y;
        }
    Document().UndoStack().undo();
    EXPECT_TRUE(World() == loaded);

    // Fill Area paints the chosen cells, not their rectangle.
    f->Tool.SelectByName(QStringLiteral("normal"));
    f->Tools->chkStats->setChecked(false);
    // The chosen cells must outlive the erase and its undo, as the fill relies on them.
    ASSERT_NE(f->State.SelectedCells(), nullptr);
    Run("fill.area");
    EXPECT_EQ(World().StatCount(29), board.StatCount() - statsOnThem);
    int changed = 0;
    // Counts cells that differ from the snapshot; painting the rest of the rectangle would push
    // the number past the chosen cells.
    for (size_t i = 0; i < board.Tiles().size(); ++i) changed += !(World().board(29).Tiles()[i] == board.Tiles()[i]);
    EXPECT_EQ(changed, like.Count());
    Document().UndoStack().undo();
    EXPECT_TRUE(World() == loaded);

    // A rectangle of its own ends the chosen cells; so does Deselect.
    Run("area.selectsame");
    ASSERT_NE(f->State.SelectedCells(), nullptr);
    Run("area.deselect");
    EXPECT_EQ(f->State.SelectedCells(), nullptr);
}

TEST_F(FindWindowTest, TheSelectedCellsMessageGoesWithTheSelection) {
    // One way for a selection to end, with a name for the failure output.
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"Deselect", [this] { Run("area.deselect"); }},
        {"another board", [this] { ASSERT_TRUE(Document().SelectBoard(0)); }},
        {"a paste that ends", [this] {
             Run("area.copy");
             Run("area.paste");
             // Checks that the paste really began; otherwise Escape would not be ending a paste.
             ASSERT_EQ(f->State.EditorMode(), frmEdit::Paste);
             QTest::keyClick(f->picMain, Qt::Key_Escape);
             ASSERT_EQ(f->State.EditorMode(), frmEdit::Edit);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returns to board 1 each time, since the board-switching case leaves board 0 open.
        ASSERT_TRUE(Document().SelectBoard(1));
        f->CursorX = f->CursorY = 5;
        Run("area.selectsame");
        // Both the cells and their message must be there first, or the checks after the end would
        // pass with nothing to clear.
        ASSERT_NE(f->State.SelectedCells(), nullptr);
        ASSERT_TRUE(f->statusBar()->currentMessage().startsWith(QStringLiteral("Selected ")));
        c.end();
        QApplication::processEvents();
        EXPECT_EQ(f->State.SelectedCells(), nullptr);
        EXPECT_EQ(f->statusBar()->currentMessage(), QString());
    }
    // Only that message goes: one shown after it stays.
    ASSERT_TRUE(Document().SelectBoard(1));
    Run("area.selectsame");
    // Takes the place of the selection's message, so a Deselect that cleared the status bar
    // regardless would fail here.
    f->statusBar()->showMessage(QStringLiteral("Saved"));
    Run("area.deselect");
    EXPECT_EQ(f->statusBar()->currentMessage(), QStringLiteral("Saved"));
}
