// Painting through the real window: placement rules, lines and the Shift lock, text entry,
// board navigation, drawing mode, and painting from the tile buffer.
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <functional>
#include <set>

#include "display/modFont.h"
#include "editor/test_frmEdit_fixture.h"
#include "editor/toolpanel.h"
#include "world/elements.h"
#include "world/random.h"
#include "world/zztworld.h"

using kovtest::RunCycles;

namespace {

// The tests send mouse and key events to the board view, picMain, and then read the world, the
// tool panel or the drawn image. Mouse positions are view cells; they equal board cells while the
// view is not scrolled. A key press is handled at once, whereas a click made with ClickCell needs
// the cycles it runs before the tile is there.
class PaintTest : public kovtest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        f->ForegroundWindow = f;  // the offscreen desktop may not report it
        t = f->Tools;
        ASSERT_NE(t, nullptr);
    }
    clsZZTWorld& W() { return World(); }
    int B() const { return CurrentBoard(); }

    // The middle of a glyph of 8 by 16 pixels: view cell (2, 1) gives (20, 24).
    static QPoint CellCentre(int vx, int vy) { return {vx * 8 + 4, vy * 16 + 8}; }
    // The event is built by hand because QTest::mouseMove cannot carry held modifier keys or
    // buttons, which drags and Shift or Ctrl moves depend on.
    void Move(int vx, int vy, Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers mods = {}) {
        const QPoint p = CellCentre(vx, vy);
        QMouseEvent e(QEvent::MouseMove, p, f->picMain->mapToGlobal(p), Qt::NoButton, buttons, mods);
        QApplication::sendEvent(f->picMain, &e);
    }
    void Press(int vx, int vy, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(f->picMain, button, mods, CellCentre(vx, vy));
    }
    void Release(int vx, int vy, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(f->picMain, button, {}, CellCentre(vx, vy));
    }
    // A click in the view: the next cursor tick draws.
    void ClickCell(int vx, int vy) {
        Move(vx, vy);
        Press(vx, vy);
        Release(vx, vy);
        RunCycles(2);
    }
    void Key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(f->picMain, k, mods); }
    void SetColour(int fore, int back) {
        QTest::mouseClick(t->Picture1[fore], Qt::LeftButton, {}, QPoint(10, 10));
        // The left button on a colour box chooses the foreground and the right button the
        // background.
        QTest::mouseClick(t->Picture1[back], Qt::RightButton, {}, QPoint(10, 10));
        // Brings the tile to be drawn up to date now, without waiting for the window's own timer.
        t->RefreshPreview();
    }
    void Select(const char* name, bool stats) {
        t->Tool().SelectFromMenu(name, stats);
        t->RefreshPreview();
    }
    // Whether view cell (vx, vy) shows glyph g in colour c (its inside: the cursor outline
    // may cover the border pixels).
    bool CellShows(int vx, int vy, int g, int c) const {
        const QImage& img = f->picMain->Image;
        // The low four bits are the foreground and the next three the background; the top bit is
        // left out of the background colour.
        const QRgb fg = modFont::PaletteColor(c & 15), bg = modFont::PaletteColor((c >> 4) & 7);
        for (int y = 1; y < 15; ++y)
            for (int x = 1; x < 7; ++x) {
                const QRgb want = modFont::GlyphPixel(g, x, y) ? fg : bg;
                // The mask drops the alpha byte, which is of no interest in the comparison.
                if ((img.pixel(vx * 8 + x, vy * 16 + y) & 0xFFFFFF) != (want & 0xFFFFFF)) return false;
            }
        return true;
    }
    // Gives 0 for the player, 1 or more for another stat and -1 for a cell without one.
    int StatOn(int x, int y) { return W().ObjectAt(B(), x, y); }
    // Reads what the stat remembers of the tile it stands on. There must be a stat on the cell, so
    // check StatOn first.
    void Under(int x, int y, int& id, int& col) {
        int16_t fo, le, ins, len;
        uint8_t uid, uc;
        int32_t ptr;
        W().GetObjectInfo2(B(), StatOn(x, y), fo, le, uid, uc, ptr, ins, len);
        id = uid;
        col = uc;
    }

    clsToolPanel* t = nullptr;
};

// ---- placement ----

