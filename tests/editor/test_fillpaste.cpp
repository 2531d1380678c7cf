// Fills, area selection, copy, cut and paste through the real window: each command is one undo
// step that undo takes back exactly; the paste preview follows the cursor; the copied area also
// reaches the system clipboard as text; limits are reported.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <functional>

#include "dialogs/frmFillStyle.h"
#include "display/modFont.h"
#include "editor/toolpanel.h"
#include "editor/worlddocument.h"
#include "test_frmEdit_fixture.h"
#include "world/zztworld.h"

namespace {

using kovtest::EditorTest;
using kovtest::RunCycles;

constexpr int kSolid = 21, kNormal = 22, kObject = 36;

class FillPasteTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        if (HasFatalFailure()) return;
        f->ForegroundWindow = f;  // the offscreen desktop may not report it
    }
    static QPoint CellCentre(int vx, int vy) { return {vx * 8 + 4, vy * 16 + 8}; }
    void Move(int vx, int vy, Qt::KeyboardModifiers mods = {}) {
        const QPoint p = CellCentre(vx, vy);
        QMouseEvent e(QEvent::MouseMove, p, f->picMain->mapToGlobal(p), Qt::NoButton, Qt::NoButton, mods);
        QApplication::sendEvent(f->picMain, &e);
    }
    void Key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(f->picMain, k, mods); }
    void Click(int vx, int vy) {
        Move(vx, vy);
        QTest::mouseClick(f->picMain, Qt::LeftButton, {}, CellCentre(vx, vy));
        RunCycles(2);
    }
    // Ctrl held from one view cell to another, then released: the selection is fixed.
    void SelectArea(int x0, int y0, int x1, int y1) {
        Move(x0, y0, Qt::ControlModifier);
        Move(x1, y1, Qt::ControlModifier);
        QTest::keyRelease(f->picMain, Qt::Key_Control);
    }
    void Select(const char* name, bool stats) {
        f->Tool.SelectFromMenu(name, stats);
        f->Tool.SetParamsChosen(true);
        f->Tools->RefreshPreview();
    }
    const clsZZTBoard& Board() const { return World().board(CurrentBoard()); }
    static void Put(int x, int y, int id, int colour) {
        World().SetBoardID(1, x, y, id);
        World().SetBoardCol(1, x, y, colour);
    }
    // Board 1: a walled room (x 10..14, y 5..8) holding an object with code, a second object
    // bound to it, and a red wall; outside it, plain empty floor.
    void MakeTestWorld() {
        Document().NewWorld(false);
        for (int x = 9; x <= 15; ++x) {
            Put(x, 4, kNormal, 0x0E);
            Put(x, 9, kNormal, 0x0E);
        }
        for (int y = 4; y <= 9; ++y) {
            Put(9, y, kNormal, 0x0E);
            Put(15, y, kNormal, 0x0E);
        }
        Put(12, 6, kNormal, 0x0C);
        Put(11, 7, kObject, 0x0F);
        const int o = World().CreateStat(1, 11, 7);
        World().SetObjectOOP(1, o, "@Guard\r\n#end\r\n");
        World().SetObjectInfo1(1, o, 0, 0, 3, 1, 0, 0);  // shows ☺
        Put(13, 7, kObject, 0x0E);
        const int bound = World().CreateStat(1, 13, 7);
        World().SetObjectInfo2(1, bound, 0, 0, 0, 0, 0, 0, static_cast<int16_t>(-o));
        World().SetObjectInfo1(1, bound, 0, 0, 3, 2, 0, 0);  // shows ☻
        SelectBoard(1);
        f->ConstructMenus();
        f->RefreshBoard();
        Document().MarkSaved();
    }
    QString UndoText() const { return f->Commands().Action(QStringLiteral("edit.undo"))->text(); }
};

struct CommandCase {
    const char* name;
    const char* step;  // the step's name in the Edit menu
    std::function<void()> run;
    std::function<void(const clsZZTBoard&)> check;
};

