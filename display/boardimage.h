// A rectangle of a board's cells drawn as the board view draws them (glyphs and colours of
// clsBoardView, the palette and glyphs of modFont), for the windows that show a board apart
// from the view: the Super ZZT player's view and the overview of the whole board.
#pragma once
#include <QImage>
#include <QRect>

class clsZZTWorld;

struct BoardCellsImage {
    QImage Image;           // one glyph-sized cell per board cell; black outside the board
    bool HasBlinking = false;  // a cell of the rectangle blinks
};

// cells in board cells (0-based). animFrame as the view's; blinkHidden draws the blink frame in
// which blinking cells show no glyph.
BoardCellsImage DrawBoardCells(const clsZZTWorld& world, int board, const QRect& cells, int animFrame, bool blinkHidden);