struct PlaceCase {
    const char* name;
    // May be null, in which case the tile is placed on a board that has just been reset.
    std::function<void(clsZZTWorld&)> prepare;  // the board before placing at (10, 10)
    std::function<void(clsToolPanel&)> choose;  // the drawing tile
    int element, color;                         // the cell afterwards
    int statDelta;                              // change of the stat count
    int underId, underColor;                    // of the stat on the cell; -1: no stat there
};

// Works on board 0 at the cell where PlacementRules places its tile.
void Tile(clsZZTWorld& w, int id, int col) {
    w.SetBoardID(0, 10, 10, id);
    w.SetBoardCol(0, 10, 10, col);
}
// Sets the brush directly and not through the colour boxes. The refresh comes last so that it
// takes in the element and both colours.
void Choose(clsToolPanel& t, const char* name, bool stats, int fore = 15, int back = 0) {
    t.Tool().SelectFromMenu(name, stats);
    t.Tool().SetFore(fore);
    t.Tool().SetBack(back);
    t.RefreshPreview();
}

// A stat placed with background 0 takes over the background of some tiles: 0x0F on a fake wall of
// 0x40 gives 0x4F, and a shark of 0x07 in water of 0x1F gives 0x17. What stays under the stat is
// decided separately: an object keeps a fake wall or an empty but not a normal wall, and a lion
// does not keep water.
TEST_F(PaintTest, PlacementRules) {
    const PlaceCase cases[] = {
        {"clone with S", nullptr, [](clsToolPanel& t) { Choose(t, "player clone", true); }, 4, 0x0F, 1, 0, 0},
        {"clone without S", nullptr, [](clsToolPanel& t) { Choose(t, "player clone", false); }, 4, 0x0F, 0, -1, -1},
        {"object on fake wall borrows its background", [](clsZZTWorld& w) { Tile(w, 27, 0x40); },
         [](clsToolPanel& t) { Choose(t, "object", true); }, 36, 0x4F, 1, 27, 0x40},
        {"object on normal keeps nothing", [](clsZZTWorld& w) { Tile(w, 22, 0x4E); },
         [](clsToolPanel& t) { Choose(t, "object", true); }, 36, 0x0F, 1, 0, 0},
        {"object on empty keeps it, borrows nothing", [](clsZZTWorld& w) { Tile(w, 0, 0x30); },
         [](clsToolPanel& t) { Choose(t, "object", true); }, 36, 0x0F, 1, 0, 0x30},
        {"shark swims in water", [](clsZZTWorld& w) { Tile(w, 19, 0x1F); },
         [](clsToolPanel& t) { Choose(t, "shark", true, 7); }, 38, 0x17, 1, 19, 0x1F},
        {"lion on water leaves empty under it", [](clsZZTWorld& w) { Tile(w, 19, 0x1F); },
         [](clsToolPanel& t) { Choose(t, "lion", true, 12); }, 41, 0x0C, 1, 0, 0},
        {"object's own background stays", [](clsZZTWorld& w) { Tile(w, 27, 0x40); },
         [](clsToolPanel& t) { Choose(t, "object", true, 15, 2); }, 36, 0x2F, 1, 27, 0x40},
        {"plain wall over an object removes its stat",
         [](clsZZTWorld& w) {
             Tile(w, 36, 0x0F);
             w.CreateStat(0, 10, 10);
         },
         [](clsToolPanel& t) { Choose(t, "normal", false, 14); }, 22, 0x0E, -1, -1, -1},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        W().ResetBoard(0);
        if (c.prepare) c.prepare(W());
        c.choose(*t);
        // Counted after prepare, so the object set up for the last case is included and its
        // removal shows as -1.
        const int before = W().StatCount(0);
        Move(10, 10);
        Key(Qt::Key_Space);
        EXPECT_EQ(W().BoardID(0, 10, 10), c.element);
        EXPECT_EQ(W().BoardCol(0, 10, 10), c.color);
        EXPECT_EQ(W().StatCount(0) - before, c.statDelta);
        if (c.underId < 0) {
            // Less than 1 allows both the player and no stat at all.
            EXPECT_LT(StatOn(10, 10), 1);
        } else {
            ASSERT_GE(StatOn(10, 10), 1);
            int id, col;
            Under(10, 10, id, col);
            EXPECT_EQ(id, c.underId);
            EXPECT_EQ(col, c.underColor);
        }
        int px, py;
        // Stat 0 is the player. Placing a clone of it, or anything else in the table, must leave
        // it where it was.
        W().GetStatLocation(0, 0, px, py);
        EXPECT_EQ(px, 31) << "the player stays";
    }
}

