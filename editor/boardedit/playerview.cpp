/*
 * Works out which part of a board the player sees, either centred on the player's stat or from the
 * position the board holds. Limits are checked in 1-based positions; one is taken off only when
 * the 0-based ViewRect is filled.
 */
#include "editor/boardedit/playerview.h"

#include <algorithm>

#include "world/zztboard.h"

namespace boardedit {
namespace {

// 1-based positions a view of `size` cells can take inside `extent` cells.
int ClampStart(int start, int size, int extent) { return std::max(1, std::min(start, extent - size + 1)); }

bool Fits(int start, int size, int extent) { return start >= 1 && start <= extent - size + 1; }

}  // namespace

ViewRect StartView(int playerX, int playerY, int boardWidth, int boardHeight) {
    ViewRect r;
    // On a board 96 wide a player at column 90 gives 78, held to 73, so Left is 72. A board
    // narrower than the view gives 0.
    r.Left = ClampStart(playerX - kPlayerViewColumns / 2, kPlayerViewColumns, boardWidth) - 1;
    r.Top = ClampStart(playerY - kPlayerViewRows / 2, kPlayerViewRows, boardHeight) - 1;
    return r;
}

std::optional<ViewRect> PlayerStartView(const clsZZTBoard& board) {
    if (!board.HasStatList() || board.StatCount() < 0) return std::nullopt;
    const Stat& player = board.GetStat(0);
    if (player.X < 1 || player.X > board.Width() || player.Y < 1 || player.Y > board.Height()) return std::nullopt;
    return StartView(player.X, player.Y, board.Width(), board.Height());
}

std::optional<ViewRect> StoredView(const clsZZTBoard& board) {
    const int left = board.SuperViewLeft(), top = board.SuperViewTop();
    // On a board smaller than the view no position fits, so the result is nothing.
    if (!Fits(left, kPlayerViewColumns, board.Width()) || !Fits(top, kPlayerViewRows, board.Height()))
        return std::nullopt;
    ViewRect r;
    r.Left = left - 1;
    r.Top = top - 1;
    return r;
}

}  // namespace boardedit