// Every command: one step, what it did, and undo and redo of it.
TEST_F(FillPasteTest, EachCommandIsOneStepThatUndoesExactly) {
    const CommandCase cases[] = {
        {"X fills the room", "Flood Fill",
         [&] {
             Select("solid", false);
             Move(10, 5);
             Key(Qt::Key_X);
         },
         [](const clsZZTBoard& b) {
             EXPECT_EQ(b.BoardID(10, 5), kSolid);
             EXPECT_EQ(b.BoardID(14, 8), kSolid);
             EXPECT_EQ(b.BoardID(12, 6), kNormal) << "the red wall bounds the region";
             EXPECT_EQ(b.BoardID(11, 7), kObject);
             EXPECT_EQ(b.BoardID(8, 5), 0) << "outside the walls";
         }},
        {"Ctrl selection, Ctrl+C, Ctrl+V and a click", "Paste",
         [&] {
             SelectArea(10, 6, 14, 7);
             Key(Qt::Key_C, Qt::ControlModifier);
             EXPECT_EQ(Document().UndoStack().count(), 0) << "copying is no step";
             Key(Qt::Key_V, Qt::ControlModifier);
             EXPECT_EQ(f->State.EditorMode(), frmEdit::Paste);
             Click(30, 15);
             EXPECT_EQ(f->State.EditorMode(), frmEdit::Paste) << "the area can be stamped again";
         },
         [](const clsZZTBoard& b) {
             EXPECT_EQ(b.BoardID(32, 15), kNormal);
             EXPECT_EQ(b.BoardCol(32, 15), 0x0C);
             EXPECT_EQ(b.ObjectOOP(b.ObjectAt(31, 16)), "@Guard\r\n#end\r\n");
             const int bound = b.ObjectAt(33, 16);
             ASSERT_GT(bound, 0);
             EXPECT_EQ(b.ObjectLength(bound), -b.ObjectAt(31, 16)) << "bound again to the pasted object";
             EXPECT_EQ(b.BoardID(11, 7), kObject) << "the copy stays";
         }},
        {"an area with the player pastes a clone of it", "Paste",
         [&] {
             SelectArea(29, 11, 31, 13);
             Key(Qt::Key_C, Qt::ControlModifier);
             Key(Qt::Key_V, Qt::ControlModifier);
             Click(40, 2);
         },
         [](const clsZZTBoard& b) {
             int x = 0, y = 0;
             b.GetStatLocation(0, x, y);
             EXPECT_EQ(x, 31) << "the player stays";
             EXPECT_EQ(y, 13);
             const int clone = b.ObjectAt(41, 3);
             ASSERT_GT(clone, 0) << "a stat of its own";
             EXPECT_EQ(b.BoardID(41, 3), 4);
             Stat copied = b.GetStat(clone);
             copied.X = b.GetStat(0).X;
             copied.Y = b.GetStat(0).Y;
             EXPECT_EQ(copied, b.GetStat(0)) << "with the player's values";
             EXPECT_EQ(b.StatCount(), 3);
         }},
        {"Ctrl+X cuts", "Cut",
         [&] {
             SelectArea(10, 6, 14, 7);
             Key(Qt::Key_X, Qt::ControlModifier);
         },
         [](const clsZZTBoard& b) {
             EXPECT_EQ(b.BoardID(12, 6), 0);
             EXPECT_EQ(b.ObjectAt(11, 7), -1);
             EXPECT_EQ(b.StatCount(), 0);
         }},
        {"Delete on a selected area", "Erase Area",
         [&] {
             SelectArea(9, 4, 12, 7);
             Key(Qt::Key_Delete);
         },
         [](const clsZZTBoard& b) {
             for (int x = 9; x <= 12; ++x)
                 for (int y = 4; y <= 7; ++y) EXPECT_EQ(b.BoardID(x, y), 0) << x << "," << y;
             EXPECT_EQ(b.BoardID(13, 7), kObject);
             EXPECT_EQ(b.StatCount(), 1);
             EXPECT_EQ(b.ObjectOOP(1), "@Guard\r\n#end\r\n") << "the bound object outside kept its code";
         }},
        {"Backspace on a selected area", "Erase Area",
         [&] {
             SelectArea(13, 7, 14, 8);
             Key(Qt::Key_Backspace);
         },
         [](const clsZZTBoard& b) {
             EXPECT_EQ(b.BoardID(13, 7), 0);
             EXPECT_EQ(b.BoardID(11, 7), kObject);
         }},
        {"Space paints the selected area", "Fill Area",
         [&] {
             Select("solid", false);
             SelectArea(20, 10, 22, 12);
             Move(40, 20);
             Key(Qt::Key_Space);
         },
         [](const clsZZTBoard& b) {
             for (int x = 20; x <= 22; ++x)
                 for (int y = 10; y <= 12; ++y) EXPECT_EQ(b.BoardID(x, y), kSolid);
             EXPECT_EQ(b.BoardID(40, 20), 0) << "the cursor's cell is not the target";
         }},
        {"Shift+Ctrl+X moves the area", "Paste",
         [&] {
             SelectArea(10, 6, 14, 7);
             Key(Qt::Key_X, Qt::ShiftModifier | Qt::ControlModifier);
             EXPECT_EQ(f->State.EditorMode(), frmEdit::Paste);
             Click(40, 2);
             EXPECT_EQ(Document().UndoStack().count(), 2) << "the cut and the paste";
             Key(Qt::Key_Escape);
         },
         [](const clsZZTBoard& b) {
             EXPECT_EQ(b.BoardID(11, 7), 0);
             EXPECT_EQ(b.BoardID(41, 3), kObject);
             EXPECT_EQ(b.ObjectOOP(b.ObjectAt(41, 3)), "@Guard\r\n#end\r\n");
         }},
        {"H flips the area before a paste", "Paste",
         [&] {
             SelectArea(12, 6, 15, 6);  // red wall, two empty cells, yellow wall
             Key(Qt::Key_C, Qt::ControlModifier);
             Key(Qt::Key_V, Qt::ControlModifier);
             Key(Qt::Key_H);
             Click(30, 20);
         },
         [](const clsZZTBoard& b) {
             EXPECT_EQ(b.BoardCol(30, 20), 0x0E);
             EXPECT_EQ(b.BoardID(31, 20), 0);
             EXPECT_EQ(b.BoardCol(33, 20), 0x0C);
         }},
        {"Fill Entire Board from the menu", "Fill Board",
         [&] {
             Select("normal", false);
             f->mnuFunctionsFillAll->trigger();
         },
         [](const clsZZTBoard& b) {
             EXPECT_EQ(b.BoardID(0, 0), kNormal);
             EXPECT_EQ(b.BoardID(59, 24), kNormal);
             EXPECT_EQ(b.ObjectAt(30, 12), 0) << "the player stays";
         }},
        {"Outline Area Rectangle", "Outline Area",
         [&] {
             Select("solid", false);
             SelectArea(40, 10, 59, 14);
             f->mnuFunctionsOutline->trigger();
         },
         [](const clsZZTBoard& b) {
             EXPECT_EQ(b.BoardID(59, 12), kSolid) << "the side at the board's edge";
             EXPECT_EQ(b.BoardID(50, 10), kSolid);
             EXPECT_EQ(b.BoardID(50, 12), 0);
         }},
        {"Delete All Objects in Rectangle", "Delete Objects",
         [&] {
             SelectArea(9, 4, 15, 9);
             f->mnuFunctionDeleteObjectsRect->trigger();
         },
         [](const clsZZTBoard& b) {
             EXPECT_EQ(b.StatCount(), 0);
             EXPECT_EQ(b.BoardID(11, 7), 0);
             EXPECT_EQ(b.BoardID(12, 6), kNormal);
         }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTestWorld();
        f->State.ClearSelection();
        f->AreaBuffer = {};
        const clsZZTWorld before = World();
        c.run();
        if (f->State.EditorMode() == frmEdit::Paste) Key(Qt::Key_Escape);
        EXPECT_EQ(UndoText(), QStringLiteral("Undo ") + QString::fromLatin1(c.step));
        c.check(Board());
        const int steps = Document().UndoStack().count();
        ASSERT_GE(steps, 1);
        for (int i = 0; i < steps; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(World() == before) << "undo gives back the world exactly";
        for (int i = 0; i < steps; ++i) Key(Qt::Key_Y, Qt::ControlModifier);
        c.check(Board());
    }
}

TEST_F(FillPasteTest, PreviewFollowsTheCursorAndTheClipboardGetsText) {
    MakeTestWorld();
    SelectArea(12, 6, 13, 7);
    Key(Qt::Key_C, Qt::ControlModifier);
    // The red wall and an empty cell, then an empty cell and the bound object.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("\u2593 \n \u263B\n"));

    Key(Qt::Key_V, Qt::ControlModifier);
    Move(30, 15);
    const QRgb red = modFont::PaletteColor(12), black = modFont::PaletteColor(0);
    // The wall's glyph fills most of its cell: sample the middle of the glyph's dots.
    auto redIn = [&](int vx, int vy) {
        int n = 0;
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 8; ++dx) n += ViewPixel(vx * 8 + dx + 0.5, vy * 16 + dy + 0.5) == red;
        return n;
    };
    EXPECT_GT(redIn(30, 15), 10) << "the preview shows the wall at the cursor";
    Move(35, 18);
    EXPECT_EQ(redIn(30, 15), 0) << "the old preview cells show the board again";
    EXPECT_GT(redIn(35, 18), 10);
    EXPECT_EQ(World().BoardID(1, 35, 18), 0) << "a preview writes nothing";
    Key(Qt::Key_Escape);
    EXPECT_EQ(f->State.EditorMode(), frmEdit::Edit);
    EXPECT_EQ(redIn(35, 18), 0);
    EXPECT_EQ(ViewPixel(35 * 8 + 4, 18 * 16 + 8), black);
}

// The preview covers a stat cell for as long as it stands there, through animation and
// blinking: the blinking object under it never shows through.
TEST_F(FillPasteTest, ThePreviewStaysOverABlinkingObject) {
    MakeTestWorld();
    World().SetBoardCol(1, 11, 7, 0x8F);
    f->RefreshBoard();
    SelectArea(12, 6, 12, 6);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    Move(11, 7);
    const QRgb red = modFont::PaletteColor(12);
    int fewest = 8 * 16;
    for (int i = 0; i < 40; ++i) {  // a few blink steps of 240 ms
        RunCycles(1);
        int n = 0;
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 8; ++dx) n += ViewPixel(11 * 8 + dx + 0.5, 7 * 16 + dy + 0.5) == red;
        fewest = std::min(fewest, n);
    }
    EXPECT_GT(fewest, 10) << "the wall of the preview is shown on the object's cell all the time";
    Key(Qt::Key_Escape);
}