TEST_F(PaintTest, PlacingThePlayerMovesIt) {
    int px, py;
    W().GetStatLocation(0, 0, px, py);
    // GetStatLocation counts from 1 and the board functions from 0, hence the 1 taken off wherever
    // px and py are used as a cell.
    ASSERT_EQ(W().BoardID(0, px - 1, py - 1), 4);
    Select("player", false);  // Dead Smiley: the Player entry without a stat
    SetColour(12, 0);
    ClickCell(5, 6);
    EXPECT_EQ(W().BoardID(0, 5, 6), 4);
    // The chosen foreground 12 is not used; the moved player has the colour 0x1F.
    EXPECT_EQ(W().BoardCol(0, 5, 6), 0x1F);
    EXPECT_EQ(StatOn(5, 6), 0);
    // StatCount leaves the player out, so 0 means that stat 0 was moved and no stat was added.
    EXPECT_EQ(W().StatCount(0), 0) << "no second player";
    // The cell the player left becomes empty, so that no player tile without a stat stays behind.
    EXPECT_EQ(W().BoardID(0, px - 1, py - 1), 0);
    // The view shows both cells as they are now.
    EXPECT_TRUE(CellShows(px - 1, py - 1, ' ', 0x00));
    RunCycles(2);
    EXPECT_TRUE(CellShows(5, 6, 2, 0x1F));
}

TEST_F(PaintTest, TemplateGoesIntoNewStats) {
    Select("object", true);
    t->Tool().EditTemplate([](StatTemplate& tp) {
        tp.P1 = 'Z';
        tp.Cycle = 7;
        tp.XStep = -1;
        tp.Code = "@guard\r\n#end";
        // Marks the values as chosen. Otherwise placing the object would open the stat editor.
        tp.ParamsChosen = true;
    });
    ClickCell(3, 4);
    const int s = StatOn(3, 4);
    // Stops the test here if no stat was made, since the calls below need a valid number.
    ASSERT_GE(s, 1);
    int16_t xs, ys, cy;
    uint8_t p1, p2, p3;
    W().GetObjectInfo1(0, s, xs, ys, cy, p1, p2, p3);
    EXPECT_EQ(xs, -1);
    EXPECT_EQ(cy, 7);
    EXPECT_EQ(p1, 'Z');
    EXPECT_EQ(W().ObjectOOP(0, s), "@guard\r\n#end");
    EXPECT_TRUE(CellShows(3, 4, 'Z', 0x0F)) << "the object shows its character";
}

// A tile that needs a stat is refused as a whole when the list is full: element and colour stay as
// they were, so the board does not get an object without a stat. Tiles without a stat can still be
// placed.
TEST_F(PaintTest, FullStatListChangesNothing) {
    for (int i = 0; i < 150; ++i) {
        // Fills rows 1 to 3, the last of them halfway, and keeps clear of cell (10, 10), which is
        // used below.
        W().SetBoardID(0, i % 60, 1 + i / 60, 36);
        ASSERT_GE(W().CreateStat(0, i % 60, 1 + i / 60), 1);
    }
    ASSERT_EQ(W().StatCount(0), 150);
    Tile(W(), 22, 0x0E);
    Select("object", true);
    Move(10, 10);
    Key(Qt::Key_Space);
    EXPECT_EQ(W().BoardID(0, 10, 10), 22);
    EXPECT_EQ(W().BoardCol(0, 10, 10), 0x0E);
    Select("solid", false);
    Key(Qt::Key_Space);
    EXPECT_EQ(W().BoardID(0, 10, 10), 21);
}

TEST_F(PaintTest, BackspaceErasesTheOutlineCell) {
    W().SetBoardID(0, 7, 3, 36);
    W().SetBoardCol(0, 7, 3, 0x1F);
    ASSERT_GE(W().CreateStat(0, 7, 3), 1);
    // A wall under the mouse position; it must survive, because the erasing happens one cell to
    // the left.
    W().SetBoardID(0, 8, 3, 21);
    Move(8, 3);
    Key(Qt::Key_Left);  // the outline moves, the board cursor stays
    Key(Qt::Key_Backspace);
    EXPECT_EQ(W().BoardID(0, 8, 3), 21);
    EXPECT_EQ(W().BoardID(0, 7, 3), 0);
    EXPECT_EQ(W().BoardCol(0, 7, 3), 0);
    // The stat goes with its tile. A stat left on an empty cell would still take up a place in the
    // list.
    EXPECT_EQ(StatOn(7, 3), -1);
    EXPECT_EQ(W().StatCount(0), 0);
}

