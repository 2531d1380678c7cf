// modFont: glyph sheet, palette, the two blink frames and presenting them.
// The glyph sheet is kept as one byte per pixel; drawing works from per-row bit masks
// derived from it, writing 32-bit pixels straight into the images.
#include "display/modFont.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace modFont {
namespace {

// The sheet is 16 glyphs across and 16 down, so this constant also serves as the number of glyph
// rows when the sheet height is worked out.
constexpr int kSheetCols = 16;  // glyphs per sheet row
// Size of each glyph's mask array. Heights are clamped to it before they are stored, since
// WriteCell8 indexes a fixed array of this length.
constexpr int kMaxGlyphHeight = 16;

// The sheet is the source and rows is derived from it, so a change to sheet, width or height must
// be followed by RebuildRowMasks. The sheet keeps the size it was loaded with even when
// LoadFontBits later picks another glyph height.
struct FontState {
    int width = 8;
    int height = 16;
    int sheetWidth = 0;   // pixels; 0 = no glyph sheet
    int sheetHeight = 0;
    std::vector<uint8_t> sheet;             // 1 = set
    // Survives FreeFont and LoadFontBits, so RestoreBuiltInFont can repaint the sheet without
    // reading the resource again.
    std::vector<uint8_t> builtInCopy;       // the resource's bytes
    std::array<std::array<uint8_t, kMaxGlyphHeight>, 256> rows{};  // bit 7 = leftmost pixel
};

// Both arrays hold the same colours, one as bytes and one packed for drawing. SetPaletteEntry
// writes them together to keep them in step.
struct PaletteState {
    std::array<std::array<uint8_t, 3>, 16> rgb{};
    std::array<QRgb, 16> value{};
    PaletteState() { value.fill(qRgb(0, 0, 0)); }
};

struct FrameState {
    std::array<QImage, 2> frames;
    bool exist = false;
    // Borrowed from the caller of CreateBackBuffers and not deleted here, so the image has to
    // outlive its use as target.
    QImage* target = nullptr;
    int cols = 0;
    int rows = 0;
    // The size the frames were made with. It can differ from cols and rows times the current glyph
    // size once another font height is loaded.
    int frameWidth = 0;  // pixels
    int frameHeight = 0;
    // One byte per cell at y * cols + x: low four bits foreground, next three background, bit 7
    // blinking.
    std::vector<uint8_t> colorRecord;
    // The glyph each cell was drawn with; kUnknownLook once the glyphs or palette changed since.
    std::vector<uint16_t> glyphRecord;
    // Index of the frame being shown: 0 with the blinking glyphs, 1 without them.
    int phase = 0;
};

// One above the largest glyph number 0xFF, so no comparison with a masked glyph can match it.
constexpr uint16_t kUnknownLook = 0x100;

FontState font;
PaletteState palette;
FrameState display;

// Leaves colorRecord alone, because the blink bits in it still describe what the frames contain.
void ForgetDrawnLooks() { std::fill(display.glyphRecord.begin(), display.glyphRecord.end(), kUnknownLook); }

// Rebuilds the row masks from the sheet for the current glyph size.
void RebuildRowMasks() {
    // Cells already in the frames were drawn with the old masks, so CellShows must stop reporting
    // them as current.
    ForgetDrawnLooks();
    for (int c = 0; c < 256; ++c) {
        auto& masks = font.rows[static_cast<size_t>(c)];
        masks.fill(0);
        // Glyph 65 at 8 x 16 sits in column 1 and row 4 of the sheet, so its top left pixel is (8,
        // 64).
        const int left = (c % kSheetCols) * font.width;
        const int top = (c / kSheetCols) * font.height;
        for (int r = 0; r < font.height && r < kMaxGlyphHeight; ++r) {
            uint8_t bits = 0;
            for (int k = 0; k < font.width && k < 8; ++k) {
                const int sx = left + k, sy = top + r;
                // Pixels beyond the sheet count as clear. This matters when the glyph height is
                // larger than the one the sheet was sized for.
                if (sx < font.sheetWidth && sy < font.sheetHeight &&
                    font.sheet[static_cast<size_t>(sy * font.sheetWidth + sx)])
                    bits |= static_cast<uint8_t>(0x80 >> k);
            }
            masks[static_cast<size_t>(r)] = bits;
        }
    }
}

// Writes outside the sheet are dropped. SheetFromBuiltIn and LoadFontBits rely on this when the
// sheet is smaller than the area they paint.
void SetSheetPixel(int x, int y, bool set) {
    if (x < 0 || y < 0 || x >= font.sheetWidth || y >= font.sheetHeight) return;
    font.sheet[static_cast<size_t>(y * font.sheetWidth + x)] = set ? 1 : 0;
}

// Copies the 128 x 256 area of the sheet from the built-in bytes.
void SheetFromBuiltIn() {
    // Byte 1000 lands at x = 104, y = 7. Only the value 1 sets a pixel, and an empty copy leaves
    // the sheet untouched.
    for (int k = 0; k < static_cast<int>(font.builtInCopy.size()); ++k)
        SetSheetPixel(k % 128, k / 128, font.builtInCopy[static_cast<size_t>(k)] == 1);
}

// In these formats a pixel is one 32-bit word laid out like QRgb, which is what lets the callers
// write through a QRgb pointer.
bool Is32Bit(const QImage& img) {
    const auto f = img.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// Pixel selectors per row pattern: all ones where the pattern's pixel is set.
struct RowSelectors {
    // Pattern 0xA0, for example, has all ones at pixels 0 and 2 and zeros at the other six.
    std::array<std::array<uint32_t, 8>, 256> m{};
    RowSelectors() {
        for (int b = 0; b < 256; ++b)
            for (int k = 0; k < 8; ++k) m[static_cast<size_t>(b)][static_cast<size_t>(k)] = (b & (0x80 >> k)) ? ~0u : 0u;
    }
};
const RowSelectors kSelectors;

// The unscaled 8-pixel-wide cell, the hot path of every redraw.
void WriteCell8(uchar* base, qsizetype bpl, int px, int py, int gh, const uint8_t* rowMasks, QRgb fg, QRgb bg) {
    uint8_t masks[kMaxGlyphHeight];
    std::memcpy(masks, rowMasks, sizeof masks);  // a local copy: the pixel stores cannot alias it
    const uint32_t diff = fg ^ bg;
    for (int r = 0; r < gh; ++r) {
        // bpl counts bytes and px counts pixels, so the row offset is added before the cast and
        // the column after it.
        QRgb* p = reinterpret_cast<QRgb*>(base + (py + r) * bpl) + px;
        const auto& sel = kSelectors.m[masks[r]];
        uint32_t row[8];
        // A selector of all ones turns bg ^ diff into fg, and a selector of zero leaves bg, so no
        // branch is needed per pixel.
        for (int k = 0; k < 8; ++k) row[k] = bg ^ (diff & sel[static_cast<size_t>(k)]);
        std::memcpy(p, row, sizeof row);
    }
}

// Writes one composed cell of w x h pixels at (dx, dy), stretching the glyph to that size.
void WriteCell(QImage& dst, int dx, int dy, int w, int h, int glyph, QRgb fg, QRgb bg) {
    if (w <= 0 || h <= 0) return;
    const auto& masks = font.rows[static_cast<size_t>(glyph & 0xFF)];
    const int gw = font.width, gh = font.height;
    const int dstW = dst.width(), dstH = dst.height();
    // The cell is cut to the image here, while the glyph lookups below still count from dx and dy,
    // so a partly visible cell shows the right part of its glyph.
    const int x0 = std::max(0, dx), x1 = std::min(dstW, dx + w);
    const int y0 = std::max(0, dy), y1 = std::min(dstH, dy + h);
    if (x0 >= x1 || y0 >= y1) return;
    const bool unscaled = (w == gw && h == gh);
    if (Is32Bit(dst)) {
        uchar* base = dst.bits();
        const qsizetype bpl = dst.bytesPerLine();
        // The fast path needs the whole cell inside the image, because WriteCell8 does not clip.
        if (unscaled && gw == 8 && x0 == dx && x1 == dx + 8 && y0 == dy && y1 == dy + h) {
            WriteCell8(base, bpl, dx, dy, gh, masks.data(), fg, bg);
            return;
        }
        for (int y = y0; y < y1; ++y) {
            const unsigned bits = masks[static_cast<size_t>((y - dy) * gh / h)];
            auto* line = reinterpret_cast<QRgb*>(base + y * bpl);
            for (int x = x0; x < x1; ++x) line[x] = ((bits >> (7 - (x - dx) * gw / w)) & 1u) ? fg : bg;
        }
        return;
    }
    // Formats that are not 32-bit go through QImage's own pixel setter, with the same glyph
    // lookup.
    for (int y = y0; y < y1; ++y) {
        const unsigned bits = masks[static_cast<size_t>((y - dy) * gh / h)];
        for (int x = x0; x < x1; ++x) dst.setPixel(x, y, ((bits >> (7 - (x - dx) * gw / w)) & 1u) ? fg : bg);
    }
}

// Nearest-neighbour copy of a source rectangle onto a destination rectangle, clipped to both.
void StretchRect(const QImage& src, int sx, int sy, int sw, int sh, QImage& dst, int dx, int dy, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    const int x0 = std::max(0, dx), x1 = std::min(dst.width(), dx + dw);
    const int y0 = std::max(0, dy), y1 = std::min(dst.height(), dy + dh);
    if (x0 >= x1 || y0 >= y1) return;
    const int srcW = src.width(), srcH = src.height();
    if (!Is32Bit(dst) || !Is32Bit(src)) {
        QPainter p(&dst);
        // Source mode replaces the destination pixels instead of blending, which matches the plain
        // copies below.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRect(dx, dy, dw, dh), src, QRect(sx, sy, sw, sh));
        return;
    }
    if (sw == dw && sh == dh) {  // plain copy, clipped to both images
        // The copy is also cut where the source ends. Frames made for 25 rows of 14 lines are 350
        // high; when 400 lines are asked for after a change to 16-line glyphs, cy1 becomes 350 and
        // the rest of the destination stays as it was.
        const int cx0 = std::max({x0, dx - sx}), cx1 = std::min(x1, dx + srcW - sx);
        const int cy0 = std::max({y0, dy - sy}), cy1 = std::min(y1, dy + srcH - sy);
        // A negative width would become a huge size_t in the memcpy. An empty row range needs no
        // test, since the loop simply does not run.
        if (cx0 >= cx1) return;
        uchar* d = dst.bits();
        const uchar* sp = src.constBits();
        const qsizetype dbpl = dst.bytesPerLine(), sbpl = src.bytesPerLine();
        for (int y = cy0; y < cy1; ++y)
            std::memcpy(reinterpret_cast<QRgb*>(d + y * dbpl) + cx0,
                        reinterpret_cast<const QRgb*>(sp + (y - dy + sy) * sbpl) + (cx0 - dx + sx),
                        static_cast<size_t>(cx1 - cx0) * sizeof(QRgb));
        return;
    }
    // The source column for each destination column, worked out once for all lines. From 8 to 12
    // pixels it reads 0 0 1 2 2 3 4 4 5 6 6 7.
    std::vector<int> colOf(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) colOf[static_cast<size_t>(x - x0)] = sx + (x - dx) * sw / dw;
    const bool same = (sw == dw);
    // Unclipped horizontal doubling from inside the source.
    const bool doubled = dw == 2 * sw && x0 == dx && x1 == dx + dw && sx >= 0 && sx + sw <= srcW;
    const uchar* sbase = src.constBits();
    const qsizetype sbpl = src.bytesPerLine();
    uchar* dbase = dst.bits();
    const qsizetype dbpl = dst.bytesPerLine();
    // Cannot equal a usable source row, because negative rows are skipped before the comparison.
    int prevRow = -1;
    for (int y = y0; y < y1; ++y) {
        const int srow = sy + (y - dy) * sh / dh;
        auto* dline = reinterpret_cast<QRgb*>(dbase + y * dbpl);
        if (srow < 0 || srow >= srcH) continue;
        // srow does not decrease as y grows, so an equal value means line y - 1 was filled from
        // the same source row.
        if (srow == prevRow) {  // repeated source row: copy the line just written
            std::memcpy(dline + x0, reinterpret_cast<const QRgb*>(dbase + (y - 1) * dbpl) + x0,
                        static_cast<size_t>(x1 - x0) * sizeof(QRgb));
            continue;
        }
        prevRow = srow;
        const auto* sline = reinterpret_cast<const QRgb*>(sbase + srow * sbpl);
        if (same) {
            const int c0 = colOf.front(), c1 = std::min(srcW, colOf.back() + 1);
            if (c0 >= 0 && c1 > c0) std::memcpy(dline + x0, sline + c0, static_cast<size_t>(c1 - c0) * sizeof(QRgb));
            continue;
        }
        if (doubled) {  // the 2x view: each source pixel twice
            const QRgb* from = sline + sx;
            QRgb* to = dline + dx;
            for (int i = 0; i < sw; ++i) to[2 * i] = to[2 * i + 1] = from[i];
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            const int sc = colOf[static_cast<size_t>(x - x0)];
            if (sc >= 0 && sc < srcW) dline[x] = sline[sc];
        }
    }
}

// Can still return null when no target has been set, so callers test the result.
QImage* Surface(QImage* surface) { return surface ? surface : display.target; }

}  // namespace

// nearbyint follows the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// ---- font ----

bool LoadBuiltInFont(int resnum, int width, int height) {
    // Dropping the old sheet first means that a failed load leaves HasGlyphSheet false, and
    // drawing then does nothing.
    FreeFont();
    QFile res(QStringLiteral(":/font/custom%1.bin").arg(resnum));
    if (!res.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = res.readAll();
    // The resource has one byte per pixel for a 128 x 256 sheet. The glyph size is stored only
    // after this test, so a rejected resource does not change it.
    if (bytes.size() != 128 * 256) return false;
    font.width = width;
    font.height = std::clamp(height, 1, kMaxGlyphHeight);
    font.sheetWidth = kSheetCols * width;
    font.sheetHeight = kSheetCols * font.height;
    font.sheet.assign(static_cast<size_t>(font.sheetWidth * font.sheetHeight), 0);
    // Has to be filled before SheetFromBuiltIn, which reads from it.
    font.builtInCopy.assign(bytes.begin(), bytes.end());
    SheetFromBuiltIn();
    RebuildRowMasks();
    return true;
}

void LoadFontBits(const uint8_t* bytes, int height, int count) {
    if (!HasGlyphSheet() || !bytes) return;
    // The clamped height is also the distance between glyphs in bytes, so the caller's data must
    // be packed with that height.
    height = std::clamp(height, 1, kMaxGlyphHeight);
    // Rows beyond the height paint black into the next glyph row; later glyphs overwrite them.
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 16; ++j) {
            // Glyphs from count upward are painted blank rather than keeping their old shape. With
            // height 14, row 2 of glyph 17 comes from byte 17 * 14 + 2 = 240.
            const bool inGlyph = j < height && i < count;
            const uint8_t b = inGlyph ? bytes[static_cast<size_t>(i * height + j)] : 0;
            for (int k = 0; k < 8; ++k)
                SetSheetPixel((i % 16) * 8 + k, (i / 16) * height + j, inGlyph && ((b >> (7 - k)) & 1));
        }
    // The new size must be in place before the masks are rebuilt, because RebuildRowMasks uses it
    // to find each glyph in the sheet.
    font.width = 8;
    font.height = height;
    RebuildRowMasks();
}

void RestoreBuiltInFont() {
    if (!HasGlyphSheet()) return;
    // Repaints the full 128 x 256 area, so glyphs packed at another height do not show through.
    // The size goes back to 8 x 16 because the built-in bytes are laid out that way.
    SheetFromBuiltIn();
    font.width = 8;
    font.height = 16;
    RebuildRowMasks();
}

int GlyphWidth() { return font.width; }
int GlyphHeight() { return font.height; }
bool HasGlyphSheet() { return font.sheetWidth > 0; }

bool GlyphPixel(int glyph, int px, int py) {
    // The extra limit of 8 on px keeps the shift within the one-byte mask, whatever glyph width
    // was loaded.
    if (glyph < 0 || glyph > 255 || px < 0 || px >= font.width || px >= 8 || py < 0 || py >= font.height) return false;
    return (font.rows[static_cast<size_t>(glyph)][static_cast<size_t>(py)] >> (7 - px)) & 1;
}

// ---- palette ----

void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue) {
    // An index out of range is ignored here, whereas the readers below wrap it with & 15.
    if (index < 0 || index > 15) return;
    palette.rgb[static_cast<size_t>(index)] = {red, green, blue};
    palette.value[static_cast<size_t>(index)] = qRgb(red, green, blue);
    // The frames still hold pixels in the old colour. They are not repainted here; CellShows just
    // reports those cells as needing a redraw.
    ForgetDrawnLooks();
}