// The preview's outline stays drawn while it stands over blinking cells: the blink steps put
// those cells on the screen again, and the outline with them.
TEST_F(FillPasteTest, ThePreviewsOutlineStaysThroughTheBlinking) {
    MakeTestWorld();
    for (int x = 20; x <= 21; ++x)
        for (int y = 12; y <= 13; ++y) Put(x, y, kSolid, 0x8C);
    f->RefreshBoard();
    SelectArea(20, 12, 21, 13);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    Move(30, 15);  // the preview covers cells 30..31, 15..16, all blinking
    RunCycles(1);
    const QRgb yellow = qRgb(255, 255, 0);
    // The right and bottom edges, in cells away from the cursor's.
    const QPointF edges[] = {{31 * 8 + 7.5, 15 * 16 + 8}, {31 * 8 + 7.5, 16 * 16 + 8}, {30 * 8 + 4, 16 * 16 + 15.5},
                             {31 * 8 + 4, 16 * 16 + 15.5}, {31 * 8 + 4, 15 * 16 + 0.5}};
    const int phase = modFont::BlinkPhase();
    bool blinked = false;
    for (int i = 0; i < 40; ++i) {  // a few blink steps of 240 ms
        RunCycles(1);
        blinked = blinked || modFont::BlinkPhase() != phase;
        for (const QPointF& p : edges) ASSERT_EQ(ViewPixel(p.x(), p.y()), yellow) << p.x() << "," << p.y() << " cycle " << i;
    }
    EXPECT_TRUE(blinked);
    Key(Qt::Key_Escape);
}