TEST_F(PaintTest, StatEditorOpensOnlyWhenDue) {
    struct Case { const char* name; bool paramsChosen, bulk; int opened; };
    const Case cases[] = {
        {"scroll", false, false, 1},  // a fresh selection
        {"scroll", true, false, 0},   // values already chosen
        {"object", false, true, 0},   // a fill runs
        {"bomb", false, false, 0},    // needs no values; marks them chosen
        {"monitor", false, false, 0},
    };
    int x = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.name, true);
        // Selecting an element resets this mark, so it is set afterwards to what the case needs.
        t->Tool().SetParamsChosen(c.paramsChosen);
        f->BulkFill = c.bulk;
        // Takes a new cell for each case, so that no case places its tile on a stat left by the
        // one before.
        Move(x++, 2);
        Key(Qt::Key_Space);
        // Switched off again before the next case, which would otherwise count as part of a fill.
        f->BulkFill = false;
        RunCycles(2);
        EXPECT_EQ(f->StatEditor() != nullptr, c.opened == 1);
        // An editor left open would be found by the next case and counted as its own.
        if (f->StatEditor()) f->StatEditor()->CloseAsOK();
        RunCycles(1);
    }
    // The last case, the monitor, began with the mark cleared, so placing it has set the mark.
    EXPECT_TRUE(t->Tool().CurrentBrush().Template.ParamsChosen);
}

// ---- lines ----

TEST_F(PaintTest, ContinuousLinesJoinCursorCells) {
    f->mnuOptionsContinuous->trigger();
    ASSERT_TRUE(f->State.ContinuousLines());
    Select("solid", false);
    struct Case { int x0, y0, x1, y1; std::set<std::pair<int, int>> cells; };
    const Case cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}},
        {5, 5, 5, 9, {{5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}}},
        {20, 8, 14, 8, {{14, 8}, {15, 8}, {16, 8}, {17, 8}, {18, 8}, {19, 8}, {20, 8}}},
        {30, 20, 25, 15, {{30, 20}, {29, 19}, {28, 18}, {27, 17}, {26, 16}, {25, 15}}},
    };
    for (const Case& c : cases) {
        W().ResetBoard(0);
        ClickCell(c.x0, c.y0);
        // The button was released by ClickCell, but this move reports it as held, so the line runs
        // from the clicked cell to the new one.
        Move(c.x1, c.y1, Qt::LeftButton);
        Release(c.x1, c.y1);
        RunCycles(1);
        std::set<std::pair<int, int>> solid;
        // Looks through the whole board, so a stray tile fails the comparison as much as a missing
        // one.
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 25; ++y)
                if (W().BoardID(0, x, y) == 21) solid.insert({x, y});
        EXPECT_EQ(solid, c.cells) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
        for (const auto& [x, y] : c.cells) EXPECT_TRUE(CellShows(x, y, 219, 0x0F)) << x << "," << y;
    }
}