QRgb PaletteColor(int index) { return palette.value[static_cast<size_t>(index & 15)]; }

void PaletteEntry(int index, uint8_t& red, uint8_t& green, uint8_t& blue) {
    const auto& e = palette.rgb[static_cast<size_t>(index & 15)];
    red = e[0];
    green = e[1];
    blue = e[2];
}

void DefaultPaletteRGB(int i, uint8_t& red, uint8_t& green, uint8_t& blue) {
    i &= 15;
    // Bits 2, 1 and 0 switch red, green and blue, and bit 3 brightens all three. Entry 4 gives
    // 168, 0, 0 here and ends as 171, 3, 3.
    const int intensity = (i >> 3) & 1;
    int r = (2 * ((i >> 2) & 1) + intensity) * 84;
    int g = (2 * ((i >> 1) & 1) + intensity) * 84;
    int b = (2 * (i & 1) + intensity) * 84;
    if (i == 6) g = 84;  // brown, not dark yellow
    if (i >= 9 && i <= 14) g -= 1;
    // Entry 0 stays pure black. For the others the largest sum is 252 + 3 = 255, which still fits
    // a byte.
    if (i != 0) {
        r += 3;
        g += 3;
        b += 3;
    }
    red = static_cast<uint8_t>(r);
    green = static_cast<uint8_t>(g);
    blue = static_cast<uint8_t>(b);
}