// A paste ends the selection: after Esc the copied rectangle is no longer outlined, and the keys
// that act on a selected area act on the cursor's cell again, leaving the copied cells alone.
TEST_F(FillPasteTest, KeysActOnTheCursorOnceAPasteHasEnded) {
    struct KeyCase {
        const char* name;
        Qt::Key key;
        int expected;  // what the cursor's cell holds afterwards
    };
    const KeyCase cases[] = {
        {"Delete", Qt::Key_Delete, 0},
        {"Backspace", Qt::Key_Backspace, 0},
        {"Space", Qt::Key_Space, kSolid},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTestWorld();
        f->State.ClearSelection();
        Select("solid", false);
        SelectArea(11, 6, 12, 7);  // an empty cell, the red wall, the object and an empty cell
        const clsZZTBoard copied = Board();
        Key(Qt::Key_C, Qt::ControlModifier);
        Key(Qt::Key_V, Qt::ControlModifier);
        Click(30, 15);
        Key(Qt::Key_Escape);
        ASSERT_EQ(f->State.EditorMode(), frmEdit::Edit);
        EXPECT_EQ(f->State.Selection().Left, -1) << "nothing stays selected";
        Move(40, 20);
        RunCycles(2);
        EXPECT_NE(ViewPixel(11 * 8 + 0.5, 6 * 16 + 0.5), qRgb(255, 255, 0)) << "the rectangle is not outlined";
        Put(40, 20, kNormal, 0x0C);
        Key(c.key);
        for (int x = 11; x <= 12; ++x)
            for (int y = 6; y <= 7; ++y) EXPECT_EQ(World().BoardID(1, x, y), copied.BoardID(x, y)) << x << "," << y;
        EXPECT_EQ(World().BoardID(1, 40, 20), c.expected) << "the cursor's cell is the target";
        EXPECT_EQ(World().BoardID(1, 31, 15), kNormal) << "the pasted wall stays";
    }
}

