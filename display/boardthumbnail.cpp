// clsBoardThumbnail: each glyph's pixels averaged into the cell's few pixels, then every cell
// mixed from the tile's foreground and background as the view would show it.
#include "display/boardthumbnail.h"

#include <algorithm>

#include "display/boardview.h"
#include "display/modFont.h"

namespace {

// Blends two colours by cover, 0 for all background to 255 for all foreground. Adding 127 rounds
// to nearest: white over black at cover 64 gives 16447 / 255 = 64.
QRgb Mix(QRgb fg, QRgb bg, int cover) {
    auto channel = [cover](int f, int b) { return (f * cover + b * (255 - cover) + 127) / 255; };
    return qRgb(channel(qRed(fg), qRed(bg)), channel(qGreen(fg), qGreen(bg)), channel(qBlue(fg), qBlue(bg)));
}

}  // namespace

// Works out the coverage of all 256 glyphs once, so Draw needs no glyph pixels. A later change of
// glyphs needs a new object.
clsBoardThumbnail::clsBoardThumbnail(int cellWidth, int cellHeight)
    : cellW_(std::max(1, cellWidth)), cellH_(std::max(1, cellHeight)) {
    cover_.assign(static_cast<size_t>(cellW_ * cellH_), {});
    const int gw = std::max(1, std::min(modFont::GlyphWidth(), 8)), gh = std::max(1, modFont::GlyphHeight());
    std::vector<int> set(cover_.size()), total(cover_.size());
    for (int g = 0; g < 256; ++g) {
        std::fill(set.begin(), set.end(), 0);
        std::fill(total.begin(), total.end(), 0);
        for (int py = 0; py < gh; ++py)
            for (int px = 0; px < gw; ++px) {
                // Scales the glyph pixel to its thumbnail pixel: with 14 rows and cellH_ 2, rows 0
                // to 6 go to 0 and 7 to 13 to 1.
                const size_t k = static_cast<size_t>((py * cellH_ / gh) * cellW_ + px * cellW_ / gw);
                ++total[k];
                set[k] += modFont::GlyphPixel(g, px, py);
            }
        // Rounded share of set pixels: 7 of 28 gives 1799 / 28 = 64. A thumbnail pixel that no
        // glyph pixel fell on gets 0.
        for (size_t k = 0; k < cover_.size(); ++k)
            cover_[k][static_cast<size_t>(g)] = static_cast<uint8_t>(total[k] ? (set[k] * 255 + total[k] / 2) / total[k] : 0);
    }
}

QImage clsBoardThumbnail::Draw(const clsZZTWorld& world, int board) const {
    const int w = world.Width(), h = world.Height();
    QImage image(w * cellW_, h * cellH_, QImage::Format_RGB32);
    image.fill(0);
    if (board < 0 || board > world.BoardCount()) return image;
    clsBoardView view(world);
    view.Board = board;
    view.BoardWidth = w;
    view.BoardHeight = h;
    uchar* bits = image.bits();
    const qsizetype bpl = image.bytesPerLine();
    for (int by = 0; by < h; ++by)
        for (int bx = 0; bx < w; ++bx) {
            int glyph = 0, color = 0;
            if (!view.TileLook(bx, by, glyph, color)) continue;
            // The background takes three bits, leaving out the blink bit: 0x9E is foreground 14 on
            // background 1.
            const QRgb fg = modFont::PaletteColor(color & 15), bg = modFont::PaletteColor((color >> 4) & 7);
            for (int y = 0; y < cellH_; ++y) {
                // Rows are stepped in bytes, columns in whole pixels after the cast.
                QRgb* line = reinterpret_cast<QRgb*>(bits + (by * cellH_ + y) * bpl) + bx * cellW_;
                for (int x = 0; x < cellW_; ++x)
                    line[x] = Mix(fg, bg, cover_[static_cast<size_t>(y * cellW_ + x)][static_cast<size_t>(glyph)]);
            }
        }
    return image;
}
