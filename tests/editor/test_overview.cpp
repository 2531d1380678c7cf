// Options > Overview: the whole board in the view's place, scaled to fit; a click goes back to
// EDIT with the view scrolled to the clicked cell; Esc and F4 leave it.
#include <gtest/gtest.h>

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include "display/modFont.h"
#include "editor/editormodes.h"
#include "editor/overviewview.h"
#include "editor/commandhost.h"
#include "test_frmEdit_fixture.h"
#include "world/zztworld.h"

using kovtest::RunCycles;
using toolkit::MsgResult;

namespace {

constexpr int kSolid = 21;

// The tests open the overview through its menu action or its key, then compare what it shows with
// a picture put together from the board view, or leave it and look at mode, scroll position and
// cursor. RunCycles stands between an action and its check because the window does part of its
// work in timed cycles.
class OverviewTest : public kovtest::EditorTest {
protected:
    // Searches the window at each call and gives null when there is no such child, so the tests
    // check the result before using it.
    OverviewView* Overview() const { return f->findChild<OverviewView*>(); }
    QAction* Item() const { return f->Commands().Action("options.overview"); }
    int Mode() const { return f->State.EditorMode(); }
    void PressCtrlShiftO(QWidget* to) {
        QTest::keyClick(to, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        RunCycles(2);
    }
    // The whole board as the board view draws it, put together from the view scrolled over it.
    QImage WholeBoardFromTheView() {
        const int gw = modFont::GlyphWidth(), gh = modFont::GlyphHeight();
        const int w = f->BoardWidth, h = f->BoardHeight;
        QImage whole(w * gw, h * gh, QImage::Format_RGB32);
        const int H = f->HScroll->value(), V = f->VScroll->value();
        for (int top = 0; top < h; top += f->ViewRows)
            for (int left = 0; left < w; left += f->ViewCols) {
                // The scroll bar stops at its maximum, so the last piece is read from further
                // inside the frame. On a board 96 wide with 60 columns in view, left is 60 but the
                // scroll stops at 36, and cells 60 to 95 come from frame columns 24 to 59.
                f->HScroll->setValue(std::min(left, f->HScroll->maximum()));
                f->VScroll->setValue(std::min(top, f->VScroll->maximum()));
                const int sx = f->HScroll->value(), sy = f->VScroll->value();
                const QImage& frame = *modFont::Frame(0);
                for (int y = top * gh; y < std::min(h, top + f->ViewRows) * gh; ++y)
                    for (int x = left * gw; x < std::min(w, left + f->ViewCols) * gw; ++x)
                        whole.setPixel(x, y, frame.pixel(x - sx * gw, y - sy * gh));
            }
        // The tests go on to check the scroll position, so it is put back.
        f->HScroll->setValue(H);
        f->VScroll->setValue(V);
        return whole;
    }
    void NewSuperWorld() {
        // Answers the question that the command asks before it makes the new world.
        msgs.answers = {MsgResult::Yes};
        f->mnuFileNewSZT->trigger();
        RunCycles(2);
        kovtest::EditBoard(f->CurrentBoard(), [](clsZZTBoard& board) {
            // Two walls mark opposite corners of the 96 by 80 board, and the one at (80, 70) is
            // the target of the first click, recognised afterwards by its colour.
            for (const auto& [x, y, c] : {std::tuple{0, 0, 0x0C}, {95, 79, 0x09}, {80, 70, 0x0E}, {10, 60, 0x0A}}) {
                board.SetBoardID(x, y, kSolid);
                board.SetBoardCol(x, y, c);
            }
        });
        RunCycles(2);
    }
};

}  // namespace

TEST_F(OverviewTest, ShowsTheWholeSuperZZTBoardScaledAndAClickGoesToTheCell) {
    NewSuperWorld();
    const QImage whole = WholeBoardFromTheView();
    // The view starts in the middle: 18 is half of the 36 columns that do not fit, and 28 is half
    // of the 55 rows, rounded up.
    ASSERT_EQ(f->HScroll->value(), 18);
    ASSERT_EQ(f->VScroll->value(), 28);

    Item()->trigger();
    RunCycles(2);
    EXPECT_EQ(Mode(), frmEdit::Overview);
    EXPECT_TRUE(kovtest::ShownCaption(f).contains(" :: OVERVIEW :: "));
    EXPECT_TRUE(Item()->isChecked());
    OverviewView* o = Overview();
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->isVisible());
    EXPECT_TRUE(o->hasFocus());
    // It takes the board view's room: everything above the Tools frame.
    const QWidget* client = f->centralWidget();
    EXPECT_EQ(o->geometry(), QRect(0, 0, client->width(), client->height() - frmEdit::ToolsHeight));

