// Undo and redo through the real window: every kind of step, undone and redone, gives back the
// whole world and the current board exactly; the Edit menu names the step; the unsaved state
// follows the undo stack.
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <functional>

#include "editor/toolpanel.h"
#include "editor/worlddocument.h"
#include "filecmd_support.h"
#include "world/zztworld.h"

namespace {

using kovtest::FileEditorTest;
using toolkit::MsgResult;

// Drives the editor window with mouse, keys, menus and files and checks that the undo stack, the
// world, the caption and the Edit menu agree. A test builds a small linked world, marks it saved
// and performs an action; copies of the world taken around it show whether undo and redo bring
// back the right state. Questions and file choosers are answered from lists, so an answer has to
// be queued before the action that asks. Drawing started with Tab, or typing started with F4, goes
// on until the same key is pressed again.
class UndoTest : public FileEditorTest {
protected:
    void SetUp() override {
        FileEditorTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so execution comes
        // back here, where the window may not exist and f must not be used.
        if (HasFatalFailure()) return;
        f->ForegroundWindow = f;  // the offscreen desktop may not report it
    }
    // Cells are 8 by 16 pixels: cell (2, 2) is centred on (20, 40). The numbers match board
    // coordinates in these tests, so cell (8, 8) is where MakeTestWorld puts its object.
    static QPoint CellCentre(int vx, int vy) { return {vx * 8 + 4, vy * 16 + 8}; }
    void Move(int vx, int vy, Qt::MouseButtons buttons = Qt::NoButton) {
        const QPoint p = CellCentre(vx, vy);
        // Built by hand because QTest::mouseMove takes no held buttons, and a drag needs them.
        // sendEvent delivers at once, so the move has been handled when this returns.
        QMouseEvent e(QEvent::MouseMove, p, f->picMain->mapToGlobal(p), Qt::NoButton, buttons, {});
        QApplication::sendEvent(f->picMain, &e);
    }
    void Key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(f->picMain, k, mods); }
    void Select(const char* name, bool stats) {
        f->Tool.SelectFromMenu(name, stats);
        f->Tools->RefreshPreview();
    }
    // A world with something on every board: two boards linked both ways, a passage to board 2,
    // an object with code on board 1.
    void MakeTestWorld() {
        Document().NewWorld(false);
        clsZZTWorld& w = World();
        w.CreateNewBoard();
        w.SetBoardName(1, "Middle");
        w.SetBoardName(2, "Last");
        // The exits and the passage give Delete Board something that points at the board it
        // removes; undo has to bring these links back as well.
        w.SetBoardInfo(1, 3, 0, 0, 0, 0, 0, 2, 0);  // east exit to board 2
        w.SetBoardInfo(2, 3, 0, 0, 0, 0, 1, 0, 0);  // west exit to board 1
        w.SetBoardID(1, 5, 5, 11);
        const int p = w.CreateStat(1, 5, 5);
        w.SetObjectInfo1(1, p, 0, 0, 0, 0, 0, 2);  // the passage leads to board 2
        w.SetBoardID(1, 8, 8, 36);
        const int o = w.CreateStat(1, 8, 8);
        w.SetObjectOOP(1, o, "@Guide\r\n#end\r\n");
        w.SetObjectLength(1, o, 13);
        SelectBoard(1);
        f->ConstructMenus();
        f->RefreshBoard();
        // Comes last, so that the document counts as unmodified with all of the above in place.
        // That is the state an undo has to return to.
        Document().MarkSaved();
    }
    QString UndoText() const { return f->Commands().Action(QStringLiteral("edit.undo"))->text(); }
};

// One row of a table of steps. The function runs long after the table is built, so what it reads,
// such as BoardCount(), belongs to the world made for that case. Whatever it captures by reference
// must still exist then.
struct StepCase {
    const char* name;
    const char* text;  // the step's name in the Edit menu
    std::function<void()> run;
};