// A selection belongs to the board it was made on. After Ctrl+C on board 1 and a move to board 3
// (with a paste there and Esc, or without), board 1's rectangle is not outlined on board 3, and
// Space and Delete act on the cursor's cell there; back on board 1 nothing is selected either.
TEST_F(FillPasteTest, SwitchingBoardsEndsTheSelection) {
    struct SwitchCase {
        const char* name;
        bool paste;
        Qt::Key key;
        int expected;  // what the cursor's cell of board 3 holds afterwards
    };
    const SwitchCase cases[] = {
        {"paste on board 3, Esc, Delete", true, Qt::Key_Delete, 0},
        {"paste on board 3, Esc, Space", true, Qt::Key_Space, kSolid},
        {"switch only, Delete", false, Qt::Key_Delete, 0},
        {"switch only, Space", false, Qt::Key_Space, kSolid},
    };
    const QRgb yellow = qRgb(255, 255, 0);
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTestWorld();
        while (World().BoardCount() < 3) ASSERT_GE(Document().AddBoard(QStringLiteral("Add Board"), nullptr, false), 0);
        for (int x = 11; x <= 12; ++x)
            for (int y = 6; y <= 7; ++y) {
                World().SetBoardID(3, x, y, kNormal);
                World().SetBoardCol(3, x, y, 0x0A);
            }
        World().SetBoardID(3, 40, 20, kNormal);
        World().SetBoardCol(3, 40, 20, 0x0C);
        Document().MarkSaved();
        f->RefreshBoard();
        Select("solid", false);
        SelectArea(11, 6, 12, 7);
        Key(Qt::Key_C, Qt::ControlModifier);
        Key(Qt::Key_PageDown);
        Key(Qt::Key_PageDown);
        ASSERT_EQ(CurrentBoard(), 3);
        if (c.paste) {
            Key(Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(f->State.EditorMode(), frmEdit::Paste);
            Click(30, 15);
            Key(Qt::Key_Escape);
            ASSERT_EQ(f->State.EditorMode(), frmEdit::Edit);
            EXPECT_EQ(World().BoardID(3, 31, 15), kNormal) << "the red wall was pasted";
        }
        Move(40, 20);
        RunCycles(2);
        for (int x = 11; x <= 12; ++x)
            for (int y = 6; y <= 7; ++y)
                EXPECT_NE(ViewPixel(x * 8 + 0.5, y * 16 + 0.5), yellow) << "no outline at " << x << "," << y;
        Key(c.key);
        for (int x = 11; x <= 12; ++x)
            for (int y = 6; y <= 7; ++y) EXPECT_EQ(World().BoardID(3, x, y), kNormal) << x << "," << y;
        EXPECT_EQ(World().BoardID(3, 40, 20), c.expected) << "the cursor's cell is the target";
        EXPECT_FALSE(UndoText().contains(QStringLiteral("Area"))) << UndoText().toStdString();
        Key(Qt::Key_PageUp);
        Key(Qt::Key_PageUp);
        ASSERT_EQ(CurrentBoard(), 1);
        EXPECT_EQ(f->State.Selection().Left, -1);
    }
}

