// Shared set-up of the display tests: the built-in font, default palette and the two frames
// over a 480 x 400 target, plus a check of one cell of an image against a glyph and colour.
#pragma once
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/modFont.h"

namespace kovtest {

// Fills the target with this marker so that untouched pixels are visible.
inline constexpr QRgb kMarker = 0xFFFF00FFu;

class DisplayTest : public ::testing::Test {
protected:
    QImage target;

    void SetUp() override {
        ASSERT_TRUE(modFont::LoadBuiltInFont(101, 8, 16));
        modFont::LoadDefaultPalette();
        MakeTarget(1.0f);
        modFont::SetBlinkPhase(-1);
    }
    void TearDown() override { modFont::FreeDisplay(); }

    void MakeTarget(float scale) {
        target = QImage(modFont::RoundEven(480.0 * scale), modFont::RoundEven(25.0 * modFont::GlyphHeight() * scale),
                        QImage::Format_RGB32);
        target.fill(kMarker);
        modFont::CreateBackBuffers(&target, 60, 25);
    }
    // A fresh marker-filled target for another scale; the frames (and the target pointer) stay.
    void MakeTargetKeepingFrames(float scale) {
        target = QImage(modFont::RoundEven(480.0 * scale), modFont::RoundEven(25.0 * modFont::GlyphHeight() * scale),
                        QImage::Format_RGB32);
        target.fill(kMarker);
    }
};

// Empty when cell (cx, cy) of img (cells of cw x ch pixels) shows glyph in colour's fg/bg,
// the glyph scaled by pixel replication when the cell is bigger than the font's.
inline std::string CellMismatch(const QImage& img, int cx, int cy, int glyph, int color, int cw = 8, int ch = 16) {
    const QRgb fg = modFont::PaletteColor(color & 15), bg = modFont::PaletteColor((color >> 4) & 7);
    const int gw = modFont::GlyphWidth(), gh = modFont::GlyphHeight();
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const QRgb want = modFont::GlyphPixel(glyph, x * gw / cw, y * gh / ch) ? fg : bg;
            const QRgb got = img.pixel(cx * cw + x, cy * ch + y);
            if (got != want) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "cell (%d,%d) pixel (%d,%d): got %08X, want %08X (glyph %d colour 0x%02X)",
                              cx, cy, x, y, got, want, glyph, color);
                return buf;
            }
        }
    return {};
}

// Every pixel of cell (cx, cy) is color (a whole-cell fill).
inline bool CellIsSolid(const QImage& img, int cx, int cy, QRgb color, int cw = 8, int ch = 16) {
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            if (img.pixel(cx * cw + x, cy * ch + y) != color) return false;
    return true;
}

// The kovtool program of this build, run with arguments; its exit code and error output.
inline QString KovtoolPath() {
    const char* bin = std::getenv("KOV_BINARY_DIR");
    return QString::fromLocal8Bit(bin ? bin : ".") + "/tools/kovtool";
}

struct ToolRun {
    int exitCode;
    QString err;
};

inline ToolRun RunKovtool(const QStringList& args) {
    QProcess p;
    p.start(KovtoolPath(), args);
    if (!p.waitForFinished(60000)) return {-1, "did not finish"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

}  // namespace kovtest