TEST_F(UndoTest, EveryKindOfStepUndoesAndRedoesExactly) {
    const QString brd = MakeBoard(QStringLiteral("vault.brd"), "Vault");
    const QString brd2 = MakeBoard(QStringLiteral("crypt.brd"), "Crypt");
    QImage img(60, 25, QImage::Format_RGB32);
    img.fill(qRgb(170, 0, 0));
    const QString bmp = Path(QStringLiteral("red.bmp"));
    ASSERT_TRUE(img.save(bmp, "BMP"));

    const StepCase cases[] = {
        {"mouse stroke", "Paint",
         [&] {
             Select("solid", false);
             Move(2, 2);
             QTest::mousePress(f->picMain, Qt::LeftButton, {}, UndoTest::CellCentre(2, 2));
             // The moves carry the held button. Press, seven moves and release together must make
             // one step.
             for (int x = 3; x <= 9; ++x) Move(x, 2, Qt::LeftButton);
             QTest::mouseRelease(f->picMain, Qt::LeftButton, {}, UndoTest::CellCentre(9, 2));
         }},
        {"space", "Paint",
         [&] {
             Select("object", true);
             f->Tool.SetParamsChosen(true);
             Move(20, 10);
             Key(Qt::Key_Space);
         }},
        {"shift+ctrl+v", "Paint",
         [&] {
             Select("normal", false);
             Move(21, 10);
             Key(Qt::Key_V, Qt::ShiftModifier | Qt::ControlModifier);
         }},
        {"backspace on an object", "Erase",
         [&] {
             Move(8, 8);
             Key(Qt::Key_Backspace);  // in edit mode it erases the cursor's cell
         }},
        {"delete on an object", "Erase",
         [&] {
             Move(8, 8);
             Key(Qt::Key_Delete);
         }},
        {"a run of tab drawing", "Paint",
         [&] {
             Select("water", false);
             Move(30, 20);
             Key(Qt::Key_Tab);
             for (int i = 0; i < 5; ++i) Key(Qt::Key_Right);
             Move(40, 21);
             Key(Qt::Key_Tab);
         }},
        {"a run of typed text", "Paint",
         [&] {
             Move(10, 15);
             Key(Qt::Key_F4);
             QTest::keyClicks(f->picMain, "Hello");
             // Typing goes on after this Backspace within the same run, so no separate Erase step
             // may appear, unlike Backspace in edit mode above.
             Key(Qt::Key_Backspace);
             QTest::keyClicks(f->picMain, "p!");
             Key(Qt::Key_F4);
         }},
        {"clear board", "Clear Board",
         [&] {
             msgs.answers = {MsgResult::Yes};
             // Z alone asks to clear the board; with Ctrl it is undo.
             Key(Qt::Key_Z);
         }},
        {"load board", "Load Board", [&] { f->LoadFile(brd, false); }},
        {"one board dropped", "Load Board", [&] { f->picMain_OLEDragDrop({brd}); }},
        {"two boards dropped", "Import Boards",
         [&] { f->picMain_OLEDragDrop({brd, brd2}); }},
        {"image import", "Import Image",
         [&] {
             chooser.answers = {bmp};
             f->mnuFileTransferII->trigger();
         }},
        {"add a board", "Add Board",
         [&] { f->mnuBoards->Item(World().BoardCount() + 3)->trigger(); }},
        {"delete a board", "Delete Board",
         [&] {
             SelectBoard(2);
             f->mnuBoards->Item(World().BoardCount() + 4)->trigger();
         }},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTestWorld();
        // The board has to be current before boardBefore is read, or the check after undo would
        // compare with board 1.
        if (std::string(c.name) == "delete a board") SelectBoard(2);
        const clsZZTWorld before = World();
        const int boardBefore = CurrentBoard();
        const int steps = Document().UndoStack().count();
        ASSERT_FALSE(Document().IsModified());

        c.run();

        EXPECT_EQ(Document().UndoStack().count(), steps + 1) << "one step";
        EXPECT_TRUE(Document().IsModified());
        // Without this, a step that did nothing to the world could pass the undo and redo
        // comparisons below.
        EXPECT_FALSE(World() == before) << "the step changed the world";
        EXPECT_EQ(UndoText(), QStringLiteral("Undo ") + QString::fromLatin1(c.text));
        const clsZZTWorld after = World();
        const int boardAfter = CurrentBoard();

        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(World() == before) << "undo gives back the world before";
        EXPECT_EQ(CurrentBoard(), boardBefore);
        EXPECT_FALSE(Document().IsModified());
        EXPECT_EQ(f->Commands().Action(QStringLiteral("edit.redo"))->text(), QStringLiteral("Redo ") + QString::fromLatin1(c.text));

        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(World() == after) << "redo gives back the world after";
        EXPECT_EQ(CurrentBoard(), boardAfter);
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(World() == after) << "Ctrl+Shift+Z redoes too";
    }
}

// Tab drawing stays on through the clear, while its undo step ends there. Cell 3 is painted before
// it, cells 4 and 5 after it, which leaves three steps on the stack.
TEST_F(UndoTest, ATabRunGoesOnAsANewStepAfterAnotherStep) {
    MakeTestWorld();
    Select("solid", false);
    Move(2, 20);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Right);
    msgs.answers = {MsgResult::Yes};
    Key(Qt::Key_Z);  // clears the board; the run does not paint after it
    EXPECT_EQ(World().BoardID(1, 3, 20), 0);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Document().UndoStack().count(), 3) << "run, clear, run";
    EXPECT_EQ(World().BoardID(1, 4, 20), 21);
    EXPECT_EQ(World().BoardID(1, 5, 20), 21);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(World().BoardID(1, 4, 20), 0);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Clear Board"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(World().BoardID(1, 3, 20), 21) << "the first part of the run is back";
    EXPECT_EQ(World().BoardID(1, 8, 8), 36);
}