void LoadDefaultPalette() {
    for (int i = 0; i < 16; ++i) {
        uint8_t r, g, b;
        DefaultPaletteRGB(i, r, g, b);
        SetPaletteEntry(i, r, g, b);
    }
}

// ---- drawing ----

void DrawGlyph(int x, int y, int glyph, int color, QImage* surface, float scale, bool useBlink) {
    QImage* dst = Surface(surface);
    if (!dst || !HasGlyphSheet()) return;
    if (useBlink && (color & 0x80) && display.phase == 1) glyph = 0;
    const QRgb fg = PaletteColor(color & 15);
    // The background has three bits because bit 7 means blinking: 0x9F is foreground 15 on
    // background 1, blinking.
    const QRgb bg = PaletteColor((color >> 4) & 7);
    int w = font.width, h = font.height;
    if (scale != 1.0f) {
        w = RoundEven(double(scale) * font.width);
        h = RoundEven(double(scale) * font.height);
    }
    // The position uses the unscaled cell size. Cell (3, 2) of an 8 x 16 font starts at (24, 32)
    // at scale 2 too, and covers 16 x 32 pixels.
    WriteCell(*dst, x * font.width, y * font.height, w, h, glyph, fg, bg);
}

// Draws into both frames and records the look, but shows nothing. The caller presents the cell or
// frame afterwards.
void DrawCell(int x, int y, int glyph, int color) {
    if (!display.exist || x < 0 || y < 0 || x >= display.cols || y >= display.rows) return;
    const QRgb fg = PaletteColor(color & 15);
    const QRgb bg = PaletteColor((color >> 4) & 7);
    const int px = x * font.width, py = y * font.height;
    const int shown1 = (color & 0x80) ? 0 : glyph;
    // The frames are ours (RGB32); the glyph size may have changed since they were made.
    if (font.width == 8 && px + 8 <= display.frameWidth && py + font.height <= display.frameHeight) {
        // Both frames are created with the same size and format, so one line length serves for
        // both.
        const qsizetype bpl = display.frames[0].bytesPerLine();
        WriteCell8(display.frames[0].bits(), bpl, px, py, font.height, font.rows[glyph & 0xFF].data(), fg, bg);
        WriteCell8(display.frames[1].bits(), bpl, px, py, font.height, font.rows[shown1 & 0xFF].data(), fg, bg);
    } else {
        WriteCell(display.frames[0], px, py, font.width, font.height, glyph, fg, bg);
        WriteCell(display.frames[1], px, py, font.width, font.height, shown1, fg, bg);
    }
    display.colorRecord[static_cast<size_t>(y * display.cols + x)] = static_cast<uint8_t>(color);
    display.glyphRecord[static_cast<size_t>(y * display.cols + x)] = static_cast<uint16_t>(glyph & 0xFF);
}

