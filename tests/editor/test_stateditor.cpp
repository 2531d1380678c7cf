// The stat editor through the real window: "[&E] Edit Tile...", the editor that opens after a
// stroke placed a stat, one undo step per edit, the drawing tile it leaves, code libraries from
// F5 and from files, and the warnings about boards over the games' 20000 bytes.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <functional>

#include "app/modMain.h"
#include "dialogs/clsCodeBox.h"
#include "dialogs/clsZZTLibrary.h"
#include "dialogs/frmStatInfo.h"
#include "editor/filecmd_support.h"
#include "editor/recentfiles.h"
#include "editor/statcommands.h"
#include "editor/toolpanel.h"
#include "sound/clsZZTSound.h"
#include "world/elements.h"
#include "world/zztworld.h"

using kovtest::RunCycles;
using toolkit::MsgResult;

namespace {

// Each test drives a real window and reads the outcome from the world, the undo stack or the
// message boxes recorded in msgs. Answers for message boxes and file choosers are set before the
// click that brings them up.
class StatEditorTest : public kovtest::FileEditorTest {
protected:
    void SetUp() override {
        FileEditorTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // lines below could run with f still null.
        if (HasFatalFailure()) return;
        f->ForegroundWindow = f;  // the offscreen desktop may not report it
        t = f->Tools;
    }
    void TearDown() override {
        // The editor belongs to the window and is closed before the base class takes that window
        // down. f is tested because TearDown also runs after a failed SetUp.
        if (f && f->StatEditor()) f->StatEditor()->close();
        FileEditorTest::TearDown();
    }
    int B() const { return f->CurrentBoard(); }

    // Board 0 with stats put on it as one undo step, like any other change.
    void Setup(const std::function<void(clsZZTBoard&)>& edit) {
        // The edit works on a copy that is then moved into the document as a step of its own. A
        // test that counts steps therefore calls Steps() after Setup, or the preparation would be
        // counted too.
        clsZZTBoard b = W().board(B());
        edit(b);
        f->Doc.ReplaceBoard(B(), std::move(b), QStringLiteral("Setup"));
    }
    // Sets the element, then creates the stat on the same cell and returns its index, which
    // callers use for StatRef or to check a binding. Without code the stat keeps what CreateStat
    // gave it.
    static int Put(clsZZTBoard& b, int e, int x, int y, const std::string& code = {}) {
        b.SetBoardID(x, y, e);
        const int s = b.CreateStat(x, y);
        if (!code.empty()) b.SetObjectOOP(s, code);
        return s;
    }
    // A view cell is 8 by 16 pixels, so cell (10,5) has its centre at (84,88). The tests use the
    // same numbers for view cells and board cells, which needs a view that is not scrolled.
    static QPoint CellCentre(int vx, int vy) { return {vx * 8 + 4, vy * 16 + 8}; }
    // Puts the cursor on a view cell by sending the move event straight to the board view, which
    // handles it before this returns. Passing the left button as held turns the move into part of
    // a stroke.
    void Move(int vx, int vy, Qt::MouseButtons buttons = Qt::NoButton) {
        f->ForegroundWindow = f;  // a dialog that was open may have been reported as foreground
        const QPoint p = CellCentre(vx, vy);
        QMouseEvent e(QEvent::MouseMove, p, f->picMain->mapToGlobal(p), Qt::NoButton, buttons, {});
        QApplication::sendEvent(f->picMain, &e);
    }
    // The cursor on the cell, then "[&E] Edit Tile..." of the Functions menu.
    frmStatInfo* EditTile(int x, int y) {
        Move(x, y);
        f->mnuFunctionsEditStats->trigger();
        RunCycles(1);
        // Null when the cell opened no editor, so callers assert on the result before using it.
        return f->StatEditor();
    }
    // Replaces the text through key events, as a user would. QLineEdit emits textEdited for typed
    // text but not for setText, so setting the text directly could bypass handlers.
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void OK(frmStatInfo* d) {
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        RunCycles(1);
    }
    // The cell must hold a stat. The result refers to the board's own data, so a test that
    // compares with an earlier state takes a copy before it edits.
    const Stat& StatAt(int x, int y) const { return W().board(B()).GetStat(W().ObjectAt(B(), x, y)); }

    clsToolPanel* t = nullptr;
};

}  // namespace