    // The frame: the whole board, shrunk to fit, in the middle.
    const QRect r = o->BoardRect();
    const QSize fitted = whole.size().scaled(o->size(), Qt::KeepAspectRatio);
    EXPECT_EQ(r.size(), fitted);
    EXPECT_EQ(r.center().x(), o->rect().center().x());
    // The match is pixel for pixel, so the overview has to scale the whole board at once with the
    // same smooth filter; scaling it in pieces would give other pixels at the seams.
    EXPECT_EQ(o->Picture(), whole.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // On the screen, with the part the view shows (cells 18..77 and 28..52) outlined in white.
    const QRect outline = o->ShownOutline();
    // The view ends before cell 78 and row 53, which is 18 + 60 and 28 + 25. QRect includes both
    // of its corner points, hence the 1 taken off, and multiplying before dividing keeps the
    // rounding equal to that of the widget.
    EXPECT_EQ(outline, QRect(QPoint(r.left() + 18 * r.width() / 96, r.top() + 28 * r.height() / 80),
                             QPoint(r.left() + 78 * r.width() / 96 - 1, r.top() + 53 * r.height() / 80 - 1)));
    const QImage frame = o->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = o->Picture();
    int edgePixels = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            // True for the one pixel wide ring of the outline: inside the rectangle, but not
            // inside the same rectangle shrunk by one on each side.
            const bool onEdge = outline.contains(x, y) && !outline.adjusted(1, 1, -1, -1).contains(x, y);
            if (onEdge) {
                edgePixels += frame.pixel(x, y) == qRgb(255, 255, 255);
                continue;
            }
            ASSERT_EQ(frame.pixel(x, y), picture.pixel(x - r.left(), y - r.top())) << x << ", " << y;
        }
    // The four corner pixels belong to two sides and are counted once. An outline of 10 by 5 would
    // have 2 * 15 - 4 = 26 pixels.
    EXPECT_EQ(edgePixels, 2 * (outline.width() + outline.height()) - 4);
    // The corner walls are where they belong.
    const auto cellCentre = [&](int bx, int by) {
        return QPoint(r.left() + (2 * bx + 1) * r.width() / (2 * f->BoardWidth),
                      r.top() + (2 * by + 1) * r.height() / (2 * f->BoardHeight));
    };
    EXPECT_EQ(qRed(frame.pixel(cellCentre(0, 0))), qRed(modFont::PaletteColor(12)));
    EXPECT_EQ(qBlue(frame.pixel(cellCentre(95, 79))), qBlue(modFont::PaletteColor(9)));

