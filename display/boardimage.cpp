/*
 * Renders a rectangle of board cells into an image of its own by asking clsBoardView for each
 * cell's glyph and colour and letting modFont draw it.
 */
#include "display/boardimage.h"

#include <algorithm>

#include "display/boardview.h"
#include "display/modFont.h"
#include "world/zztworld.h"

BoardCellsImage DrawBoardCells(const clsZZTWorld& world, int board, const QRect& cells, int animFrame, bool blinkHidden) {
    BoardCellsImage out;
    const int gw = modFont::GlyphWidth(), gh = modFont::GlyphHeight();
    out.Image = QImage(std::max(1, cells.width() * gw), std::max(1, cells.height() * gh), QImage::Format_RGB32);
    out.Image.fill(qRgb(0, 0, 0));
    // BoardCount is itself a valid board number, hence the > test. A bad board or a missing glyph
    // sheet gives an all-black image.
    if (!modFont::HasGlyphSheet() || board < 0 || board > world.BoardCount()) return out;
    clsBoardView view(world);
    view.Board = board;
    view.BoardWidth = world.Width();
    view.BoardHeight = world.Height();
    view.AnimFrame = animFrame;
    for (int y = 0; y < cells.height(); ++y)
        for (int x = 0; x < cells.width(); ++x) {
            int glyph = 0, color = 0;
            if (!view.TileLook(cells.left() + x, cells.top() + y, glyph, color)) continue;
            if (color & 0x80) {
                out.HasBlinking = true;
                // Glyph 0 stands in for the hidden one, so the cell's background is still drawn.
                if (blinkHidden) glyph = 0;
            }
            modFont::DrawGlyph(x, y, glyph, color, &out.Image, 1.0f, false);
        }
    return out;
}
