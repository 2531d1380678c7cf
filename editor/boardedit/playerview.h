// The part of a Super ZZT board the player sees: the game's view of 24 columns by 20 rows (each
// cell twice as wide on its 40-column screen), placed when the board starts so that the player
// is at its centre and the view stays inside the board. The board record keeps a view of its
// own at bytes 8 to 11 of its board information.
#pragma once
#include <optional>

class clsZZTBoard;

namespace boardedit {

constexpr int kPlayerViewColumns = 24;
constexpr int kPlayerViewRows = 20;

// Board cells, 0-based, Left and Top included.
struct ViewRect {
    int Left = 0;
    int Top = 0;
    int Columns = kPlayerViewColumns;
    int Rows = kPlayerViewRows;
    bool operator==(const ViewRect&) const = default;
};

// The view for a player at stat position (x, y), 1-based as stats store it: left column x - 12,
// top row y - 10 (1-based), at least 1 and at most the last position that keeps the view inside
// a board of that size.
ViewRect StartView(int playerX, int playerY, int boardWidth, int boardHeight);

// The view as the board starts: from the player's stat; nothing without a player on the board.
std::optional<ViewRect> PlayerStartView(const clsZZTBoard& board);

// The view the board record keeps (1-based left column and top row, bytes 8 to 11); nothing
// when those lie outside the positions a view inside the board can take (0 on a board never
// played).
std::optional<ViewRect> StoredView(const clsZZTBoard& board);

}  // namespace boardedit
