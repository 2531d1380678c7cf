// The main window as a container: caption and modes, the Options menu, 2x view, cursor
// outline and grid, coordinate label, main tick, board title menu and scroll bars.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QMimeData>
#include <QUrl>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "display/boardview.h"
#include "display/modFont.h"
#include "editor/test_frmEdit_fixture.h"
#include "world/zztworld.h"

using kovtest::EditorTest;
using kovtest::FindAction;
using kovtest::RunCycles;

namespace {

// Opens `menu` as a pop-up and types the access keys; the second key goes to a submenu.
void ChooseFromMenu(QMenu* menu, std::initializer_list<Qt::Key> keys) {
    // The pop-up is shown without blocking, and the short wait lets it become the active one
    // before a key is sent.
    menu->popup(QPoint(0, 0));
    QTest::qWait(1);
    for (Qt::Key k : keys) {
        // Looked up again for each key, because the first key may have opened a submenu. With {G,
        // 2} the G opens Graphics and the 2 lands in it. A failed assertion here leaves only this
        // helper, not the test that called it.
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, k);
        QTest::qWait(1);
    }
    // A menu left open would take the keys and mouse events of the steps that follow.
    if (QWidget* still = QApplication::activePopupWidget()) still->close();
}

constexpr QRgb kWhite = qRgb(255, 255, 255);

}  // namespace

TEST_F(EditorTest, CaptionCarriesModeDrawingFlagAndWorldName) {
    EXPECT_EQ(kovtest::ShownCaption(f), "Kov editor :: EDIT :: Untitled");
    f->State.SetDrawingOn(true);
    // No ShowMode here: the caption has to pick up the drawing flag through board refreshes alone.
    for (int i = 0; i < 3; ++i) f->RefreshBoard();
    EXPECT_EQ(kovtest::ShownCaption(f), "Kov editor :: EDIT (drawing) :: Untitled");
    // Edit comes last on purpose, so the unknown mode tried after the loop has a known caption to
    // leave standing.
    const std::pair<int, const char*> modes[] = {{frmEdit::TextEntry, "TEXT ENTRY"}, {frmEdit::Overview, "OVERVIEW"},
                                                 {frmEdit::Paste, "PASTE"}, {frmEdit::Viewport, "VIEWPORT"},
                                                 {frmEdit::Edit, "EDIT"}};
    for (const auto& [mode, name] : modes) {
        f->State.SetEditorMode(mode);
        f->ShowMode();
        EXPECT_EQ(kovtest::ShownCaption(f), QStringLiteral("Kov editor :: %1 (drawing) :: Untitled").arg(name));
    }
    f->State.SetEditorMode(99);  // no such mode: the caption stays
    f->ShowMode();
    EXPECT_EQ(kovtest::ShownCaption(f), "Kov editor :: EDIT (drawing) :: Untitled");
    f->State.SetEditorMode(frmEdit::Edit);
    f->State.SetDrawingOn(false);
    f->ShowMode();
    EXPECT_EQ(kovtest::ShownCaption(f), "Kov editor :: EDIT :: Untitled");

    // The names go straight into the world, and SetMode is the call after which the caption and
    // the menu title must show them. The caption keeps a plain "&", while the menu title needs it
    // doubled, since a single one would mark an access key.
    World().SetWorldName("Town & Co");
    World().SetBoardName(0, "Gate & Hall");
    f->SetMode(QString());
    EXPECT_EQ(kovtest::ShownCaption(f), "Kov editor :: EDIT :: Town & Co");
    EXPECT_EQ(f->mnuBoardTitle->title(), "0: Gate && Hall");  // shown as one "&"
}

