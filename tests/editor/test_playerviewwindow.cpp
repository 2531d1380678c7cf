// Options > Player View: a window with the 24 x 20 cells the Super ZZT player sees as the board
// starts, drawn as the board view draws them but every cell twice as wide; it follows edits,
// the player, board switches and the blinking, and a ZZT world has none.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "display/modFont.h"
#include "editor/boardedit/playerview.h"
#include "editor/playerviewwindow.h"
#include "editor/commandhost.h"
#include "test_frmEdit_fixture.h"
#include "world/zztworld.h"

using kovtest::RunCycles;
using toolkit::MsgResult;

namespace {

constexpr int kSolid = 21, kNormal = 22, kLine = 31, kBlueText = 47, kWeb = 90;

class PlayerViewWindowTest : public kovtest::EditorTest {
protected:
    PlayerViewWindow* Window() const { return f->findChild<PlayerViewWindow*>(); }
    QAction* Item() const { return f->Commands().Action("options.playerview"); }
    void PressCtrlShiftP() {
        QTest::keyClick(f->picMain, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        RunCycles(2);
    }
    boardedit::ViewRect PlayersView() const { return *boardedit::PlayerStartView(Document().World().board(f->CurrentBoard())); }
    // The board view's blink frame n over the player's view (scrolled into sight), each pixel
    // twice as wide.
    QImage ViewCellsDoubled(int n) {
        const boardedit::ViewRect r = PlayersView();
        f->HScroll->setValue(std::min(r.Left, f->HScroll->maximum()));
        f->VScroll->setValue(std::min(r.Top, f->VScroll->maximum()));
        RunCycles(1);
        const int gw = modFont::GlyphWidth(), gh = modFont::GlyphHeight();
        const QImage cells = modFont::Frame(n)->copy((r.Left - f->HScroll->value()) * gw, (r.Top - f->VScroll->value()) * gh,
                                                     r.Columns * gw, r.Rows * gh);
        QImage doubled(cells.width() * 2, cells.height(), QImage::Format_RGB32);
        for (int y = 0; y < cells.height(); ++y)
            for (int x = 0; x < doubled.width(); ++x) doubled.setPixel(x, y, cells.pixel(x / 2, y));
        return doubled;
    }
    void NewSuperWorld() {
        msgs.answers = {MsgResult::Yes};
        f->mnuFileNewSZT->trigger();
        RunCycles(2);
    }
};

}  // namespace

TEST_F(PlayerViewWindowTest, ShowsThePlayersCellsAtDoubleWidthAndFollowsTheBoard) {
    NewSuperWorld();
    const int b = f->CurrentBoard();
    // Player at (49, 41): the view covers cells 36..59 and 30..49. Joined lines, a web, text,
    // a blinking wall, and a wall just outside the view.
    kovtest::EditBoard(b, [](clsZZTBoard& board) {
        for (const auto& [x, y] : {std::pair{40, 33}, {41, 33}, {42, 33}, {41, 34}}) {
            board.SetBoardID(x, y, kLine);
            board.SetBoardCol(x, y, 0x0E);
        }
        board.SetBoardID(55, 40, kWeb);
        board.SetBoardCol(55, 40, 0x07);
        board.SetBoardID(55, 41, kWeb);
        board.SetBoardCol(55, 41, 0x07);
        board.SetBoardID(37, 31, kBlueText);
        board.SetBoardCol(37, 31, 'K');
        board.SetBoardID(45, 35, kSolid);
        board.SetBoardCol(45, 35, 0x8C);
        board.SetBoardID(50, 45, kNormal);
        board.SetBoardCol(50, 45, 0x1A);
        board.SetBoardID(35, 30, kSolid);
        board.SetBoardCol(35, 30, 0x0C);
    });
    RunCycles(2);
    ASSERT_EQ(PlayersView(), (boardedit::ViewRect{36, 30, 24, 20}));

    EXPECT_TRUE(Item()->isEnabled());
    PressCtrlShiftP();
    PlayerViewWindow* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Player View");
    EXPECT_TRUE(Item()->isChecked());
    EXPECT_EQ(w->StatusText(), "(36, 30) to (59, 49)");

    const QImage shown0 = ViewCellsDoubled(0), hidden = ViewCellsDoubled(1);
    ASSERT_EQ(w->Picture().size(), QSize(2 * 24 * 8, 20 * 16));
    ASSERT_NE(shown0, hidden) << "the blinking wall differs between the frames";
    const bool first = w->Picture() == shown0;
    EXPECT_TRUE(first || w->Picture() == hidden);
    // The blinking goes on as in the board view.
    for (int i = 0; i < 40 && (w->Picture() == shown0) == first; ++i) RunCycles(1);
    EXPECT_EQ(w->Picture(), first ? hidden : shown0);

    // An edit shows at once, twice as wide.
    kovtest::EditBoard(b, [](clsZZTBoard& board) {
        board.SetBoardID(38, 32, kSolid);
        board.SetBoardCol(38, 32, 0x0F);
    });
    RunCycles(1);
    const QRgb white = modFont::PaletteColor(15);
    EXPECT_EQ(w->Picture().pixel(2 * 16 + 1, 2 * 16 + 8), white);
    EXPECT_EQ(w->Picture().pixel(2 * 16 + 14, 2 * 16 + 8), white);

    // The player moves: so does the view.
    kovtest::EditBoard(b, [](clsZZTBoard& board) { board.MovePlayer(90, 75); });
    RunCycles(1);
    EXPECT_EQ(w->StatusText(), "(72, 60) to (95, 79)");
    const QImage corner = ViewCellsDoubled(0);
    EXPECT_TRUE(w->Picture() == corner || w->Picture() == ViewCellsDoubled(1));

    // Another board.
    ASSERT_TRUE(f->SelectBoard(0));
    RunCycles(1);
    const QImage other = ViewCellsDoubled(0);
    EXPECT_TRUE(w->Picture() == other || w->Picture() == ViewCellsDoubled(1));

    // The item again hides it; closing it turns the item off.
    Item()->trigger();
    RunCycles(1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(Item()->isChecked());
    PressCtrlShiftP();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Window(), w) << "one window, shown again";
    w->close();
    RunCycles(1);
    EXPECT_FALSE(Item()->isChecked());
    EXPECT_FALSE(f->State.Is(EditorState::Option::PlayerView));
}

TEST_F(PlayerViewWindowTest, AZZTWorldHasNoPlayerView) {
    EXPECT_FALSE(Item()->isEnabled());
    PressCtrlShiftP();
    EXPECT_EQ(Window(), nullptr);

    // Open on a Super ZZT world, then a ZZT world comes: the window says so.
    NewSuperWorld();
    PressCtrlShiftP();
    ASSERT_NE(Window(), nullptr);
    msgs.answers = {MsgResult::Yes};
    f->mnuFileNew->trigger();
    RunCycles(2);
    EXPECT_EQ(Window()->StatusText(), "A ZZT board has no player's view: the game shows all of it.");
    const QImage& img = Window()->Picture();
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7) ASSERT_EQ(img.pixel(x, y), qRgb(0, 0, 0));
    EXPECT_TRUE(Item()->isEnabled()) << "an open window can be closed from the menu";
    Item()->trigger();
    RunCycles(1);
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_FALSE(Item()->isEnabled());
}

TEST_F(PlayerViewWindowTest, TheEditorsShortcutsWorkFromIt) {
    NewSuperWorld();
    PressCtrlShiftP();
    PlayerViewWindow* w = Window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    const auto focusIt = [w] {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        RunCycles(1);
        ASSERT_EQ(QApplication::activeWindow(), w);
    };

    // Undo: the edit goes.
    const clsZZTBoard before = Document().World().board(f->CurrentBoard());
    kovtest::EditBoard(f->CurrentBoard(), [](clsZZTBoard& board) { board.SetBoardID(38, 32, kSolid); });
    focusIt();
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    RunCycles(1);
    EXPECT_TRUE(Document().World().board(f->CurrentBoard()) == before);
    EXPECT_EQ(Document().UndoStack().index(), 0);

    // Its own item closes it from it.
    focusIt();
    QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    RunCycles(1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(f->State.Is(EditorState::Option::PlayerView));

    // Each key is still bound once: from the main window it runs once too.
    f->activateWindow();
    QApplication::setActiveWindow(f);
    PressCtrlShiftP();
    EXPECT_TRUE(w->isVisible());
}
