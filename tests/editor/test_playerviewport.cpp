// "Show player viewport for Super ZZT" on the rendered view: the outline of the 24 x 20 cells the
// player sees when the board starts, following the player, and the dotted outline of the view
// the board record keeps when that lies elsewhere.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "editor/boardedit/playerview.h"
#include "test_frmEdit_fixture.h"
#include "world/zztworld.h"

using kovtest::RunCycles;
using toolkit::MsgResult;

namespace {

constexpr QRgb kPlayerView = qRgb(85, 255, 255);

class PlayerViewportTest : public kovtest::EditorTest {
protected:
    QRgb At(int ux, int uy) const { return ViewPixel(ux + 0.5, uy + 0.5); }
    // Units of the view where a rectangle of board cells lies.
    QRect Units(const boardedit::ViewRect& r) const {
        const int H = f->HScroll->value(), V = f->VScroll->value();
        return QRect(QPoint((r.Left - H) * 8, (r.Top - V) * 16),
                     QPoint((r.Left + r.Columns - H) * 8 - 1, (r.Top + r.Rows - V) * 16 - 1));
    }
    boardedit::ViewRect PlayersView() const {
        int x = 0, y = 0;
        Document().World().GetStatLocation(f->CurrentBoard(), 0, x, y);
        return boardedit::StartView(x, y, 96, 80);
    }
    bool AnyOutlinePixel() const {
        const QImage& img = f->picMain->Image;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == kPlayerView) return true;
        return false;
    }
};

}  // namespace

TEST_F(PlayerViewportTest, OutlinesThePlayersViewAndFollowsThePlayer) {
    msgs.answers = {MsgResult::Yes};
    f->mnuFileNewSZT->trigger();
    RunCycles(2);
    EXPECT_FALSE(AnyOutlinePixel()) << "the option is off";

    f->mnuOptionsSZTView->trigger();
    RunCycles(2);
    QRect r = Units(PlayersView());
    ASSERT_EQ(r, QRect(QPoint(144, 32), QPoint(335, 351)));  // player at (49, 41), view scrolled to 18, 28
    for (const QPoint p : {QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom()),
                           QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y())})
        EXPECT_EQ(At(p.x(), p.y()), kPlayerView) << p.x() << ", " << p.y();
    EXPECT_NE(At(r.center().x(), r.center().y() + 20), kPlayerView);

    // The player moves: so does the view, and the old outline is gone.
    const int b = f->CurrentBoard();
    kovtest::EditBoard(b, [](clsZZTBoard& board) { board.MovePlayer(53, 43); });
    RunCycles(2);
    const QRect moved = Units(PlayersView());
    ASSERT_EQ(moved, r.translated(5 * 8, 3 * 16));
    EXPECT_EQ(At(moved.center().x(), moved.top()), kPlayerView);
    EXPECT_NE(At(r.left(), r.center().y()), kPlayerView);
    EXPECT_NE(At(r.center().x(), r.top()), kPlayerView);

    // The view the record keeps, dotted, where it differs. (Only a world read from a file
    // brings one; here a tile changes along with it, as a loaded world's do.)
    kovtest::EditBoard(b, [](clsZZTBoard& board) {
        board.SetSuperView(30, 35);
        board.SetBoardID(0, 0, 22);
    });
    RunCycles(2);
    const QRect stored = Units({29, 34, 24, 20});
    EXPECT_EQ(At(stored.left(), stored.top()), kPlayerView);
    EXPECT_EQ(At(stored.left() + 1, stored.top()), kPlayerView);
    EXPECT_NE(At(stored.left() + 2, stored.top()), kPlayerView) << "dotted";
    EXPECT_EQ(At(stored.left() + 4, stored.top()), kPlayerView);
    // Stored where the board starts it: one outline only.
    const boardedit::ViewRect now = PlayersView();
    kovtest::EditBoard(b, [&](clsZZTBoard& board) {
        board.SetSuperView(static_cast<int16_t>(now.Left + 1), static_cast<int16_t>(now.Top + 1));
        board.SetBoardID(0, 0, 0);
    });
    RunCycles(2);
    EXPECT_NE(At(stored.left(), stored.top()), kPlayerView);
    EXPECT_EQ(At(moved.left() + 2, moved.top()), kPlayerView) << "solid";

    f->mnuOptionsSZTView->trigger();
    RunCycles(2);
    EXPECT_FALSE(AnyOutlinePixel()) << "turned off";
}

TEST_F(PlayerViewportTest, ZZTBoardsShowNoViewport) {
    f->mnuOptionsSZTView->trigger();
    RunCycles(2);
    EXPECT_FALSE(AnyOutlinePixel());
}
