// clsBoardView: tile glyph and colour rules, the main-timer tick and view-unit outlines.
#include "display/boardview.h"

#include <algorithm>
#include <cstdlib>

#include "display/modFont.h"
#include "world/elements.h"

namespace {

// The start-up draw covers the view as it first is.
constexpr int kStartCols = 60;
constexpr int kStartRows = 25;
// An outline's unit grid is fixed at 8 x 16 per cell and does not follow the font's height; only
// the target's size decides how many pixels a unit becomes.
constexpr int kCellUnitsWide = 8;
constexpr int kCellUnitsHigh = 16;

// Element codes with special drawing rules.
enum : int {
    kEmpty = 0,
    kPlayer = 4,
    kScroll = 10,
    kStar = 15,
    kConveyorCW = 16,
    kConveyorCCW = 17,
    kTransporter = 30,
    kObject = 36,
    kSpinningGun = 39,
    kPusher = 40,
    kFirstText = 47,
    kLastText = 53,
    kStone = 89,
    kDragonPup = 93,
};

// Maps view units onto target pixels; floor keeps an outline inside its cell at every scale.
int UnitToPixel(int u, int pixels, int units) { return static_cast<int>(static_cast<long long>(u) * pixels / units); }

// Pixels outside the image are dropped, so outlines and sloped lines may run past the target
// without being clipped first.
void PutPixel(QImage& img, int x, int y, QRgb color) {
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.setPixel(x, y, color);
}

// In these formats a pixel is one 32-bit word in QRgb layout, which lets the line helpers write
// straight into memory; other formats go through setPixel.
bool Is32Bit(const QImage& img) {
    const auto f = img.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// Horizontal run x1..x2 on row y, both ends included, clipped (the grid draws many of these).
void HLine(QImage& img, int x1, int x2, int y, QRgb color) {
    // Ends may come in either order. They are sorted before clipping, because the x1 > x2 test
    // below then means that no part of the run lies inside the image.
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, 0);
    x2 = std::min(x2, img.width() - 1);
    if (y < 0 || y >= img.height() || x1 > x2) return;
    if (!Is32Bit(img)) {
        for (int x = x1; x <= x2; ++x) img.setPixel(x, y, color);
        return;
    }
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    std::fill(line + x1, line + x2 + 1, color);
}

void VLine(QImage& img, int x, int y1, int y2, QRgb color) {
    if (y1 > y2) std::swap(y1, y2);
    y1 = std::max(y1, 0);
    y2 = std::min(y2, img.height() - 1);
    if (x < 0 || x >= img.width() || y1 > y2) return;
    if (!Is32Bit(img)) {
        for (int y = y1; y <= y2; ++y) img.setPixel(x, y, color);
        return;
    }
    // bits() detaches a shared image, so it is called once before the loop, and each row is then
    // reached by its byte offset.
    uchar* base = img.bits();
    const qsizetype bpl = img.bytesPerLine();
    for (int y = y1; y <= y2; ++y) reinterpret_cast<QRgb*>(base + y * bpl)[x] = color;
}

}  // namespace

// Only a reference is kept: the world must outlive the view, and changes to it show up at the next
// draw.
clsBoardView::clsBoardView(const clsZZTWorld& world) : world_(world) {}

// Picks the animation phase for the stat n standing on the cell and asks the world for the
// matching character. On false, glyph is left untouched, so the plain element glyph that TileLook
// put there stands.
bool clsBoardView::StatGlyph(int e, int bx, int by, int n, int& glyph) const {
    if (n < 0) return false;
    const int f = AnimFrame;
    int phase;
    switch (e) {
        case kObject:
        case kPusher:
            phase = 0;
            break;
        case kStar:
        case kConveyorCCW:
        case kSpinningGun:
            // Each phase lasts two frames, and n % 2 makes odd stats switch one frame earlier than
            // even ones. With n = 3 and f = 5: (1 + 5) / 2 = 3, so the phase is 4. The full round
            // takes 8 frames, which divides the 120 of Tick's counter, so the wrap causes no jump.
            phase = ((n % 2 + f) / 2) % 4 + 1;
            break;
        case kConveyorCW:
            phase = ((n % 3 + f) / 3) % 4 + 1;
            break;
        case kTransporter: {
            const int k = world_.ObjectCycle(Board, n);
            // The cycle is a divisor below, so zero must leave before the division.
            if (k <= 0) return false;
            phase = ((n % k + f) / k) % 4 + 1;
            break;
        }
        case kDragonPup: {
            const int k = world_.ObjectCycle(Board, n);
            if (k == 0) return false;
            // k * (f / k) cuts the frame down to a multiple of the cycle, so the phase holds for k
            // frames. With n = 2, k = 3 and f = 7: 2 + 6 = 8, which gives phase 1.
            phase = (n + k * (f / k)) % 4 + 1;
            break;
        }
        default:
            return false;
    }
    glyph = world_.ObjectCharAt(Board, bx, by, phase);
    return true;
}