bool CellShows(int x, int y, int glyph, int color) {
    if (!display.exist || x < 0 || y < 0 || x >= display.cols || y >= display.rows) return false;
    const auto i = static_cast<size_t>(y * display.cols + x);
    // Compares the low bytes, as DrawCell stores them. The mark left by ForgetDrawnLooks never
    // matches, so such a cell asks to be redrawn.
    return display.glyphRecord[i] == (glyph & 0xFF) && display.colorRecord[i] == (color & 0xFF);
}

// Changes which frame later presents copy from; the target stays as it is until one of them is
// called.
void SetBlinkPhase(int16_t flag) { display.phase = (flag == 0) ? 1 : 0; }
int BlinkPhase() { return display.phase; }

// ---- frames and presenting ----

void CreateBackBuffers(QImage* target, int cols, int rows) {
    // Without a glyph sheet the call has no effect, and frames that already exist are kept.
    if (!HasGlyphSheet()) return;
    FreeBackBuffers();
    for (auto& f : display.frames) {
        f = QImage(cols * font.width, rows * font.height, QImage::Format_RGB32);
        // A new QImage has undefined contents. With 60 x 25 cells of 8 x 16 each frame is 480 x
        // 400.
        f.fill(qRgb(0, 0, 0));
    }
    display.cols = cols;
    display.rows = rows;
    display.frameWidth = display.frames[0].width();
    display.frameHeight = display.frames[0].height();
    display.colorRecord.assign(static_cast<size_t>(cols * rows), 0);
    display.glyphRecord.assign(static_cast<size_t>(cols * rows), kUnknownLook);
    display.target = target;
    display.exist = true;
}