TEST_F(PaintTest, ShiftLocksTheRowOfTheFirstMove) {
    Select("solid", false);
    Move(10, 5);
    Press(10, 5, Qt::LeftButton, Qt::ShiftModifier);
    RunCycles(1);
    // This first move changes both column and row, which locks the row. Only a move straight up or
    // down locks the column, as in the second half of the test.
    Move(11, 6, Qt::LeftButton, Qt::ShiftModifier);
    Move(14, 9, Qt::LeftButton, Qt::ShiftModifier);
    // LineLockAxis is 0 without a lock, 1 when the row is held and 2 when the column is held.
    EXPECT_EQ(f->LineLockAxis, 1);
    EXPECT_EQ(f->CursorY, 5);
    for (int x : {10, 11, 14}) EXPECT_EQ(W().BoardID(0, x, 5), 21) << x;
    // The mouse went down to row 9, but the tiles stayed in row 5.
    for (int y = 6; y <= 9; ++y) EXPECT_EQ(W().BoardID(0, 14, y), 0) << y;
    // Releasing Shift ends the lock where the outline is.
    QTest::keyRelease(f->picMain, Qt::Key_Shift);
    EXPECT_EQ(f->LineLockAxis, 0);
    EXPECT_EQ(f->LineLockX, -1);
    Move(14, 9, Qt::LeftButton);
    // With the lock gone, the same mouse position paints the cell that was skipped a moment ago.
    EXPECT_EQ(W().BoardID(0, 14, 9), 21);
    Release(14, 9);

    // A column lock: the first move changes only the row.
    Move(40, 2);
    Press(40, 2, Qt::LeftButton, Qt::ShiftModifier);
    Move(40, 3, Qt::LeftButton, Qt::ShiftModifier);
    Move(44, 7, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(f->LineLockAxis, 2);
    EXPECT_EQ(W().BoardID(0, 40, 7), 21);
    EXPECT_EQ(W().BoardID(0, 44, 7), 0);
    Release(44, 7);
}

TEST_F(PaintTest, CtrlDragSelectsInBoardCells) {
    W().NewWorld(true);
    f->ApplyWorldType();
    // The order matters: the window takes over the size of the new world before the board is drawn
    // and the view scrolled.
    f->RefreshBoard();
    ASSERT_EQ(f->HScroll->value(), 18);
    Move(2, 3, Qt::NoButton, Qt::ControlModifier);
    // The drag goes upwards, from row 3 to row 1, so the selection has to put the smaller row in
    // Top.
    Move(8, 1, Qt::NoButton, Qt::ControlModifier);
    // The state is 1 while Ctrl is held, 2 once it is released and 0 when nothing is selected.
    EXPECT_EQ(f->State.Selection().State, 1);
    QTest::keyRelease(f->picMain, Qt::Key_Control);
    const SelectionRect& s = f->State.Selection();
    EXPECT_EQ(s.State, 2);
    // The scroll position is added to the view cells: 2 + 18 = 20 and 8 + 18 = 26 across, 1 + 28 =
    // 29 and 3 + 28 = 31 down.
    EXPECT_EQ(s.Left, 20);
    EXPECT_EQ(s.Right, 26);
    EXPECT_EQ(s.Top, 29);
    EXPECT_EQ(s.Bottom, 31);
    Key(Qt::Key_Escape);
    EXPECT_EQ(f->State.Selection().Left, -1);
    EXPECT_EQ(f->State.Selection().State, 0);
}

// ---- keys ----

TEST_F(PaintTest, TextEntryTypesWrapsAndErases) {
    SetColour(14, 1);  // 0x1E: foreground 6 gives Brown Text
    Key(Qt::Key_F4);
    ASSERT_EQ(f->State.EditorMode(), frmEdit::TextEntry);
    EXPECT_EQ(kovtest::ShownCaption(f), "Kov editor :: TEXT ENTRY :: Untitled");
    Press(4, 2);
    QTest::keyClicks(f->picMain, "A");
    EXPECT_EQ(W().BoardID(0, 4, 2), 52);
    // A text tile stores its character in the colour byte, here 65 for A; the colour comes from
    // the element instead.
    EXPECT_EQ(W().BoardCol(0, 4, 2), 65);
    EXPECT_EQ(f->ViewCursorX, 5);
    EXPECT_TRUE(CellShows(4, 2, 'A', ElementColor(52, 0, 0)));

    Press(59, 2);
    QTest::keyClicks(f->picMain, "z");
    EXPECT_EQ(W().BoardCol(0, 59, 2), 'z');
    // Typing in the last column continues at the start of the next row.
    EXPECT_EQ(f->ViewCursorX, 0);
    EXPECT_EQ(f->ViewCursorY, 3);
    Key(Qt::Key_Backspace);  // from column 0 back to the end of the row above, erasing it
    EXPECT_EQ(W().BoardID(0, 59, 2), 0);
    EXPECT_EQ(f->ViewCursorX, 59);
    EXPECT_EQ(f->ViewCursorY, 2);

    struct Wrap { int x, y; Qt::Key key; int toX, toY; };
    // Left and right run on through the rows, so leaving (0, 0) to the left ends at the last cell,
    // (59, 24). Up and down stay in their column.
    const Wrap moves[] = {{0, 0, Qt::Key_Left, 59, 24}, {59, 24, Qt::Key_Right, 0, 0}, {5, 0, Qt::Key_Up, 5, 24},
                          {5, 24, Qt::Key_Down, 5, 0}};
    for (const Wrap& m : moves) {
        // The press puts the cursor on the starting cell of the case.
        Press(m.x, m.y);
        Key(m.key);
        EXPECT_EQ(f->ViewCursorX, m.toX);
        EXPECT_EQ(f->ViewCursorY, m.toY);
    }
    // The low three bits of 8 are 0, and such a foreground is written as White Text, element 53.
    SetColour(8, 0);  // dark grey writes white text
    Select("object", true);  // a selected stat element gives typed text no stat
    Press(1, 1);
    QTest::keyClicks(f->picMain, "q");
    EXPECT_EQ(W().BoardID(0, 1, 1), 53);
    EXPECT_EQ(StatOn(1, 1), -1);
    Key(Qt::Key_Tab);
    EXPECT_EQ(f->State.EditorMode(), frmEdit::Edit);
}

// A ZZT board fills the view exactly, so in EDIT the cursor stops at the edge and does not wrap as
// in text entry. On a Super ZZT board it stops too, but the board moves by one cell under it.
TEST_F(PaintTest, CursorKeysScrollOnlySuperZZTBoards) {
    for (bool sz : {false, true}) {
        SCOPED_TRACE(sz ? "Super ZZT" : "ZZT");
        W().NewWorld(sz);
        f->ApplyWorldType();
        f->RefreshBoard();
        const int h = f->HScroll->value(), v = f->VScroll->value();
        // Cursor and previous cursor are set together, so the key press starts from a cursor at
        // rest in the top right corner.
        f->ViewCursorX = f->PrevViewX = 59;
        f->ViewCursorY = f->PrevViewY = 0;
        Key(Qt::Key_Right);
        EXPECT_EQ(f->ViewCursorX, 59);
        EXPECT_EQ(f->HScroll->value(), sz ? h + 1 : h);
        Key(Qt::Key_Up);
        EXPECT_EQ(f->ViewCursorY, 0);
        EXPECT_EQ(f->VScroll->value(), sz ? v - 1 : v);
    }
}

TEST_F(PaintTest, OneCursorForKeysAndMouse) {
    // The mouse sets the cursor, the arrow keys move it, and Space paints where it is.
    Select("solid", false);
    Move(12, 12);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(t->lblCoord->text(), "(10, 12)");
    Key(Qt::Key_Space);
    EXPECT_EQ(W().BoardID(0, 10, 12), 21);
    // The mouse is still over (12, 12), so a tile there would mean that the key used the mouse
    // position.
    EXPECT_EQ(W().BoardID(0, 12, 12), 0);
    // Shift+Ctrl+V places under the outline, which is the cursor.
    Key(Qt::Key_Right);
    Key(Qt::Key_V, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(W().BoardID(0, 11, 12), 21);
    EXPECT_EQ(W().BoardID(0, 12, 12), 0);
}

TEST_F(PaintTest, ColourAndCheckBoxKeys) {
    Key(Qt::Key_C);
    // The foreground starts at 15, the last colour, and goes round to 0.
    EXPECT_EQ(t->Tool().CurrentBrush().Fore, 0);
    Key(Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(t->Tool().CurrentBrush().Back, 1);
    // The colour byte is 1 * 16 + 0, shown in hexadecimal and decimal.
    EXPECT_EQ(t->lblColor->text(), "col: 0x10 / 16");
    Key(Qt::Key_D);
    EXPECT_TRUE(t->chkDefaultColor->isChecked());
    // The box starts checked; the first V clears it and the next one sets it again.
    Key(Qt::Key_V);
    EXPECT_FALSE(t->chkBlinks->isChecked());
    // Keys pressed in the element list act on the board.
    QTest::keyClick(t->Combo1, Qt::Key_V);
    EXPECT_TRUE(t->chkBlinks->isChecked());
}

TEST_F(PaintTest, DrawingModeFollowsEveryKey) {
    Select("solid", false);
    Move(6, 6);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(f->State.DrawingOn());
    // The drawing step painted at once: the world is unsaved.
    EXPECT_EQ(kovtest::ShownCaption(f), "Kov editor :: EDIT (drawing) :: Untitled*");
    Key(Qt::Key_C);  // next colour, then a tile in it
    // The brush changes at once, but the tile that is drawn takes the colour later, which is why
    // the next line waits.
    EXPECT_EQ(t->Tool().CurrentBrush().Fore, 0);
    RunCycles(6);  // a main tick derives the new colour
    Move(7, 6);   // drawing follows the mouse, too
    EXPECT_EQ(W().BoardID(0, 6, 6), 21);
    EXPECT_EQ(W().BoardID(0, 7, 6), 21);
    // Foreground 0 on background 0: the tile drawn after the colour key has the new colour and not
    // the 0x0F from before.
    EXPECT_EQ(W().BoardCol(0, 7, 6), 0x00);
    Key(Qt::Key_Tab);
    EXPECT_FALSE(f->State.DrawingOn());
    EXPECT_EQ(kovtest::ShownCaption(f), "Kov editor :: EDIT :: Untitled*");
    // The cursor still follows the mouse, but nothing is painted now that drawing is off.
    Move(8, 6);
    EXPECT_EQ(W().BoardID(0, 8, 6), 0);
}

TEST_F(PaintTest, ModeKeys) {
    struct Step { Qt::Key key; int mode; };
    const Step steps[] = {{Qt::Key_F4, frmEdit::TextEntry}, {Qt::Key_F4, frmEdit::Edit},
                          {Qt::Key_F4, frmEdit::TextEntry}, {Qt::Key_Escape, frmEdit::Edit},
                          {Qt::Key_Escape, frmEdit::Edit}};
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(f->State.EditorMode(), s.mode);
    }
    // From another mode F4 leads to EDIT first and does not go straight to text entry.
    f->State.SetEditorMode(frmEdit::Paste);
    Key(Qt::Key_F4);
    EXPECT_EQ(f->State.EditorMode(), frmEdit::Edit);
}

TEST_F(PaintTest, PageKeysWrapAroundTheBoards) {
    while (W().BoardCount() < 5) ASSERT_GE(W().CreateNewBoard(), 1);
    // The boards are 0 to 5. Starting at 0, one step back goes round to 5, and one step on from 5
    // comes back to 0.
    const std::pair<Qt::Key, int> steps[] = {{Qt::Key_PageUp, 5}, {Qt::Key_PageUp, 4}, {Qt::Key_PageDown, 5},
                                             {Qt::Key_PageDown, 0}, {Qt::Key_PageDown, 1}};
    for (const auto& [key, board] : steps) {
        Key(key);
        EXPECT_EQ(CurrentBoard(), board);
        EXPECT_TRUE(f->mnuBoardTitle->title().startsWith(QString::number(board) + ":"));
    }
}

TEST_F(PaintTest, AltArrowsFollowTheExits) {
    while (W().BoardCount() < 4) ASSERT_GE(W().CreateNewBoard(), 1);
    // An exit of 0 means that there is no board on that side, so Alt+Left is expected to stay on
    // board 1.
    W().SetBoardInfo(1, 255, 0, 0, /*N*/ 2, /*S*/ 3, /*W*/ 0, /*E*/ 4, 0);
    struct Case { Qt::Key key; int board; };
    const Case cases[] = {{Qt::Key_Left, 1}, {Qt::Key_Up, 2}, {Qt::Key_Down, 3}, {Qt::Key_Right, 4}};
    for (const Case& c : cases) {
        // Goes back before each key, since the other boards have no exits set here.
        SelectBoard(1);
        Key(c.key, Qt::AltModifier);
        EXPECT_EQ(CurrentBoard(), c.board);
    }
    SelectBoard(1);
    Key(Qt::Key_B, Qt::ShiftModifier);  // the start board
    EXPECT_EQ(CurrentBoard(), W().StartBoard());
}

TEST_F(PaintTest, ClearBoardAsksFirst) {
    W().SetBoardID(0, 3, 3, 21);
    // Answers are used in order: the first Z is refused and must leave the wall standing, the
    // second is accepted and clears it.
    msgs.answers = {toolkit::MsgResult::No, toolkit::MsgResult::Yes};
    Key(Qt::Key_Z);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].text, "Really clear board?");
    EXPECT_EQ(msgs.seen[0].buttons, toolkit::MsgButtons::YesNo);
    EXPECT_EQ(W().BoardID(0, 3, 3), 21);
    Key(Qt::Key_Z);
    EXPECT_EQ(W().BoardID(0, 3, 3), 0);
}