TEST_F(EditorTest, MenuBarOrderAndFixedItems) {
    QStringList titles;
    for (QAction* a : f->menuBar()->actions())
        if (!a->isSeparator()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Options", "O&ptimize", "0: Title Screen", "&Help"}));
    EXPECT_EQ(f->mnuFileExit->text(), "[&X] Exit");
    QStringList options;
    // Separators are listed as "-", so the grouping of the items is checked along with their
    // order.
    for (QAction* a : f->mnuOptions->actions()) options << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(options, QStringList({"[&G] Graphics", "[&V] Show player viewport for Super ZZT",
                                    "[&P] Player View", "[&O] Overview", "-",
                                    "[&N] Animate scrolls, conveyors, etc", "[&1] Base one coordinates",
                                    "[&C] Continuous drawing", "-", "[&F] Game Folder..."}));
    QStringList graphics;
    for (QAction* a : f->Commands().Menu(QStringLiteral("options.graphics"))->actions()) graphics << a->text();
    EXPECT_EQ(graphics, QStringList({"[&2] 2x Graphics Mode (slower)", "[&F] Fit to Window", "[&G] Show Grid"}));
    EXPECT_FALSE(f->Commands().Action(QStringLiteral("options.fit"))->isChecked());
    EXPECT_TRUE(f->mnuOptionsAnimate->isChecked());
    for (QAction* a : {f->mnuOptionsGraphics2X, f->mnuOptionsGrid, f->mnuOptionsSZTView, f->mnuOptionsCoords,
                       f->mnuOptionsContinuous})
        EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
}

// Help sits at the right end of the menu bar, the other menus at its left, at both scales.
TEST_F(EditorTest, HelpMenuSitsAtTheRightEndOfTheBar) {
    QMenuBar* bar = f->menuBar();
    // Normal size runs first, because the menu choice in the second round leaves the window
    // doubled until shut-down.
    for (bool doubled : {false, true}) {
        if (doubled) {
            ChooseFromMenu(f->mnuOptions, {Qt::Key_G, Qt::Key_2});
            RunCycles(2);
            ASSERT_EQ(f->State.ViewScale(), 2.0f);
        }
        const QRect help = bar->actionGeometry(f->mnuHelp->menuAction());
        const QRect title = bar->actionGeometry(f->mnuBoardTitle->menuAction());
        // The 12 pixels allow for the margins of the style; the wide gap demanded below shows that
        // Help does not simply follow the board title.
        EXPECT_GE(help.right(), bar->width() - 12) << "scale " << doubled + 1;
        EXPECT_LE(bar->actionGeometry(f->mnuFile->menuAction()).left(), 12);
        EXPECT_GT(help.left() - title.right(), 100) << "scale " << doubled + 1;
        // A click in the middle of the drawn title must also reach Help, so the place where it is
        // drawn and the place where it reacts agree.
        EXPECT_EQ(bar->actionAt(help.center()), f->mnuHelp->menuAction());
    }
}

TEST_F(EditorTest, OptionsMenuTogglesChecksAndState) {
    // One row per checkable item: the keys that reach it, the action whose check mark turns, and a
    // reader for the state behind it. Rows with a null reader have only their check mark tested.
    struct Case {
        std::initializer_list<Qt::Key> keys;
        QAction* item;
        std::function<bool()> state;  // the editor state the item drives, if any
    };
    const Case cases[] = {
        {{Qt::Key_N}, f->mnuOptionsAnimate, [&] { return f->View->Animate != 0; }},
        {{Qt::Key_1}, f->mnuOptionsCoords, [&] { return f->State.BaseOne(); }},
        {{Qt::Key_C}, f->mnuOptionsContinuous, [&] { return f->State.ContinuousLines(); }},
        {{Qt::Key_V}, f->mnuOptionsSZTView, nullptr},
        {{Qt::Key_G, Qt::Key_G}, f->mnuOptionsGrid, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->text().toStdString());
        // Read rather than assumed, since Animate starts checked and the others do not.
        const bool before = c.item->isChecked();
        if (c.state) {
            EXPECT_EQ(c.state(), before);
        }
        ChooseFromMenu(f->mnuOptions, c.keys);
        EXPECT_EQ(c.item->isChecked(), !before);
        if (c.state) {
            EXPECT_EQ(c.state(), !before);
        }
        // The second choice must restore the start, which proves a toggle and leaves the item as
        // it was for the next row.
        ChooseFromMenu(f->mnuOptions, c.keys);
        EXPECT_EQ(c.item->isChecked(), before);
        if (c.state) {
            EXPECT_EQ(c.state(), before);
        }
    }
}

TEST_F(EditorTest, AnimateOffFreezesFrameButNotBlinking) {
    // A blinking cell: the tick runs while the board shows something that moves.
    kovtest::EditBoard(0, [](clsZZTBoard& b) {
        b.SetBoardID(5, 5, 21);
        b.SetBoardCol(5, 5, 0x8F);
    });
    // The frame number is compared before and after some ticks, to show that animation runs at
    // all. Without this the frozen check below could pass on a board that never moved.
    const int frame = f->View->AnimFrame;
    RunCycles(12);  // about 200 ms: at least one main tick
    EXPECT_NE(f->View->AnimFrame, frame);
    ChooseFromMenu(f->mnuOptions, {Qt::Key_N});
    // Read after the menu has closed, because the waits inside ChooseFromMenu let timers run and
    // the frame may still advance until the item is chosen.
    const int frozen = f->View->AnimFrame;
    const int16_t blink = f->View->BlinkToggle;
    bool blinked = false;
    // Stops at the first change of the blink state, so the 40 cycles are a limit and not a fixed
    // wait.
    for (int i = 0; i < 40 && !blinked; ++i) {  // up to about 660 ms
        RunCycles(1);
        blinked = f->View->BlinkToggle != blink;
    }
    EXPECT_TRUE(blinked);
    // Checked once blinking has been seen: time has passed and the tick has run, yet the frame has
    // not advanced.
    EXPECT_EQ(f->View->AnimFrame, frozen);
}

TEST_F(EditorTest, DoubleSizeModeDoublesViewAndWindow) {
    const QSize view1 = f->picMain->size(), win1 = f->size();
    // 60 columns of 8 pixels by 25 rows of 16.
    ASSERT_EQ(view1, QSize(480, 400));
    // A ZZT board fits the view: no scroll bars, and the view in the middle of their room.
    const int ext = f->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The room around the view is one scroll bar's extent wide in each direction, and half of it
    // lies before the view.
    EXPECT_EQ(f->picMain->geometry(), QRect(ext / 2, ext / 2, 480, 400));
    EXPECT_FALSE(f->HScroll->isVisible());
    EXPECT_FALSE(f->VScroll->isVisible());

    ChooseFromMenu(f->mnuOptions, {Qt::Key_G, Qt::Key_2});
    RunCycles(2);
    EXPECT_TRUE(f->mnuOptionsGraphics2X->isChecked());
    EXPECT_EQ(f->State.ViewScale(), 2.0f);
    EXPECT_EQ(f->picMain->size(), QSize(960, 800));
    EXPECT_EQ(f->picMain->Image.size(), QSize(960, 800));
    // The window grows by just what the view gained, 960 - 480 by 800 - 400, so the room around
    // the view keeps its size.
    EXPECT_EQ(f->size(), win1 + QSize(480, 400));
    EXPECT_EQ(f->picMain->geometry(), QRect(ext / 2, ext / 2, 960, 800));
    // The tools frame starts under the view and the scroll bar room, which is not doubled.
    EXPECT_EQ(f->Frame1->geometry().top(), 800 + ext);

    // Every view pixel is the frame's pixel at half the position (outline cells aside).
    const QImage* frame = modFont::Frame(modFont::BlinkPhase());
    // The frame belongs to the blink phase of this moment. No cycle runs between fetching it and
    // comparing, so both images show the same phase.
    ASSERT_NE(frame, nullptr);
    // Doubling is plain pixel repetition: frame pixel (100, 40) is looked for at view pixel (200,
    // 80).
    for (const QPoint p : {QPoint(100, 40), QPoint(300, 200), QPoint(470, 390), QPoint(13, 377)})
        EXPECT_EQ(f->picMain->Image.pixel(p * 2), frame->pixel(p)) << p.x() << "," << p.y();

    // The same item switches back, and the sizes must return exactly, with nothing lost to
    // rounding or margins.
    ChooseFromMenu(f->mnuOptions, {Qt::Key_G, Qt::Key_2});
    RunCycles(2);
    EXPECT_FALSE(f->mnuOptionsGraphics2X->isChecked());
    EXPECT_EQ(f->picMain->size(), view1);
    EXPECT_EQ(f->size(), win1);
}

// The "Tools" frame holds every control of the tool panel whole, with no empty band below
// them, at both view scales.
TEST_F(EditorTest, ToolsFrameFitsItsControls) {
    for (bool doubled : {false, true}) {
        if (doubled) {
            ChooseFromMenu(f->mnuOptions, {Qt::Key_G, Qt::Key_2});
            RunCycles(2);
            ASSERT_EQ(f->State.ViewScale(), 2.0f);
        }
        const QRect frame = f->Frame1->rect();
        int lowest = 0;
        // The search goes through all levels. Direct children of the frame are skipped as the
        // panel's own box, hidden widgets take no room, and windows such as drop-down lists are
        // not laid out inside the frame.
        for (QWidget* w : f->Frame1->findChildren<QWidget*>()) {
            // The panel's own box may overhang the frame; its controls may not.
            if (!w->isVisibleTo(f->Frame1) || w->isWindow() || w->parentWidget() == f->Frame1) continue;
            // A control's own geometry is relative to its parent, which may be nested several
            // levels deep, so its corner is mapped to the frame first.
            const QRect r(w->mapTo(f->Frame1, QPoint(0, 0)), w->size());
            EXPECT_TRUE(frame.contains(r)) << w->objectName().toStdString() << " scale " << doubled + 1;
            lowest = std::max(lowest, r.bottom());
        }
        // Fails if the loop skipped everything, in which case the containment checks would have
        // proved nothing.
        EXPECT_GT(lowest, 0);
        EXPECT_LE(frame.bottom() - lowest, 8) << "scale " << doubled + 1;
        // The frame itself must end inside the window's central area, or its lowest controls would
        // be cut off although they fit the frame.
        EXPECT_LE(f->Frame1->geometry().bottom(), f->centralWidget()->height() - 1);
    }
}

TEST_F(EditorTest, CursorOutlineFollowsTheMouseAndErasesItsOldCell) {
    // Names the editor as the window in front. Mouse moves are ignored while this is null, as the
    // focus test further down shows, and a test run cannot count on having the real foreground.
    f->ForegroundWindow = f;
    // Cell (10, 5) covers x 80 to 87 and y 80 to 95; the added 3 puts the mouse inside it, away
    // from its borders.
    QTest::mouseMove(f->picMain, QPoint(10 * 8 + 3, 5 * 16 + 3));
    RunCycles(3);
    EXPECT_EQ(f->ViewCursorX, 10);
    EXPECT_EQ(f->ViewCursorY, 5);
    EXPECT_EQ(f->lblCoord->text(), "(10, 5)");
    // Left edge, right edge, top and bottom of the white outline.
    EXPECT_EQ(ViewPixel(10 * 8, 5 * 16 + 8), kWhite);
    // The outline lies within the cell: its last column is 80 + 7 = 87 and its last row 80 + 15 =
    // 95.
    EXPECT_EQ(ViewPixel(10 * 8 + 7, 5 * 16 + 8), kWhite);
    EXPECT_EQ(ViewPixel(10 * 8 + 4, 5 * 16), kWhite);
    EXPECT_EQ(ViewPixel(10 * 8 + 4, 5 * 16 + 15), kWhite);

    QTest::mouseMove(f->picMain, QPoint(30 * 8 + 3, 20 * 16 + 3));
    RunCycles(3);
    EXPECT_EQ(f->lblCoord->text(), "(30, 20)");
    EXPECT_EQ(ViewPixel(30 * 8, 20 * 16 + 8), kWhite);
    // The old cell shows the board again (an empty cell of the title screen: black).
    const QImage* frame = modFont::Frame(modFont::BlinkPhase());
    // Compared with the board frame at the very pixel that was white before, so a leftover edge
    // would be noticed.
    EXPECT_EQ(ViewPixel(10 * 8, 5 * 16 + 8), frame->pixel(10 * 8, 5 * 16 + 8));
}

TEST_F(EditorTest, GridDrawsACrossThroughTheCursorCell) {
    f->ForegroundWindow = f;
    ChooseFromMenu(f->mnuOptions, {Qt::Key_G, Qt::Key_G});
    ASSERT_TRUE(f->mnuOptionsGrid->isChecked());
    const QRgb grey = qRgb(102, 102, 102);
    // Two cells are needed, as only a second cross can show that the first one is wiped.
    for (const QPoint cell : {QPoint(20, 10), QPoint(41, 3)}) {
        QTest::mouseMove(f->picMain, QPoint(cell.x() * 8 + 2, cell.y() * 16 + 2));
        RunCycles(3);
        const int vx = cell.x(), vy = cell.y();
        for (int ux : {0, 100, 479}) {
            // Inside the cursor's column the white outline lies over the grid line. None of the
            // columns tested now, 0, 12 and 59, is a cursor column; the check matters when cells
            // or points are changed.
            if (ux / 8 == vx) continue;
            EXPECT_EQ(ViewPixel(ux, vy * 16), grey) << ux;
            // The cross has two lines in each direction, along both borders of the cell. For cell
            // (20, 10) they run at y 160 and 176, and at x 160 and 168.
            EXPECT_EQ(ViewPixel(ux, (vy + 1) * 16), grey) << ux;
        }
        for (int uy : {0, 200, 399}) {
            if (uy / 16 == vy) continue;
            EXPECT_EQ(ViewPixel(vx * 8, uy), grey) << uy;
            EXPECT_EQ(ViewPixel(vx * 8 + 8, uy), grey) << uy;
        }
    }
    // The cross of the first cell is gone: the whole board was redrawn under the new one.
    EXPECT_NE(ViewPixel(20 * 8, 300), grey);
}

TEST_F(EditorTest, CoordinateLabelOnScrolledSuperZZTBoard) {
    Document().NewWorld(true);
    // NewWorld changes only the document; this call brings the window's board size and scroll bars
    // into line with it.
    f->ApplyWorldType();
    EXPECT_TRUE(f->HScroll->isEnabled());
    EXPECT_TRUE(f->VScroll->isEnabled());
    EXPECT_EQ(f->HScroll->value(), 18);
    EXPECT_EQ(f->VScroll->value(), 28);
    EXPECT_EQ(f->BoardWidth, 96);
    EXPECT_EQ(f->BoardHeight, 80);

    f->ForegroundWindow = f;
    // The mouse is in view cell (3, 4). With the scroll bars at 18 and 28 that is board cell (21,
    // 32), which the label must show.
    QTest::mouseMove(f->picMain, QPoint(3 * 8 + 4, 4 * 16 + 4));
    RunCycles(3);
    EXPECT_EQ(f->lblCoord->text(), "(21, 32)");

    // Base one adds 1 to both numbers in the label only. The mouse does not move, so the label has
    // to be renewed by the running cycles.
    ChooseFromMenu(f->mnuOptions, {Qt::Key_1});
    RunCycles(2);
    EXPECT_EQ(f->lblCoord->text(), "(22, 33)");

    // Fill stat slots elsewhere until the next free one is 5, then put it under the cursor.
    kovtest::EditBoard(CurrentBoard(), [](clsZZTBoard& b) {
        // CreateStat returns the slot it used. The loop ends once slot 4 is taken, whatever stats
        // the new board already had below it, so the next one is sure to be 5.
        int n = -1;
        for (int x = 0; n < 4; ++x) n = b.CreateStat(x, 0);
        // Given in board coordinates counted from 0, like the first label and unlike the base one
        // label now shown.
        EXPECT_EQ(b.CreateStat(21, 32), 5);
    });
    RunCycles(2);
    // The number in brackets is the slot of the stat under the cursor. It is not shifted by base
    // one.
    EXPECT_EQ(f->lblCoord->text(), "(22, 33) [5]");

    // Back to ZZT: scroll bars off and at 0.
    Document().NewWorld(false);
    f->ApplyWorldType();
    EXPECT_FALSE(f->HScroll->isEnabled());
    // A scroll offset left over from the larger board would shift the view of the 60-column one.
    EXPECT_EQ(f->HScroll->value(), 0);
    EXPECT_EQ(f->VScroll->value(), 0);
    EXPECT_EQ(f->BoardWidth, 60);
}

TEST_F(EditorTest, ScrollBarsRedrawTheView) {
    Document().NewWorld(true);
    f->ApplyWorldType();
    // Mark board cell (18 + 5, 28 + 2) with a solid white block; it is view cell (5, 2).
    World().SetBoardID(CurrentBoard(), 23, 30, 21);  // Solid
    World().SetBoardCol(CurrentBoard(), 23, 30, 0x0F);
    f->RefreshBoard();
    // The expected colour is taken from the view itself, so the test needs no knowledge of how the
    // tile is drawn. The middle of the cell keeps clear of its borders.
    const QRgb solid = ViewPixel(5 * 8 + 4, 2 * 16 + 8);
    // Board column 23 minus the new offset 19 gives view column 4. No cycle is run, so the change
    // of value itself must redraw the view.
    f->HScroll->setValue(19);  // the block moves one cell left
    EXPECT_EQ(ViewPixel(4 * 8 + 4, 2 * 16 + 8), solid);
    EXPECT_NE(ViewPixel(5 * 8 + 4, 2 * 16 + 8), solid);
    // Board row 30 minus 27 gives view row 3, while the column stays at 4.
    f->VScroll->setValue(27);  // and one row down
    EXPECT_EQ(ViewPixel(4 * 8 + 4, 3 * 16 + 8), solid);
}

TEST_F(EditorTest, MainTickCountsFreeStatsAndMarksThem) {
    SelectBoard(1);
    f->RefreshBoard();
    // The count is written by the main tick, not by RefreshBoard, so enough cycles must pass for
    // one to happen.
    RunCycles(8);
    const int used = World().StatCount(1);
    // The label counts free slots: 150 minus those in use. The number used is asked of the world,
    // since a new board already holds the player.
    EXPECT_EQ(f->lblObjCount->text(), QString::number(150 - used));
    f->ShowObjects = true;
    // Goes through the document as an edit does, so the tick finds the new stat and its code in
    // the current board.
    kovtest::EditBoard(1, [](clsZZTBoard& b) {
        const int n = b.CreateStat(10, 10);
        ASSERT_GT(n, 0);
        b.SetObjectOOP(n, "@guard\r\n");
    });
    RunCycles(8);
    EXPECT_EQ(f->lblObjCount->text(), QString::number(150 - World().StatCount(1)));
    // The marker's left edge halfway down the cell, where the colour tells a stat with code from
    // one without.
    EXPECT_EQ(ViewPixel(10 * 8, 10 * 16 + 8), qRgb(204, 68, 0));  // stat with code
    int px, py;
    World().GetStatLocation(1, 0, px, py);  // the player has no code
    // GetStatLocation counts from 1 while the view counts from 0, hence the minus 1 on both axes.
    EXPECT_EQ(ViewPixel((px - 1) * 8, (py - 1) * 16 + 8), qRgb(255, 170, 0));
}

TEST_F(EditorTest, BoardTitleMenuListsSwitchesAddsAndDeletes) {
    // Reads the menu afresh at each call and leaves out hidden entries, so it lists what a user
    // would see.
    auto captions = [&] {
        QStringList c;
        for (QAction* a : f->mnuBoardTitle->actions())
            if (a->isVisible()) c << (a->isSeparator() ? "-" : a->text());
        return c;
    };
    // Board names are stored in the CP437 character set and must be converted before they can
    // match the menu text.
    EXPECT_EQ(captions(), QStringList({"0: Title Screen", "1: " + toolkit::FromCP437(World().BoardName(1)), "-",
                                       "Add new Board", "Delete this Board"}));

    FindAction(f->mnuBoardTitle, "1: " + toolkit::FromCP437(World().BoardName(1)))->trigger();
    EXPECT_EQ(CurrentBoard(), 1);
    EXPECT_TRUE(f->mnuBoardTitle->title().startsWith("1: "));

    FindAction(f->mnuBoardTitle, "Add new Board")->trigger();
    // BoardCount is the number of the last board, not how many there are: 2 means boards 0, 1 and
    // 2.
    EXPECT_EQ(World().BoardCount(), 2);
    EXPECT_EQ(CurrentBoard(), 2);
    // Three boards, the separator and the two commands.
    EXPECT_EQ(captions().size(), 6);

    FindAction(f->mnuBoardTitle, "Delete this Board")->trigger();
    // Deleting the current last board moves the view to the one before it. This happens without a
    // question, as the empty message list below shows.
    EXPECT_EQ(World().BoardCount(), 1);
    EXPECT_EQ(CurrentBoard(), 1);
    EXPECT_TRUE(msgs.seen.empty());

    FindAction(f->mnuBoardTitle, "0: Title Screen")->trigger();
    EXPECT_EQ(CurrentBoard(), 0);
    EXPECT_EQ(f->mnuBoardTitle->title(), "0: Title Screen");
    // Board 0 is refused with a notice, and the count must stay as it was.
    FindAction(f->mnuBoardTitle, "Delete this Board")->trigger();
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].text, "The title screen cannot be deleted.");
    EXPECT_EQ(msgs.seen[0].title, "Delete Board");
    EXPECT_EQ(msgs.seen[0].icon, toolkit::MsgIcon::Information);
    EXPECT_EQ(World().BoardCount(), 1);
}