TEST_F(StatEditorTest, EditTileOpensOnlyOnAStatAndHoldsTheWindow) {
    Setup([](clsZZTBoard& b) { Put(b, 36, 10, 5, "@door\r\n#end\r\n"); });
    EXPECT_EQ(EditTile(11, 5), nullptr);  // an empty cell: nothing opens
    EXPECT_TRUE(f->InputEnabled());
    frmStatInfo* d = EditTile(10, 5);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    // The title joins the name from the code's first line without its \"@\", the stat's index and
    // its cell.
    EXPECT_EQ(d->windowTitle(), QStringLiteral("\"door\" #%1 (10,5)").arg(W().ObjectAt(B(), 10, 5)));
    EXPECT_FALSE(f->InputEnabled());
    EXPECT_EQ(f->ModalDepth, 1);
    // Nothing was changed, so Esc closes at once without a question. The checks after it show that
    // the input lock and the modal count are both given back.
    QTest::keyClick(d->txtInfo[0], Qt::Key_Escape);
    RunCycles(1);
    EXPECT_EQ(f->StatEditor(), nullptr);
    EXPECT_TRUE(f->InputEnabled());
    EXPECT_EQ(f->ModalDepth, 0);
}

TEST_F(StatEditorTest, EachElementsParametersThroughTheWindow) {
    const struct {
        int element;
        const char* shown[3];  // "off", a slider's "lo-hi", "[caption]" or "boards"
    } cases[] = {
        {11, {"off", "off", "boards"}},         {12, {"0-6", "0-8", "off"}},
        {15, {"[From Enemy]", "0-255", "off"}}, {29, {"0-8", "0-8", "0-8"}},
        {36, {"0-255", "[Unable to receive messages]", "off"}},
        {39, {"0-8", "0-127", "[checked=stars]"}}, {41, {"0-8", "off", "off"}},
        {30, {"off", "off", "off"}},
    };
    // Each case gets its own cell in row 3, from (2,3) for element 11 to (9,3) for element 30, so
    // no stat is put on top of an earlier one.
    int x = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        Setup([&](clsZZTBoard& b) { Put(b, c.element, x, 3); });
        frmStatInfo* d = EditTile(x++, 3);
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < 3; ++i) {
            std::string shown;
            // The disabled frame is tested first, because it decides the result whatever controls
            // it holds. isHidden() asks whether a control itself was hidden; isVisible() would
            // also be false for a control on a tab page that is not in front.
            if (!d->Frame1[i]->isEnabled()) shown = "off";
            else if (i == 2 && !d->cmbBoard->isHidden()) shown = "boards";
            else if (!d->chkStat[i]->isHidden()) shown = "[" + d->chkStat[i]->text().toStdString() + "]";
            else shown = std::to_string(d->HScroll1[i]->minimum()) + "-" + std::to_string(d->HScroll1[i]->maximum());
            EXPECT_EQ(shown, c.shown[i]) << "parameter " << i + 1;
        }
        // The editor has to be gone before the next case, since an open one keeps the window's
        // input locked.
        d->CloseAsOK();
        RunCycles(1);
    }
}