// Works out a cell's look in layers: the element's glyph with its connections, then the stat's
// glyph if it has one, then the colour exceptions. DrawTileAt and Tick both rely on it, so a rule
// changed here affects full redraws and animation alike.
bool clsBoardView::TileLook(int bx, int by, int& retGlyph, int& retColor) const {
    if (bx < 0 || by < 0 || bx >= BoardWidth || by >= BoardHeight) return false;
    if (Board < 0 || Board > 255) return false;
    const bool szt = world_.IsSuperZZT();
    const int e = world_.BoardID(Board, bx, by);
    const int stored = world_.BoardCol(Board, bx, by);
    // Whatever colour is stored under an empty cell, it is drawn with colour 0.
    int c = (e == kEmpty) ? 0 : stored;

    int mask = 0;
    if (ElementConnects(e)) {
        // Starts with all four sides joined and takes off those whose neighbour is another
        // element: 1 above, 2 below, 4 left, 8 right. The board's edge counts as joined. In the
        // top left corner, with the same element to the right and another below, 15 - 2 = 13
        // remains.
        mask = 15;
        if (bx > 0 && world_.BoardID(Board, bx - 1, by) != e) mask -= 4;
        if (bx < BoardWidth - 1 && world_.BoardID(Board, bx + 1, by) != e) mask -= 8;
        if (by > 0 && world_.BoardID(Board, bx, by - 1) != e) mask -= 1;
        if (by < BoardHeight - 1 && world_.BoardID(Board, bx, by + 1) != e) mask -= 2;
    }
    int glyph = ElementGlyph(e, c, mask, szt);

    // Only the elements with stat glyphs or the player's colour need the stat lookup.
    int n = -1;
    switch (e) {
        case kObject: case kPusher: case kStar: case kConveyorCCW: case kSpinningGun:
        case kConveyorCW: case kTransporter: case kDragonPup: case kPlayer:
            n = world_.ObjectAt(Board, bx, by);
            break;
        default:
            break;
    }
    StatGlyph(e, bx, by, n, glyph);

    // Scrolls and stars take their colour from the animation frame. The player gets 0x1F only when
    // a stat stands on the cell; one without a stat keeps its stored colour.
    if (e == kScroll || e == kStar)
        c = ElementColor(e, stored, AnimFrame, szt);
    else if (e >= kFirstText && e <= kLastText)
        c = ElementColor(e, 0, 0, szt);
    else if (e == kStone)
        c = ElementColor(kStone, 0, 0, szt);
    else if (e == kPlayer && n >= 0)
        c = 0x1F;

    retGlyph = glyph & 0xFF;
    retColor = c & 0xFF;
    return true;
}

// Changes modFont's frames only; nothing reaches the target until a present call. Cells outside
// the view or the board are ignored, so callers such as RedrawNeighbours need no edge checks.
void clsBoardView::DrawTileAt(int vx, int vy) {
    if (vx < 0 || vy < 0 || vx >= ViewCols || vy >= ViewRows) return;
    int glyph, color;
    if (!TileLook(vx + HScroll, vy + VScroll, glyph, color)) return;
    modFont::DrawCell(vx, vy, glyph, color);
}