// A world of 256 boards has no room for another: Add new Board says so and changes nothing.
TEST_F(EditorTest, AddNewBoardInAFullWorldSaysSo) {
    // CreateNewBoard returns a negative number when there is no room, and that ends the loop. The
    // count then reads 255, as the title screen is not included.
    while (World().CreateNewBoard() >= 0) {
    }
    ASSERT_EQ(World().BoardCount(), 255);
    // The boards were made directly in the world, behind the window's back, so the menu has to be
    // rebuilt before it is used.
    f->ConstructMenus();
    SelectBoard(7);
    // A refused command must not leave an empty undo step, so the height of the stack is compared
    // afterwards.
    const int steps = Document().UndoStack().count();
    FindAction(f->mnuBoardTitle, "Add new Board")->trigger();
    EXPECT_EQ(World().BoardCount(), 255);
    EXPECT_EQ(CurrentBoard(), 7);
    EXPECT_EQ(Document().UndoStack().count(), steps);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_TRUE(msgs.seen[0].text.contains("256 boards")) << msgs.seen[0].text.toStdString();
    EXPECT_EQ(msgs.seen[0].title, "Add Board");
}

TEST_F(EditorTest, LoadFileRejectsUnknownExtensionsAndIgnoresMissingFiles) {
    // The process number keeps test programs running at the same time out of each other's folder.
    const QString dir = QDir::tempPath() + "/kov-frmedit-" + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    const QString odd = dir + "/notes.txt", bare = dir + "/README";
    for (const QString& p : {odd, bare}) {
        QFile file(p);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // A missing file is dropped without a word, even though its extension is a known one.
    f->LoadFile(dir + "/absent.zzt", false);
    EXPECT_TRUE(msgs.seen.empty());
    // One name has a foreign extension and the other has none at all; both must give the same
    // notice with the full path.
    for (const QString& p : {odd, bare}) {
        msgs.seen.clear();
        f->LoadFile(p, false);
        ASSERT_EQ(msgs.seen.size(), 1u);
        EXPECT_EQ(msgs.seen[0].text, "Unrecognized format:\r\n" + p);
        EXPECT_EQ(msgs.seen[0].title, "Cannot load this file.");
        EXPECT_EQ(msgs.seen[0].icon, toolkit::MsgIcon::Critical);
    }
    QDir(dir).removeRecursively();
}

TEST_F(EditorTest, FileExitEndsTheMainLoopWithoutAsking) {
    // Without an unsaved change the test could not show that leaving asks nothing.
    World().SetBoardID(0, 1, 1, 21);  // unsaved changes
    ASSERT_TRUE(World().UnsavedChanges());
    QTest::keyClick(f, Qt::Key_F, Qt::AltModifier);
    QTest::qWait(1);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_EQ(popup, f->mnuFile);
    QTest::keyClick(popup, Qt::Key_X);
    int guard = 0;
    // The condition ends the loop after about 100 cycles if Exit does nothing, so a failure is
    // reported instead of hanging. An exit that works leaves the guard far below that.
    RunMainLoop([&] { return ++guard > 100; });
    EXPECT_FALSE(EditorRunning);
    EXPECT_LT(guard, 100);
    EXPECT_TRUE(msgs.seen.empty());
}

TEST_F(EditorTest, BlinkingAndCursorReachTheScreen) {
    World().SetBoardID(0, 5, 5, 21);  // a solid block
    World().SetBoardCol(0, 5, 5, 0x8F);  // white on black, blinking
    f->RefreshBoard();
    // What the platform shows of the window (the backing store), not a fresh paint.
    auto screenPixel = [&](int ux, int uy) {
        QCoreApplication::sendPostedEvents();  // paints asked for in this cycle, no timers
        const QImage shot = f->screen()->grabWindow(f->winId()).toImage();
        // Callers give positions in units of the 480 x 400 view. They are scaled to its present
        // size and then moved to window coordinates, because the whole window is grabbed.
        const QPoint at = f->picMain->mapTo(f, QPoint(ux * f->picMain->width() / 480, uy * f->picMain->height() / 400));
        return shot.pixel(at);
    };
    // Both phases must have been seen by the end; otherwise a blink that had stopped would satisfy
    // every comparison in the loop.
    bool sawShown = false, sawHidden = false;
    for (int i = 0; i < 45; ++i) {  // about 750 ms: three blink steps or more
        RunCycles(1);
        const QRgb p = screenPixel(5 * 8 + 4, 5 * 16 + 8);
        // The phase is read right after the grab with no cycle between, so it belongs to the
        // picture just taken. Phase 0 shows the block, the other one its black background.
        const QRgb want = modFont::BlinkPhase() == 0 ? kWhite : qRgb(0, 0, 0);
        EXPECT_EQ(p, want) << "cycle " << i;
        (p == kWhite ? sawShown : sawHidden) = true;
    }
    EXPECT_TRUE(sawShown);
    EXPECT_TRUE(sawHidden);

    f->ForegroundWindow = f;
    QTest::mouseMove(f->picMain, QPoint(20 * 8 + 3, 12 * 16 + 3));
    // Two cycles suffice for the outline to reach the screen, not only the view's image.
    RunCycles(2);
    EXPECT_EQ(screenPixel(20 * 8, 12 * 16 + 8), kWhite);
    QTest::mouseMove(f->picMain, QPoint(40 * 8 + 3, 12 * 16 + 3));
    RunCycles(2);
    EXPECT_EQ(screenPixel(40 * 8, 12 * 16 + 8), kWhite);
    EXPECT_EQ(screenPixel(20 * 8, 12 * 16 + 8), qRgb(0, 0, 0));  // the old outline is gone

    // Resting on the blinking cell: the cell blinks, its outline never leaves the screen.
    QTest::mouseMove(f->picMain, QPoint(5 * 8 + 3, 5 * 16 + 3));
    RunCycles(2);
    // Cleared so that the phases seen in the first loop cannot stand in for those of this one.
    sawShown = sawHidden = false;
    for (int i = 0; i < 45; ++i) {
        RunCycles(1);
        // x 40 is the outline's left edge and x 44 the middle of the same cell, so the two pixels
        // tell the steady outline from the blinking block.
        EXPECT_EQ(screenPixel(5 * 8, 5 * 16 + 8), kWhite) << "cycle " << i;
        (screenPixel(5 * 8 + 4, 5 * 16 + 8) == kWhite ? sawShown : sawHidden) = true;
    }
    EXPECT_TRUE(sawShown);
    EXPECT_TRUE(sawHidden);
}

TEST_F(EditorTest, MouseOverToolsGivesTheBoardViewTheFocus) {
    // A text field takes the focus, so that there is something for the board view to take it back
    // from.
    auto* field = new QLineEdit(f->Frame1);
    field->setGeometry(200, 20, 60, 20);
    field->show();
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    {
        // The main tick reads the foreground window again; none may run while another
        // program stands in front.
        const QSignalBlocker noTick(*f->tmrMain);
        f->ForegroundWindow = nullptr;  // another program in front: nothing moves
        QTest::mouseMove(f->Frame1, QPoint(100, 60));
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
    f->ForegroundWindow = f;
    // A different point from the first move, so that the mouse really travels once the editor is
    // in front again.
    QTest::mouseMove(f->Frame1, QPoint(110, 70));
    EXPECT_EQ(QApplication::focusWidget(), f->picMain);
    // The frame owns the field, and deleting it here takes it out of the panel before shut-down.
    delete field;
}

TEST_F(EditorTest, DroppedWorldsOpenInOrderAndTheLastStays) {
    const QString dir = QDir::tempPath() + "/kov-drop-" + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    QList<QUrl> urls;
    // The two files differ in type, so the drop must also switch the window from ZZT to Super ZZT
    // on its way to the last one.
    for (const char* name : {"first.zzt", "second.szt"}) {
        clsZZTWorld w;
        w.NewWorld(QString(name).endsWith("szt"));
        std::string err;
        ASSERT_TRUE(w.SaveWorld((dir + "/" + name).toStdString(), false, err)) << err;
        urls << QUrl::fromLocalFile(dir + "/" + name);
    }
    QMimeData data;
    // The events only point to this data, so it has to live until both have been sent.
    data.setUrls(urls);
    const QPoint at(100, 100);
    // The enter event goes first, as in a real drag: a widget that does not accept it would never
    // be given the drop.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->picMain, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->picMain, &drop);
    // Both files load in the order of the list, so the second is what remains. The enabled scroll
    // bar shows that the window followed the world type too.
    EXPECT_EQ(World().WorldName(), "second");
    EXPECT_TRUE(World().IsSuperZZT());
    EXPECT_EQ(kovtest::ShownCaption(f), "Kov editor :: EDIT :: second (second.szt)");
    EXPECT_TRUE(f->HScroll->isEnabled());
    EXPECT_TRUE(msgs.seen.empty());
    QDir(dir).removeRecursively();
}