// A run of Tab drawing that goes on across a change of board (or after a save, which ends
// the step) is one step for each part, never a step for every cell painted after the change.
TEST_F(UndoTest, TabDrawingGoesOnAsOneStepAfterTheBoardChanges) {
    const QString saved = Path(QStringLiteral("drawn.zzt"));
    clsZZTWorld between;
    const StepCase cases[] = {
        {"page down", "", [&] { Key(Qt::Key_PageDown); }},
        {"page up", "", [&] { Key(Qt::Key_PageUp); }},
        {"alt+right through the east exit", "", [&] { Key(Qt::Key_Right, Qt::AltModifier); }},
        {"the board menu", "", [&] { f->mnuBoards->Item(3)->trigger(); }},
        {"save", "",
         [&] {
             chooser.answers = {saved};
             Key(Qt::Key_S);
             between = World();  // writing settles fields of the boards
         }},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTestWorld();
        Select("water", false);
        Move(30, 20);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Right);
        const int steps = Document().UndoStack().count();
        // Taken after the first part and before the change, this is what a single undo has to
        // bring back. A case may replace it, which is why the variable lives outside the loop.
        between = World();
        c.run();
        // Tab drawing is still on, so these six moves paint on whichever board is now shown.
        for (int i = 0; i < 6; ++i) Key(Qt::Key_Down);
        Move(40, 3);
        Key(Qt::Key_Tab);
        EXPECT_EQ(Document().UndoStack().count(), steps + 1) << "the drawing after the change is one step";
        Key(Qt::Key_Z, Qt::ControlModifier);
        // A save also makes the current board the start board; the boards are what was drawn.
        for (int b = 0; b <= between.BoardCount(); ++b)
            EXPECT_TRUE(World().board(b) == between.board(b)) << "one undo takes back all of it, board " << b;
    }
}

TEST_F(UndoTest, EditMenuFollowsFileAndNamesNothingWhenEmpty) {
    QStringList titles;
    // Separators would shift the index checked below.
    for (QAction* a : f->menuBar()->actions())
        if (!a->isSeparator()) titles << a->text();
    ASSERT_GE(titles.size(), 2);
    EXPECT_EQ(titles[1], QStringLiteral("&Edit"));
    MakeTestWorld();
    // MakeTestWorld edits the world directly and leaves no step behind, so both commands have
    // nothing to act on.
    EXPECT_FALSE(f->Commands().Action(QStringLiteral("edit.undo"))->isEnabled());
    EXPECT_FALSE(f->Commands().Action(QStringLiteral("edit.redo"))->isEnabled());
    // In a QUndoStack a limit of 0 means no limit, and that is the default, so a stack left at it
    // would fail this check.
    EXPECT_GE(Document().UndoStack().undoLimit(), 200);
}

TEST_F(UndoTest, UnsavedStateFollowsTheUndoStack) {
    MakeTestWorld();
    const QString path = Path(QStringLiteral("saved.zzt"));
    Select("solid", false);
    Move(3, 3);
    Key(Qt::Key_Space);
    Move(4, 3);
    Key(Qt::Key_Space);
    EXPECT_TRUE(kovtest::ShownCaption(f).endsWith(QStringLiteral("*")));
    chooser.answers = {path};
    f->mnuFileSave->trigger();
    EXPECT_FALSE(Document().IsModified());
    // The world has an unsaved flag of its own beside the document's, and both have to follow the
    // stack.
    EXPECT_FALSE(World().UnsavedChanges());
    EXPECT_TRUE(kovtest::ShownCaption(f).endsWith(QStringLiteral(":: saved (saved.zzt)"))) << kovtest::ShownCaption(f).toStdString();

    Key(Qt::Key_Z, Qt::ControlModifier);  // before the save: unsaved
    EXPECT_TRUE(Document().IsModified());
    EXPECT_TRUE(World().UnsavedChanges());
    EXPECT_TRUE(kovtest::ShownCaption(f).endsWith(QStringLiteral("*")));
    Key(Qt::Key_Y, Qt::ControlModifier);  // back at the saved state: saved
    EXPECT_FALSE(Document().IsModified());
    EXPECT_FALSE(World().UnsavedChanges());

    // Loading asks only while unsaved: undone back to the saved state, it does not.
    Key(Qt::Key_Z, Qt::ControlModifier);
    const size_t before = msgs.seen.size();
    // Answering No cancels the load, so the history survives and the redo below still works.
    msgs.answers = {MsgResult::No};
    f->LoadFile(path, false);
    ASSERT_EQ(msgs.seen.size(), before + 1);
    EXPECT_TRUE(msgs.seen.back().text.startsWith(QStringLiteral("Load ")));
    Key(Qt::Key_Y, Qt::ControlModifier);
    // Read after the redo, at the saved state. Loading must then ask nothing, so no answer is
    // queued for it.
    const size_t quiet = msgs.seen.size();
    f->LoadFile(path, false);
    EXPECT_EQ(msgs.seen.size(), quiet);
    EXPECT_EQ(Document().UndoStack().count(), 0) << "loading clears the history";
}

}  // namespace