// F4 leaves PASTE mode like Esc: the preview was never pasted and goes from the view.
TEST_F(FillPasteTest, F4LeavesPasteModeWithoutThePreview) {
    MakeTestWorld();
    SelectArea(12, 6, 12, 6);  // the red wall
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    Move(30, 15);
    const QRgb red = modFont::PaletteColor(12);
    auto redIn = [&](int vx, int vy) {
        int n = 0;
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 8; ++dx) n += ViewPixel(vx * 8 + dx + 0.5, vy * 16 + dy + 0.5) == red;
        return n;
    };
    ASSERT_GT(redIn(30, 15), 10);
    Key(Qt::Key_F4);
    EXPECT_EQ(f->State.EditorMode(), frmEdit::Edit);
    EXPECT_EQ(World().BoardID(1, 30, 15), 0);
    EXPECT_EQ(redIn(30, 15), 0) << "the view shows the board, not the preview";
    Move(35, 18);
    RunCycles(2);
    EXPECT_EQ(redIn(30, 15), 0);
}

TEST_F(FillPasteTest, DeselectedCopyKeepsTheBufferAndEmptyBufferDoesNotPaste) {
    MakeTestWorld();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->State.EditorMode(), frmEdit::Edit) << "nothing copied yet";
    SelectArea(10, 6, 11, 7);
    Key(Qt::Key_C, Qt::ControlModifier);
    const boardedit::CopiedBlock kept = f->AreaBuffer;
    ASSERT_FALSE(kept.Empty());
    Key(Qt::Key_Escape);
    SelectArea(20, 20, 22, 22);
    Key(Qt::Key_Escape);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(f->AreaBuffer, kept);
}

// The copied area travels to another board and into another world of the same kind, not into
// a world of the other kind.
TEST_F(FillPasteTest, PasteOnAnotherBoardAndWorld) {
    MakeTestWorld();
    SelectArea(10, 6, 14, 7);
    Key(Qt::Key_C, Qt::ControlModifier);
    World().CreateNewBoard();
    f->ConstructMenus();
    SelectBoard(2);
    Key(Qt::Key_V, Qt::ControlModifier);
    Click(57, 23);  // past the right and bottom edges
    Key(Qt::Key_Escape);
    EXPECT_EQ(World().BoardID(2, 59, 23), kNormal);
    EXPECT_EQ(World().ObjectOOP(2, World().ObjectAt(2, 58, 24)), "@Guard\r\n#end\r\n");

    Document().NewWorld(false);
    Key(Qt::Key_V, Qt::ControlModifier);
    Click(0, 0);
    Key(Qt::Key_Escape);
    EXPECT_EQ(World().ObjectOOP(0, World().ObjectAt(0, 1, 1)), "@Guard\r\n#end\r\n");
    EXPECT_EQ(World().ObjectLength(0, World().ObjectAt(0, 3, 1)), -World().ObjectAt(0, 1, 1));

    Document().NewWorld(true);
    msgs.seen.clear();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->State.EditorMode(), frmEdit::Edit);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_TRUE(msgs.seen[0].text.contains("ZZT worlds only")) << msgs.seen[0].text.toStdString();
}