void FreeBackBuffers() {
    for (auto& f : display.frames) f = QImage();
    display.exist = false;
    display.target = nullptr;
    // Zero cells make the range checks fail and the loop in PresentBlinkingCells end at once, so
    // neither reaches the emptied records.
    display.cols = display.rows = 0;
    display.frameWidth = display.frameHeight = 0;
    display.colorRecord.clear();
    display.glyphRecord.clear();
}

QImage* Target() { return display.target; }

const QImage* Frame(int n) {
    if (!display.exist || n < 0 || n > 1) return nullptr;
    return &display.frames[static_cast<size_t>(n)];
}

void PresentBackBuffer(QImage* surface) {
    QImage* dst = Surface(surface);
    if (!dst || !display.exist) return;
    // Taken from the current glyph size, not the frame size. StretchRect cuts the copy when the
    // two differ.
    const int w = display.cols * font.width, h = display.rows * font.height;
    StretchRect(display.frames[static_cast<size_t>(display.phase)], 0, 0, w, h, *dst, 0, 0, w, h);
}

void PresentBackBufferScaled(float scale, QImage* surface) {
    if (scale == 1.0f) {
        PresentBackBuffer(surface);
        return;
    }
    QImage* dst = Surface(surface);
    if (!dst || !display.exist) return;
    const int w = display.cols * font.width, h = display.rows * font.height;
    StretchRect(display.frames[static_cast<size_t>(display.phase)], 0, 0, w, h, *dst, 0, 0,
                RoundEven(double(w) * scale), RoundEven(double(h) * scale));
}