// Looks for the entries by their full text, including the shortcut letter, but not for their order
// or for what else the menu holds.
TEST_F(PaintTest, FunctionsMenuHoldsTheElementMenusAndCopy) {
    QStringList titles;
    for (QAction* a : f->mnuFunctions->actions()) titles << a->text();
    for (const char* want : {"[&1] Elements: Items", "[&2] Elements: Creatures", "[&3] Elements: Terrain",
                             "[&C] Copy this tile to Buffer"})
        EXPECT_TRUE(titles.contains(want)) << want;
}

// ---- tile buffer ----

TEST_F(PaintTest, CopiedObjectPaintsItsCopies) {
    W().SetBoardID(0, 4, 4, 36);
    W().SetBoardCol(0, 4, 4, 0x0B);
    const int s = W().CreateStat(0, 4, 4);
    // Cycle 5 and the character x differ from what a new object would get, so they show whether
    // the copy took the stat along.
    W().SetObjectInfo1(0, s, 0, 1, 5, 'x', 0, 0);
    W().SetObjectOOP(0, s, "@me\r\n:touch\r\n#die");
    QSignalSpy edits(f->mnuFunctionsEditStats, &QAction::triggered);
    Move(4, 4);
    Press(4, 4, Qt::MiddleButton);
    Release(4, 4, Qt::MiddleButton);
    EXPECT_EQ(t->Tool().TileBuffer()[0].Element, 36);
    EXPECT_EQ(t->Tool().TileBuffer()[0].Color, 0x0B);
    // An object is shown with the character in its P1, and the buffer keeps that one.
    EXPECT_EQ(t->Tool().TileBuffer()[0].Glyph, 'x');
    EXPECT_EQ(t->Tool().CurrentBrush().Element, 36);
    EXPECT_TRUE(t->chkStats->isChecked());
    Move(9, 9);
    Key(Qt::Key_Space);
    const int n = StatOn(9, 9);
    ASSERT_GE(n, 1);
    // The copy has a stat of its own; the original keeps its number and place.
    EXPECT_NE(n, s);
    EXPECT_EQ(W().BoardCol(0, 9, 9), 0x0B);
    EXPECT_EQ(W().ObjectOOP(0, n), "@me\r\n:touch\r\n#die");
    EXPECT_EQ(W().ObjectCycle(0, n), 5);
    // The copied values count as chosen, so painting does not ask for the stat editor.
    EXPECT_EQ(edits.count(), 0);
    // Shift+Ctrl+C copies too; a tile without a stat gives a template without one.
    W().SetBoardID(0, 2, 2, 22);
    W().SetBoardCol(0, 2, 2, 0x0E);
    Move(2, 2);
    Key(Qt::Key_C, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(t->Tool().TileBuffer()[0].Element, 22);
    // The newest copy goes into slot 0 and moves the earlier one to slot 1.
    EXPECT_EQ(t->Tool().TileBuffer()[1].Element, 36);
    EXPECT_FALSE(t->chkStats->isChecked());
}

TEST_F(PaintTest, RandomUseDrawsFromTheFirstSlots) {
    const int elements[3] = {21, 22, 23};  // pushed in this order: slot 0 holds 23
    for (int e : elements) {
        t->Tool().SetElement(e);
        t->RefreshPreview();
        // A right click on this box puts the current tile into the buffer.
        QTest::mouseClick(t->Picture5, Qt::RightButton, {}, QPoint(4, 8));
    }
    // A fixed seed gives the same draws in every run.
    kovrandom::Seed(7);
    struct Case { int use; std::set<int> allowed; };
    // With use 2 the draw is from slots 0 and 1. With 10 it also reaches slots that were not
    // filled, which place an empty, hence the 0. With 1 the result is fixed.
    const Case cases[] = {{2, {23, 22}}, {10, {23, 22, 21, 0}}, {1, {23}}};
    for (const Case& c : cases) {
        t->vsRBU->setValue(c.use);
        std::set<int> seen;
        // 200 draws per case, enough for each of up to ten slots to turn up.
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 8; ++x) {
                // Gives the cell an element that is in no slot, so a call that placed nothing
                // would add 31 to the set and fail.
                W().SetBoardID(0, x, y, 31);
                f->PlaceTile(x, y, -1, -1, false);
                seen.insert(W().BoardID(0, x, y));
            }
        EXPECT_EQ(seen, c.allowed) << "use " << c.use;
    }
    // A click on the label ends the random use, and tiles come from the brush again.
    QTest::mouseClick(t->lblRBU, Qt::LeftButton);
    f->PlaceTile(0, 0, -1, -1, false);
    EXPECT_EQ(W().BoardID(0, 0, 0), t->Tool().CurrentBrush().Element);
}

}  // namespace