TEST_F(StatEditorTest, AnEditIsOneUndoStepAndBecomesTheDrawingTile) {
    Setup([](clsZZTBoard& b) {
        const int s = Put(b, 36, 20, 8, "@guard\r\n#end\r\n");
        b.SetBoardCol(20, 8, 0x1E);
        b.StatRef(s).P1 = 2;
    });
    // A copy, not a reference: it must still hold the old values when the undo is checked at the
    // end.
    const Stat before = StatAt(20, 8);
    const int steps = Steps();
    frmStatInfo* d = EditTile(20, 8);
    ASSERT_NE(d, nullptr);
    // Four kinds of change follow, in a number box, a step button, a slider and the code on the
    // second tab. Together they must come out as a single undo step.
    Type(d->txtInfo[0], "5");
    QTest::mouseClick(d->Command2[1], Qt::LeftButton);  // step right
    d->HScroll1[0]->setValue(1);
    d->TabStrip->setCurrentIndex(1);
    d->txtCode1->AppendCode("#walk e\r\n");
    OK(d);
    const Stat& after = StatAt(20, 8);
    EXPECT_EQ(after.Cycle, 5);
    EXPECT_EQ(after.XStep, 1);
    EXPECT_EQ(after.P1, 1);
    EXPECT_EQ(W().ObjectOOP(B(), W().ObjectAt(B(), 20, 8)), "@guard\r\n#end\r\n#walk e\r\n");
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(f->Doc.UndoStack().undoText(), "Edit Stat");

    // The drawing tile: the template holds the values, slot 0 of the tile buffer the tile.
    const StatTemplate& tpl = t->Tool().CurrentBrush().Template;
    // ParamsChosen is what later lets a stroke place copies without opening the editor. The
    // template must therefore carry the edited values and the whole code, not those from before
    // the edit.
    EXPECT_TRUE(tpl.HasStats);
    EXPECT_TRUE(tpl.ParamsChosen);
    EXPECT_EQ(tpl.Cycle, 5);
    EXPECT_EQ(tpl.P1, 1);
    EXPECT_EQ(tpl.Code, "@guard\r\n#end\r\n#walk e\r\n");
    EXPECT_EQ(t->Tool().TileBuffer()[0].Element, 36);
    EXPECT_EQ(t->Tool().TileBuffer()[0].Color, 0x1E);
    EXPECT_EQ(t->Tool().TileBuffer()[0].Glyph, 1);  // the object's new character
    EXPECT_EQ(t->Tool().TileBuffer()[0].Template, tpl);
    EXPECT_TRUE(t->chkStats->isChecked());
    EXPECT_EQ(t->Tool().CurrentBrush().Element, 36);

    // Painting a copy elsewhere opens no editor: the values were chosen.
    Move(30, 8);
    QTest::keyClick(f->picMain, Qt::Key_Space);
    RunCycles(2);
    EXPECT_EQ(f->StatEditor(), nullptr);
    // StatAt needs a stat on the cell, so the test stops here if the stroke placed none.
    ASSERT_GE(W().ObjectAt(B(), 30, 8), 0);
    EXPECT_EQ(StatAt(30, 8).Cycle, 5);
    EXPECT_EQ(W().ObjectOOP(B(), W().ObjectAt(B(), 30, 8)), "@guard\r\n#end\r\n#walk e\r\n");

    // One undo takes the copy away, the next one the whole edit.
    f->Commands().Action(QStringLiteral("edit.undo"))->trigger();
    f->Commands().Action(QStringLiteral("edit.undo"))->trigger();
    EXPECT_EQ(StatAt(20, 8), before);
    // Redo brings back the edit alone; the painted copy is a later step and stays undone.
    f->Commands().Action(QStringLiteral("edit.redo"))->trigger();
    EXPECT_EQ(StatAt(20, 8).Cycle, 5);
}

TEST_F(StatEditorTest, CodeRoundTripKeepsHighBytesAndControlCharacters) {
    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The 19 bytes run up to and including the second \\xB3, so the text has no line break at its
    // end.
    const std::string code("@art\r\n\xDA\xC4\xBF\x01\x02\x7F\r\n\xB3\x00\x0A\x0D\xB3\r\n", 19);
    Setup([&](clsZZTBoard& b) { Put(b, 36, 5, 5, code); });
    // Later comparisons start from the text as the world gives it back, not from the literal, so
    // they test only what the editor does to it.
    const std::string stored = W().ObjectOOP(B(), W().ObjectAt(B(), 5, 5));
    frmStatInfo* d = EditTile(5, 5);
    ASSERT_NE(d, nullptr);
    d->TabStrip->setCurrentIndex(1);
    EXPECT_EQ(d->txtCode1->Code(), stored);
    QTextCursor c = d->txtCode1->textCursor();
    // textCursor() returns a copy, so moving it has no effect on the box until setTextCursor hands
    // it back.
    c.movePosition(QTextCursor::End);
    d->txtCode1->setTextCursor(c);
    d->txtCode1->setFocus();
    QTest::keyClicks(d->txtCode1, "#end");
    OK(d);
    EXPECT_EQ(W().ObjectOOP(B(), W().ObjectAt(B(), 5, 5)), stored + "#end");
    // The board's bytes: every byte as it was, the new line added.
    const Stat& s = StatAt(5, 5);
    // The stat's bytes hold a line end as a single \\r, while the text shows \\r\\n. The loop
    // keeps the \\r and skips a \\n right after it, so \"@art\\r\\n\" gives five bytes; a \\r or
    // \\n on its own is kept.
    std::vector<uint8_t> want;
    for (size_t i = 0; i < stored.size(); ++i) {
        want.push_back(static_cast<uint8_t>(stored[i]));
        if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') ++i;
    }
    for (char ch : std::string("#end")) want.push_back(static_cast<uint8_t>(ch));
    EXPECT_EQ(s.Code, want);
}