void PresentCell(int x, int y, float scale) {
    if (!display.target || !display.exist || scale <= 0.0f) return;
    if (x < 0 || y < 0 || x >= display.cols || y >= display.rows) return;
    const QImage& src = display.frames[static_cast<size_t>(display.phase)];
    const int gw = font.width, gh = font.height;
    // At scale 1 the rounded position and size are the cell's own, and the copy is a plain one.
    StretchRect(src, x * gw, y * gh, gw, gh, *display.target, RoundEven(double(x) * gw * scale),
                RoundEven(double(y) * gh * scale), RoundEven(double(scale) * gw), RoundEven(double(scale) * gh));
}

void PresentBlinkingCells(float scale) {
    // Copies just the cells with the blink bit, as the two frames are drawn alike elsewhere. Call
    // it after SetBlinkPhase to show the new phase.
    for (int y = 0; y < display.rows; ++y)
        for (int x = 0; x < display.cols; ++x)
            if (display.colorRecord[static_cast<size_t>(y * display.cols + x)] & 0x80) PresentCell(x, y, scale);
}

uint8_t CellColorRecord(int x, int y) {
    if (x < 0 || y < 0 || x >= display.cols || y >= display.rows) return 0;
    return display.colorRecord[static_cast<size_t>(y * display.cols + x)];
}

// ---- release ----

void FreeFont() {
    // The built-in bytes and the glyph size are kept. Zeroing sheetWidth is what makes
    // HasGlyphSheet false.
    font.sheet.clear();
    font.sheetWidth = font.sheetHeight = 0;
    for (auto& m : font.rows) m.fill(0);
}

void FreeDisplay() {
    FreeBackBuffers();
    FreeFont();
    // Cleared here and not in FreeFont, so this also gives up the bytes for restoring the font.
    // The palette keeps its colours.
    font.builtInCopy.clear();
}

}  // namespace modFont