    // A click on a cell the view does not show: EDIT, the view scrolled to it, the cursor on it.
    QTest::mouseClick(o, Qt::LeftButton, Qt::NoModifier, cellCentre(80, 70));
    RunCycles(2);
    EXPECT_EQ(Mode(), frmEdit::Edit);
    EXPECT_FALSE(o->isVisible());
    const int H = f->HScroll->value(), V = f->VScroll->value();
    EXPECT_TRUE(H <= 80 && 80 < H + f->ViewCols) << H;
    EXPECT_TRUE(V <= 70 && 70 < V + f->ViewRows) << V;
    // Centring on (80, 70) would ask for scroll positions 50 and 58, but the bars end at 96 - 60 =
    // 36 and 80 - 25 = 55.
    EXPECT_EQ(H, 36);
    EXPECT_EQ(V, 55);
    EXPECT_EQ(f->CursorX, 80);
    EXPECT_EQ(f->CursorY, 70);
    // The wall at the clicked cell is the yellow one set up in NewSuperWorld, so the view has been
    // redrawn at the new position as well.
    EXPECT_EQ(ViewPixel((80 - H) * 8 + 4, (70 - V) * 16 + 8), modFont::PaletteColor(14));

    // A cell in the middle: the view centred on it.
    PressCtrlShiftO(f->picMain);
    ASSERT_EQ(Mode(), frmEdit::Overview);
    QTest::mouseClick(o, Qt::LeftButton, Qt::NoModifier, cellCentre(40, 30));
    RunCycles(1);
    // With room on both sides nothing is cut off: 40 - 30 = 10 and 30 - 12 = 18, which puts the
    // cursor at view cell (30, 12).
    EXPECT_EQ(f->HScroll->value(), 10);
    EXPECT_EQ(f->VScroll->value(), 18);
    EXPECT_EQ(f->ViewCursorX, 30);
    EXPECT_EQ(f->ViewCursorY, 12);
}

TEST_F(OverviewTest, EscF4AndItsOwnKeysLeaveIt) {
    NewSuperWorld();
    struct Case {
        const char* how;
        std::function<void(OverviewView*)> leave;
    };
    const Case cases[] = {
        {"Esc", [](OverviewView* o) { QTest::keyClick(o, Qt::Key_Escape); }},
        {"F4", [](OverviewView* o) { QTest::keyClick(o, Qt::Key_F4); }},
        {"Esc in the board view", [this](OverviewView*) { QTest::keyClick(f->picMain, Qt::Key_Escape); }},
        {"Ctrl+Shift+O", [this](OverviewView* o) { PressCtrlShiftO(o); }},
        {"the item", [this](OverviewView*) { Item()->trigger(); }},
    };
    // A round starts in EDIT, where the one before it ended, so a way out that fails also stops
    // the next case at its first assertion.
    for (const Case& c : cases) {
        PressCtrlShiftO(f->picMain);
        ASSERT_EQ(Mode(), frmEdit::Overview) << c.how;
        OverviewView* o = Overview();
        ASSERT_TRUE(o && o->isVisible()) << c.how;
        c.leave(o);
        RunCycles(2);
        EXPECT_EQ(Mode(), frmEdit::Edit) << c.how;
        // The widget outlives the overview mode and is hidden, so the pointer can still be used
        // here.
        EXPECT_FALSE(o->isVisible()) << c.how;
        EXPECT_TRUE(kovtest::ShownCaption(f).contains(" :: EDIT :: ")) << c.how;
        EXPECT_EQ(f->HScroll->value(), 18) << c.how << ": only a click scrolls";
        EXPECT_EQ(f->VScroll->value(), 28) << c.how;
    }
}