TEST_F(StatEditorTest, BindingAsksAndIsUndoneWhole) {
    // The index of the stat to bind to, needed below because a bound stat stores it as a negative
    // length.
    int a = 0;
    Setup([&](clsZZTBoard& b) {
        a = Put(b, 36, 2, 2, "@alpha\r\n#end\r\n");
        Put(b, 36, 3, 2, "@beta\r\n#die\r\n");
    });
    frmStatInfo* d = EditTile(3, 2);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->cmbBinds->count(), 2);
    // Choosing the second entry binds this stat to \"@alpha\", which would drop its own code; that
    // is why OK asks first.
    d->cmbBinds->setCurrentIndex(1);
    msgs.answers = {MsgResult::No};
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].title, "Confirmation");
    EXPECT_NE(f->StatEditor(), nullptr);  // No: still open, nothing written
    // Length counts stored bytes with one per line end: \"@beta\" gives 6 and \"#die\" gives 5,
    // together 11.
    EXPECT_EQ(StatAt(3, 2).Length, 11);
    msgs.answers = {MsgResult::Yes};
    OK(d);
    EXPECT_EQ(StatAt(3, 2).Length, -a);
    EXPECT_EQ(W().ObjectOOP(B(), W().ObjectAt(B(), 3, 2)), "");
    f->Commands().Action(QStringLiteral("edit.undo"))->trigger();
    // Undo has to restore the code itself and not just the length, since binding emptied it.
    EXPECT_EQ(W().ObjectOOP(B(), W().ObjectAt(B(), 3, 2)), "@beta\r\n#die\r\n");
}

TEST_F(StatEditorTest, CancelDiscardsButLeavesTheStatAsTheDrawingTile) {
    Setup([](clsZZTBoard& b) { Put(b, 36, 7, 7, "@keep\r\n"); });
    const Stat before = StatAt(7, 7);
    const int steps = Steps();
    frmStatInfo* d = EditTile(7, 7);
    ASSERT_NE(d, nullptr);
    // This makes the editor differ from the stat; without a change there would be nothing to ask
    // about.
    Type(d->txtInfo[0], "9");
    msgs.answers = {MsgResult::Yes};
    QTest::mouseClick(d->Command5, Qt::LeftButton);
    RunCycles(1);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].text, "Discard changes?");
    EXPECT_EQ(f->StatEditor(), nullptr);
    EXPECT_EQ(StatAt(7, 7), before);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(t->Tool().CurrentBrush().Template.Code, "@keep\r\n");
    // The drawing tile is taken from the stat as it stands on the board, so the discarded 9 must
    // not show up here.
    EXPECT_EQ(t->Tool().CurrentBrush().Template.Cycle, before.Cycle);
    // Cancelling chose no values, so this tile does not count as one whose parameters are settled.
    EXPECT_FALSE(t->Tool().CurrentBrush().Template.ParamsChosen);
    EXPECT_EQ(t->Tool().TileBuffer()[0].Element, 36);
    EXPECT_EQ(t->Tool().TileBuffer()[0].Template.Code, "@keep\r\n");
}

TEST_F(StatEditorTest, EscInANumberBoxWritesLikeOK) {
    Setup([](clsZZTBoard& b) { Put(b, 30, 7, 7); });  // a transporter
    frmStatInfo* d = EditTile(7, 7);
    ASSERT_NE(d, nullptr);
    // Rows count downwards, so the step up is YStep -1 with XStep 0.
    QTest::mouseClick(d->Command2[3], Qt::LeftButton);  // "^"
    Type(d->txtInfo[0], "0");                           // out of range: becomes 1
    // Unlike the Discard button, Esc asks nothing here and writes both the step and the corrected
    // cycle.
    QTest::keyClick(d->txtInfo[0], Qt::Key_Escape);
    RunCycles(1);
    EXPECT_EQ(f->StatEditor(), nullptr);
    EXPECT_EQ(StatAt(7, 7).XStep, 0);
    EXPECT_EQ(StatAt(7, 7).YStep, -1);
    EXPECT_EQ(StatAt(7, 7).Cycle, 1);
}