void clsBoardView::DrawAllTiles() {
    // Cells beyond the view do nothing, so the loop stops at the view's edge.
    const int w = std::min(BoardWidth, ViewCols), h = std::min(BoardHeight, ViewRows);
    for (int vx = 0; vx < w; ++vx)
        for (int vy = 0; vy < h; ++vy) DrawTileAt(vx, vy);
}

void clsBoardView::DrawMethod() {
    if (ViewScale != 1.0f)
        modFont::PresentBackBufferScaled(ViewScale);
    else
        modFont::PresentBackBuffer();
}

// Both far ends are included, one cell beyond the width and height, to take in the outline: PasteX
// = 5 with PasteW = 3 covers columns 5 to 8.
bool clsBoardView::UnderPaste(int bx, int by) const {
    return PasteMode && by >= PasteY && by <= PasteY + PasteH && bx >= PasteX && bx <= PasteX + PasteW;
}

void clsBoardView::PresentTileAt(int bx, int by) {
    // The paste preview and its outline cover the paste rectangle; leave them standing.
    if (UnderPaste(bx, by)) return;
    modFont::PresentCell(bx - HScroll, by - VScroll, ViewScale);
}

void clsBoardView::RedrawNeighbours(int vx, int vy) {
    DrawTileAt(vx + 1, vy);
    DrawTileAt(vx - 1, vy);
    DrawTileAt(vx, vy + 1);
    DrawTileAt(vx, vy - 1);
}

// The frame counter must advance before the stats are looked at, since TileLook reads it. The
// blink step comes last, so it presents cells already drawn for this tick.
std::vector<clsBoardView::StatMark> clsBoardView::Tick() {
    if (Animate) AnimFrame = (AnimFrame + 1) % 120;
    BlinkTick = (BlinkTick + 1) % 3;

    std::vector<StatMark> marks;
    if (Board >= 0 && Board <= 255 && world_.board(Board).HasStatList()) {
        const clsZZTBoard& board = world_.board(Board);
        // The loop includes last, so a StatCount of 3 visits stats 0 to 3.
        const int last = std::min<int>(board.StatCount(), 150);
        for (int i = 0; i <= last; ++i) {
            int x, y;
            board.GetStatLocation(i, x, y);
            // Stat locations count from 1, while board and view cells count from 0.
            const int vx = x - 1 - HScroll, vy = y - 1 - VScroll;
            const bool onBoard = x >= 1 && y >= 1 && x <= BoardWidth && y <= BoardHeight;
            if (!onBoard || vx < 0 || vy < 0 || vx >= ViewCols || vy >= ViewRows) continue;
            // The preview's cell is no stat's: drawing the stat there would show through it.
            if (UnderPaste(x - 1, y - 1)) continue;
            // Only a cell whose look moved on is drawn and presented again.
            int glyph, color;
            const bool changed = TileLook(x - 1, y - 1, glyph, color) && !modFont::CellShows(vx, vy, glyph, color);
            if (changed) {
                modFont::DrawCell(vx, vy, glyph, color);
                PresentTileAt(x - 1, y - 1);
            }
            const Stat& s = board.GetStat(i);
            marks.push_back({vx, vy, s.Length > 0 && !s.Code.empty(), changed});
        }
    }

    // Reached on every third tick. The toggle alternates between 0 and -1, as ~0 is -1, and the
    // value set is the one from before the flip.
    if (BlinkTick == 0) {
        modFont::SetBlinkPhase(BlinkToggle);
        BlinkToggle = static_cast<int16_t>(~BlinkToggle);
        modFont::PresentBlinkingCells(ViewScale);
    }
    return marks;
}

// Blinking cells are looked for first because they change even with animation off. Objects and
// pushers are not in the list below: StatGlyph always gives them phase 0.
bool clsBoardView::Moves() const {
    for (int y = 0; y < ViewRows; ++y)
        for (int x = 0; x < ViewCols; ++x)
            if (modFont::CellColorRecord(x, y) & 0x80) return true;
    if (!Animate || Board < 0 || Board > 255 || !world_.board(Board).HasStatList()) return false;
    const clsZZTBoard& board = world_.board(Board);
    const int last = std::min<int>(board.StatCount(), 150);
    for (int i = 0; i <= last; ++i) {
        int x, y;
        board.GetStatLocation(i, x, y);
        if (x < 1 || y < 1 || x > BoardWidth || y > BoardHeight) continue;
        switch (board.BoardID(x - 1, y - 1)) {
            case kScroll: case kStar: case kConveyorCCW: case kSpinningGun: case kConveyorCW:
            case kTransporter: case kDragonPup:
                return true;
            default:
                break;
        }
    }
    return false;
}

