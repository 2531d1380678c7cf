// modFont: the text-mode screen emulation — glyph sheet, 16-entry palette, the two-frame
// back buffer (frame 1 blanks blinking glyphs) and presenting frames or cells to the target.
#pragma once
#include <QColor>
#include <QImage>
#include <cstdint>

namespace modFont {

// ---- font ----
// Makes the glyph sheet from the built-in font resource (":/font/custom101.bin", 32768 bytes).
bool LoadBuiltInFont(int resnum = 101, int width = 8, int height = 16);
// Redraws the 256 glyphs from height*count bytes (one byte per row, bit 7 leftmost).
void LoadFontBits(const uint8_t* bytes, int height, int count = 256);
void RestoreBuiltInFont();
int GlyphWidth();
int GlyphHeight();
// Glyph mask: true where glyph g has its pixel (px, py) set.
bool GlyphPixel(int glyph, int px, int py);
bool HasGlyphSheet();

// ---- palette ----
void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue);
QRgb PaletteColor(int index);
void PaletteEntry(int index, uint8_t& red, uint8_t& green, uint8_t& blue);
// The default colour of entry i (0..15), computed from the bits of i as the game's text mode shows it.
void DefaultPaletteRGB(int i, uint8_t& red, uint8_t& green, uint8_t& blue);
// Sets all 16 entries to their defaults (for callers without a tool panel: tools, tests).
void LoadDefaultPalette();

// ---- drawing ----
// surface nullptr = the target surface. Position in cells; scale != 1 stretches the cell.
void DrawGlyph(int x, int y, int glyph, int color, QImage* surface, float scale, bool useBlink);
void DrawCell(int x, int y, int glyph, int color);
// Whether the frames hold this glyph and colour at cell (x, y), drawn with the current glyphs
// and palette (a redraw of the same look would change nothing).
bool CellShows(int x, int y, int glyph, int color);
void SetBlinkPhase(int16_t flag);  // phase := 1 when flag is 0, else 0
int BlinkPhase();

// ---- frames and presenting ----
// target: the board view's persistent image (sized by the caller for the view scale).
void CreateBackBuffers(QImage* target, int cols = 60, int rows = 25);
void FreeBackBuffers();
QImage* Target();
const QImage* Frame(int n);  // nullptr while no frames exist
void PresentBackBuffer(QImage* surface = nullptr);
void PresentBackBufferScaled(float scale, QImage* surface = nullptr);
void PresentCell(int x, int y, float scale);
void PresentBlinkingCells(float scale);
uint8_t CellColorRecord(int x, int y);

// ---- release ----
void FreeFont();
void FreeDisplay();

// int(v) of the display rules: nearest, halves to even.
int RoundEven(double v);

}  // namespace modFont