// A step that changes nothing but a stat (an object's character) announces that stat's cell,
// and the view shows the change there; so do its undo and redo.
TEST_F(StatEditorTest, AStatOnlyEditRedrawsItsCell) {
    // The second object already looks as the first one will after the edit. Both get colour 0x0F
    // so that the two cell pictures can be compared pixel by pixel.
    Setup([](clsZZTBoard& b) {
        b.StatRef(Put(b, 36, 20, 8)).P1 = 2;
        b.StatRef(Put(b, 36, 22, 8)).P1 = 65;  // how the edited object is to look
        b.SetBoardCol(20, 8, 0x0F);
        b.SetBoardCol(22, 8, 0x0F);
    });
    // The board view's pixels of a view cell, with the cursor away from it.
    auto shown = [&](int vx, int vy) {
        // The cursor is parked on a far cell and the view gets time to redraw, or the picture
        // could include the cursor or be out of date.
        Move(40, 20);
        RunCycles(2);
        const QImage& img = f->picMain->Image;
        // The image may have more pixels than the 8 by 16 of a view cell. With both factors at 2,
        // cell (20,8) is the 16 by 32 pixel area at (320,256).
        const double sx = img.width() / (f->ViewCols * 8.0), sy = img.height() / (f->ViewRows * 16.0);
        return img.copy(QRect(static_cast<int>(vx * 8 * sx), static_cast<int>(vy * 16 * sy), static_cast<int>(8 * sx),
                              static_cast<int>(16 * sy)));
    };
    const QImage before = shown(20, 8), target = shown(22, 8);
    // If both objects looked the same, the comparisons below would pass without any redraw.
    ASSERT_NE(before, target);
    // Created after Setup, so the announcement of that step is not counted.
    QSignalSpy announced(&f->Doc, &WorldDocument::boardChanged);
    auto expectOnlyTheCell = [&](const char* step) {
        SCOPED_TRACE(step);
        // A fatal assertion inside the lambda ends only the lambda, not the test. The count must
        // be exactly one, so the list is cleared at the end for the next step.
        ASSERT_EQ(announced.count(), 1);
        EXPECT_EQ(announced[0][0].toInt(), B());
        EXPECT_EQ(announced[0][1].toRect(), QRect(20, 8, 1, 1));
        announced.clear();
    };
    frmStatInfo* d = EditTile(20, 8);
    ASSERT_NE(d, nullptr);
    d->HScroll1[0]->setValue(65);
    OK(d);
    ASSERT_EQ(StatAt(20, 8).P1, 65);
    expectOnlyTheCell("the edit");
    EXPECT_EQ(shown(20, 8), target);
    f->Commands().Action(QStringLiteral("edit.undo"))->trigger();
    expectOnlyTheCell("its undo");
    EXPECT_EQ(shown(20, 8), before);
    f->Commands().Action(QStringLiteral("edit.redo"))->trigger();
    expectOnlyTheCell("its redo");
    EXPECT_EQ(shown(20, 8), target);
}

TEST_F(StatEditorTest, PlacingAnObjectOpensTheEditorOnceTheStrokeHasEnded) {
    t->Tool().SelectFromMenu("object", true);
    t->RefreshPreview();
    // The rest depends on this: a tile whose values were already chosen would open no editor after
    // the stroke.
    ASSERT_FALSE(t->Tool().CurrentBrush().Template.ParamsChosen);
    const int steps = Steps();
    Move(10, 10);
    QTest::mousePress(f->picMain, Qt::LeftButton, {}, CellCentre(10, 10));
    Move(11, 10, Qt::LeftButton);
    Move(12, 10, Qt::LeftButton);
    // Several cycles pass with the button still down, so an opening that was merely delayed would
    // be noticed.
    RunCycles(3);
    EXPECT_EQ(f->StatEditor(), nullptr);  // never in the middle of a stroke
    EXPECT_GE(W().ObjectAt(B(), 12, 10), 0);
    QTest::mouseRelease(f->picMain, Qt::LeftButton, {}, CellCentre(12, 10));
    RunCycles(2);
    frmStatInfo* d = f->StatEditor();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->windowTitle().endsWith("(10,10)")) << d->windowTitle().toStdString();  // the first one placed
    d->HScroll1[0]->setValue(65);
    OK(d);
    EXPECT_EQ(StatAt(10, 10).P1, 65);
    // The stroke placed three objects but the editor handles only the first, so its new character
    // must not spread to its neighbours.
    EXPECT_EQ(StatAt(11, 10).P1, DefaultP1(36));  // the others keep the element's default
    EXPECT_EQ(Steps(), steps + 2);  // the stroke, then the edit
    EXPECT_TRUE(t->Tool().CurrentBrush().Template.ParamsChosen);
    // With the values chosen the next stroke opens nothing.
    f->ForegroundWindow = f;
    QTest::mousePress(f->picMain, Qt::LeftButton, {}, CellCentre(20, 12));
    QTest::mouseRelease(f->picMain, Qt::LeftButton, {}, CellCentre(20, 12));
    RunCycles(2);
    EXPECT_EQ(f->StatEditor(), nullptr);
    EXPECT_EQ(StatAt(20, 12).P1, 65);
    // The steps are the first stroke, the edit and the second stroke. Two undos remove the last
    // two, so the object at (10,10) is still there with its default character.
    f->Commands().Action(QStringLiteral("edit.undo"))->trigger();
    f->Commands().Action(QStringLiteral("edit.undo"))->trigger();
    EXPECT_EQ(StatAt(10, 10).P1, DefaultP1(36));
}