// The board is 60 by 25 cells of 8 by 16 pixels, 480 by 400 in all. It is shown at exactly that
// size, in pixels that equal those of the board view.
TEST_F(OverviewTest, AZZTBoardThatFitsIsShownAtAWholeFactor) {
    kovtest::EditBoard(f->CurrentBoard(), [](clsZZTBoard& board) {
        board.SetBoardID(59, 24, kSolid);
        board.SetBoardCol(59, 24, 0x0B);
    });
    RunCycles(2);
    const QImage view = WholeBoardFromTheView();
    PressCtrlShiftO(f->picMain);
    OverviewView* o = Overview();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Picture(), view) << "pixel for pixel at 1x";
    EXPECT_TRUE(o->ShownOutline().isNull()) << "the view shows all of it";
    // Edits show in the overview.
    kovtest::EditBoard(f->CurrentBoard(), [](clsZZTBoard& board) {
        board.SetBoardID(0, 0, kSolid);
        board.SetBoardCol(0, 0, 0x0F);
    });
    RunCycles(1);
    // Pixel (4, 8) of the picture is the middle of cell (0, 0). The edit was made while the
    // overview was open.
    EXPECT_EQ(o->Picture().pixel(4, 8), modFont::PaletteColor(15));
    // The picture need not start at the widget's corner, so the cell's middle, (476, 392), is
    // counted from the corner of BoardRect.
    QTest::mouseClick(o, Qt::LeftButton, Qt::NoModifier, o->BoardRect().topLeft() + QPoint(59 * 8 + 4, 24 * 16 + 8));
    RunCycles(1);
    EXPECT_EQ(Mode(), frmEdit::Edit);
    EXPECT_EQ(f->HScroll->value(), 0);
    EXPECT_EQ(f->CursorX, 59);
    EXPECT_EQ(f->CursorY, 24);
}

TEST_F(OverviewTest, FollowsAPaletteAndAFontTakenWhileShown) {
    kovtest::EditBoard(f->CurrentBoard(), [](clsZZTBoard& board) {
        board.SetBoardID(0, 0, kSolid);
        board.SetBoardCol(0, 0, 0x0C);
    });
    RunCycles(2);
    PressCtrlShiftO(f->picMain);
    OverviewView* o = Overview();
    ASSERT_TRUE(o && o->isVisible());
    const QPoint wall = o->BoardRect().topLeft() + QPoint(1, 1);
    // Grabs the widget anew at each call, so it reports what is on the screen and not an earlier
    // picture.
    const auto shown = [&] { return o->grab().toImage().pixel(wall); };
    ASSERT_EQ(shown(), modFont::PaletteColor(12));

    // A palette dropped on the window: entry 12 becomes pure blue.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pld = dir.filePath(QStringLiteral("blue.pld"));
    QByteArray bytes(48, '\0');
    // The file holds 16 entries of red, green and blue, so byte 38 is the blue of entry 12.
    // Components run from 0 to 63 and are multiplied by 4, which makes 63 come out as 252.
    bytes[3 * 12 + 2] = char(63);
    {
        // The block closes the file, which puts its bytes on disk before LoadFile reads them.
        QFile file(pld);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    f->LoadFile(pld, false);
    RunCycles(2);
    ASSERT_EQ(modFont::PaletteColor(12), qRgb(0, 0, 252));
    EXPECT_EQ(shown(), qRgb(0, 0, 252)) << "the overview shows the new palette";

    f->Commands().Run("palette.unload");
    RunCycles(2);
    EXPECT_EQ(shown(), modFont::PaletteColor(12)) << "and the default one again";

    // A font whose every row is 01111110: the wall's first pixel column turns black.
    const QPoint edge = o->BoardRect().topLeft() + QPoint(0, 1);
    ASSERT_EQ(o->grab().toImage().pixel(edge), modFont::PaletteColor(12));
    const QString font = dir.filePath(QStringLiteral("bars.bin"));
    {
        QFile file(font);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(256 * 16, '\x7e'));
    }
    f->LoadFile(font, false);
    RunCycles(2);
    // Makes sure the file was taken as a font, so that a failure below is one of the overview.
    ASSERT_FALSE(f->LoadedFontName.isEmpty());
    EXPECT_EQ(o->grab().toImage().pixel(edge), modFont::PaletteColor(0)) << "the overview shows the new glyphs";
    f->Commands().Run("font.unload");
    RunCycles(2);
    EXPECT_EQ(o->grab().toImage().pixel(edge), modFont::PaletteColor(12));
    EXPECT_EQ(Mode(), frmEdit::Overview);
}