TEST_F(FillPasteTest, FillsSayHowManyCellsTheStatLimitLeftOut) {
    MakeTestWorld();
    for (int i = 0; i < 140; ++i) {
        Put(i % 60, 20 + i / 60, kObject, 0x0F);
        World().CreateStat(1, i % 60, 20 + i / 60);
    }
    Document().MarkSaved();
    Select("object", true);
    Move(10, 5);
    msgs.seen.clear();
    Key(Qt::Key_X);  // the room has 17 empty cells; 8 slots are free
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].text,
              "The board holds at most 150 stats besides the player: 9 of the cells to fill were left out.");
    EXPECT_EQ(World().StatCount(1), 150);
    EXPECT_EQ(Document().UndoStack().count(), 1);
}

// A fill or a paste that takes the board past what the game can load says so at once, with the
// stat editor's warning; the next step on a board already too large does not repeat it.
TEST_F(FillPasteTest, AFillOrPastePastTheGamesBufferSaysSoAtOnce) {
    const struct {
        const char* what;
        std::function<void()> step;
    } cases[] = {
        {"a paste",
         [&] {
             if (f->State.EditorMode() != frmEdit::Paste) {
                 SelectArea(10, 6, 14, 7);
                 Key(Qt::Key_C, Qt::ControlModifier);
                 Key(Qt::Key_V, Qt::ControlModifier);
             }
             Click(30, 15 + Document().UndoStack().count());
         }},
        {"a fill",
         [&] {
             Select("object", true);
             const int row = 20 + Document().UndoStack().count();
             SelectArea(40, row, 41, row);
             Move(50, 2);
             Key(Qt::Key_Space);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeTestWorld();
        f->State.ClearSelection();
        // An object whose code brings the board to 10 bytes below the limit.
        Put(50, 22, kObject, 0x0F);
        const int big = World().CreateStat(1, 50, 22);
        const size_t base = World().BoardRecordSize(1);
        World().SetObjectOOP(1, big, std::string(clsZZTWorld::GameBoardLimit - 10 - base, 'x'));
        ASSERT_EQ(World().BoardRecordSize(1), clsZZTWorld::GameBoardLimit - 10);
        Document().MarkSaved();
        msgs.seen.clear();
        c.step();
        ASSERT_EQ(Document().UndoStack().count(), 1);
        ASSERT_EQ(msgs.seen.size(), 1u);
        const QString& text = msgs.seen[0].text;
        EXPECT_TRUE(text.startsWith("Board 1 (")) << text.toStdString();
        EXPECT_NE(text.indexOf(QString::number(World().BoardRecordSize(1))), -1) << text.toStdString();
        EXPECT_NE(text.indexOf("20000"), -1) << text.toStdString();
        c.step();
        EXPECT_EQ(Document().UndoStack().count(), 2);
        EXPECT_EQ(msgs.seen.size(), 1u) << "the board was too large already";
        if (f->State.EditorMode() == frmEdit::Paste) Key(Qt::Key_Escape);
    }
}

TEST_F(FillPasteTest, PatternFillAsksForThePatternFirst) {
    MakeTestWorld();
    Select("solid", false);
    Move(10, 5);
    // The first pattern flood opens the dialog instead; two cells of a 2 x 1 pattern, one on.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<frmFillStyle*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->HScroll1[0]->setValue(2);
        d->HScroll1[1]->setValue(1);
        QTest::mouseClick(d->Picture1, Qt::LeftButton, {}, QPoint(20, 80));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
    });
    f->mnuFunctionsFloodPattern->trigger();
    EXPECT_EQ(Document().UndoStack().count(), 0) << "the dialog, no fill";
    EXPECT_TRUE(f->FillPattern.PatternDefined);
    f->mnuFunctionsFloodPattern->trigger();
    EXPECT_EQ(World().BoardID(1, 10, 5), kSolid);
    EXPECT_EQ(World().BoardID(1, 11, 5), 0);
    EXPECT_EQ(World().BoardID(1, 12, 5), kSolid);
    EXPECT_EQ(World().BoardID(1, 10, 6), kSolid);
    EXPECT_EQ(UndoText(), "Undo Flood Fill");
}

}  // namespace