TEST_F(StatEditorTest, TabDrawingOpensTheEditorWhenDrawingStops) {
    t->Tool().SelectFromMenu("scroll", true);
    t->RefreshPreview();
    Move(4, 4);
    // The first Tab turns drawing on and the two Right keys carry it along. The whole run counts
    // as one stroke until the second Tab, so the editor has to wait for that.
    QTest::keyClick(f->picMain, Qt::Key_Tab);
    QTest::keyClick(f->picMain, Qt::Key_Right);
    QTest::keyClick(f->picMain, Qt::Key_Right);
    RunCycles(2);
    EXPECT_EQ(f->StatEditor(), nullptr);
    QTest::keyClick(f->picMain, Qt::Key_Tab);
    RunCycles(2);
    ASSERT_NE(f->StatEditor(), nullptr);
    EXPECT_EQ(f->StatEditor()->lblCode->text().left(6), "Scroll");
}

TEST_F(StatEditorTest, ABoardOverTheGamesBufferIsWarnedAboutAfterTheEditAndAtSave) {
    Setup([](clsZZTBoard& b) { Put(b, 36, 5, 5, "@big\r\n"); });
    frmStatInfo* d = EditTile(5, 5);
    ASSERT_NE(d, nullptr);
    // No line ends in the text, so the 21000 characters are also 21000 stored bytes, already over
    // the limit before the rest of the board is added.
    d->txtCode1->SetCode(std::string(21000, 'x'));
    OK(d);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_NE(msgs.seen[0].text.indexOf("20000"), -1) << msgs.seen[0].text.toStdString();
    // The warning gives the board's real record size next to the limit.
    EXPECT_NE(msgs.seen[0].text.indexOf(QString::number(W().BoardRecordSize(B()))), -1);
    EXPECT_EQ(StatAt(5, 5).Length, 21000);  // the edit is kept

    // Cleared so that the messages of the save can be counted from zero.
    msgs.seen.clear();
    chooser.answers = {Path("big.zzt")};
    f->mnuFileSave->trigger();
    // World Check asks first; OK saves anyway.
    ASSERT_EQ(msgs.seen.size(), 2u);
    EXPECT_TRUE(msgs.seen[0].text.startsWith("This world has 1 problem the game")) << msgs.seen[0].text.toStdString();
    EXPECT_NE(msgs.seen[1].text.indexOf("Board 0"), -1) << msgs.seen[1].text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path("big.zzt")));
    // Saving over the warnings is a full save: the file exists and the world no longer counts as
    // changed.
    EXPECT_FALSE(f->Doc.IsModified());
}