void clsBoardView::DrawUnitsRect(int x1, int y1, int x2, int y2, QRgb color, bool dotted) {
    QImage* t = modFont::Target();
    if (!t) return;
    const int W = t->width(), H = t->height();
    const int uw = ViewCols * kCellUnitsWide, uh = ViewRows * kCellUnitsHigh;
    const int px1 = UnitToPixel(x1, W, uw), px2 = UnitToPixel(x2, W, uw);
    const int py1 = UnitToPixel(y1, H, uh), py2 = UnitToPixel(y2, H, uh);
    if (dotted) {
        for (int x = px1; x <= px2; ++x)
            if ((x - px1) / 2 % 2 == 0) PutPixel(*t, x, py1, color), PutPixel(*t, x, py2, color);
        for (int y = py1; y <= py2; ++y)
            if ((y - py1) / 2 % 2 == 0) PutPixel(*t, px1, y, color), PutPixel(*t, px2, y, color);
        return;
    }
    HLine(*t, px1, px2, py1, color);
    HLine(*t, px1, px2, py2, color);
    VLine(*t, px1, py1, py2, color);
    VLine(*t, px2, py1, py2, color);
}

void clsBoardView::DrawUnitsLine(int x1, int y1, int x2, int y2, QRgb color) {
    QImage* t = modFont::Target();
    if (!t) return;
    const int W = t->width(), H = t->height();
    const int uw = ViewCols * kCellUnitsWide, uh = ViewRows * kCellUnitsHigh;
    int x = UnitToPixel(x1, W, uw), y = UnitToPixel(y1, H, uh);
    const int ex = UnitToPixel(x2, W, uw), ey = UnitToPixel(y2, H, uh);
    // Level and upright lines take the clipped helpers, which are quicker than stepping pixel by
    // pixel.
    if (y == ey) return HLine(*t, x, ex, y, color);
    if (x == ex) return VLine(*t, x, y, ey, color);
    // Bresenham, both ends included.
    const int dx = std::abs(ex - x), sx = x < ex ? 1 : -1;
    const int dy = -std::abs(ey - y), sy = y < ey ? 1 : -1;
    // dy is held negative, so err sums both distances. From (0,0) to (4,2) it starts at 4 - 2 = 2,
    // and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    int err = dx + dy;
    for (;;) {
        PutPixel(*t, x, y, color);
        if (x == ex && y == ey) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

QImage clsBoardView::RenderView() {
    // Without a frame there is nothing to compose, and callers get a null image.
    if (!modFont::Frame(0)) return {};
    DrawAllTiles();
    QImage out(ViewCols * modFont::GlyphWidth(), ViewRows * modFont::GlyphHeight(), QImage::Format_RGB32);
    const int phase = modFont::BlinkPhase();
    modFont::SetBlinkPhase(-1);  // frame 0
    modFont::PresentBackBuffer(&out);
    // The phase is read and set in different codings: a phase read as 1 is restored by passing 0,
    // any other by -1. Without this the screen's blinking would be left at frame 0.
    modFont::SetBlinkPhase(phase == 1 ? 0 : -1);
    return out;
}

// Uses the stored colours and a connection mask of 0, and applies neither stat glyphs nor the
// colour exceptions of TileLook.
void DrawWholeBoard(const clsZZTWorld& world, int boardnumber) {
    const bool szt = world.IsSuperZZT();
    for (int x = 0; x < kStartCols; ++x)
        for (int y = 0; y < kStartRows; ++y) {
            const int e = world.BoardID(boardnumber, x, y);
            const int c = world.BoardCol(boardnumber, x, y);
            modFont::DrawCell(x, y, ElementGlyph(e, c, 0, szt), c);
        }
}