TEST_F(StatEditorTest, LibraryFilesLoadByNameAndDropWithoutTheRecentList) {
    kovtest::WriteBytes(Path("doors.zzl"), "header\r\nRed door\r\n1\r\n@red\r\n");
    // The extension in capitals checks that the format is recognised in any letter case and that
    // the name is shown as it was given.
    kovtest::WriteBytes(Path("tunes.ZZM"), "; $SONG 1\r\ncde\r\n; $SONG ENDS\r\n");
    kovtest::WriteBytes(Path("odd.xyz"), "?");
    chooser.answers = {Path("doors.zzl")};
    f->mnuFileLoad->trigger();
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].text, "Code library 'doors.zzl' has been loaded.");
    EXPECT_TRUE(RecentFiles[0].isEmpty());  // a library is no world to offer again

    msgs.seen.clear();
    f->picMain_OLEDragDrop({Path("tunes.ZZM")});
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].text, "Code library 'tunes.ZZM' has been loaded.");
    const std::vector<std::string> libs = clsZZTLibrary::Store().GetLibList();
    // The library store is reached without the window and may hold libraries from earlier tests,
    // so the list is checked from its end and not for an exact size.
    ASSERT_GE(libs.size(), 2u);
    EXPECT_EQ(libs[libs.size() - 2], "doors.zzl");
    EXPECT_EQ(libs.back(), "tunes.ZZM");

    msgs.seen.clear();
    f->LoadFile(Path("odd.xyz"), false);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_TRUE(msgs.seen[0].text.startsWith("Unrecognized format:"));
}

TEST_F(StatEditorTest, F5ListsTheLibrariesAndInsertsAFragmentThroughTheEditor) {
    // After the header comes the fragment's name, then its number of code lines, here 2, then
    // those lines.
    kovtest::WriteBytes(Path("frag.zzl"), "header\r\nShooter\r\n2\r\n:loop\r\n#shoot seek\r\n");
    commands::CommandContext c = f->Context();
    ASSERT_TRUE(StatCommands(c).LoadLibraryFile(Path("frag.zzl")));
    StatCommands(c).FillObjLibMenu();
    QMenu* sub = nullptr;
    for (QAction* a : f->mnuObjLib->actions())
        if (a->menu() && a->text() == "frag.zzl") sub = a->menu();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->actions().size(), 1);
    EXPECT_EQ(sub->actions()[0]->text(), "Shooter");

    // With no stat under the cursor, it says where to put the cursor.
    msgs.seen.clear();
    Move(40, 20);
    sub->actions()[0]->trigger();
    // The menu entry reads the cell under the cursor when it is triggered, so the same entry that
    // only gives a message here works once a stat stands on (40,20).
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(f->StatEditor(), nullptr);

    Setup([](clsZZTBoard& b) { Put(b, 36, 40, 20, "@gun\r\n"); });
    Move(40, 20);
    sub->actions()[0]->trigger();
    RunCycles(1);
    frmStatInfo* d = f->StatEditor();
    ASSERT_NE(d, nullptr);
    // The editor opens on the code tab, with the fragment already added after the stat's own code
    // but not yet written to the board.
    EXPECT_EQ(d->TabStrip->currentIndex(), 1);
    EXPECT_EQ(d->txtCode1->Code(), "@gun\r\n:loop\r\n#shoot seek\r\n");
    OK(d);
    EXPECT_EQ(W().ObjectOOP(B(), W().ObjectAt(B(), 40, 20)), "@gun\r\n:loop\r\n#shoot seek\r\n");
    // Inserting and confirming make one step, so a single undo returns to the code without the
    // fragment.
    f->Commands().Action(QStringLiteral("edit.undo"))->trigger();
    EXPECT_EQ(W().ObjectOOP(B(), W().ObjectAt(B(), 40, 20)), "@gun\r\n");
}

TEST_F(StatEditorTest, MusicButtonsDriveThePlayer) {
    Setup([](clsZZTBoard& b) { Put(b, 36, 6, 6, "@band\r\n#play cdefg\r\n"); });
    frmStatInfo* d = EditTile(6, 6);
    ASSERT_NE(d, nullptr);
    d->TabStrip->setCurrentIndex(1);
    QTest::mouseClick(d->cmdCommand4, Qt::LeftButton);
    EXPECT_TRUE(Sound().Playing());
    // The player holds its notes in capitals, so the \"cdefg\" of the code is looked for as
    // \"CDEFG\".
    EXPECT_NE(Sound().PendingNotes().find("CDEFG"), std::string::npos);
    QTest::mouseClick(d->cmdCommand5, Qt::LeftButton);
    EXPECT_FALSE(Sound().Playing());
    QTest::mouseClick(d->cmdCommand4, Qt::LeftButton);
    OK(d);
    EXPECT_TRUE(Sound().Playing());  // OK lets it play on
    // The player outlives this window's editor, so it is stopped here to keep the music from
    // running on into the next test.
    Sound().StopPlaying();
}
