// Glyph sheet, palette, the two blink frames and presenting them.
#include <zlib.h>

#include <array>
#include <vector>

#include "display_fixture.h"

using kovtest::CellIsSolid;
using kovtest::CellMismatch;
using kovtest::DisplayTest;
using kovtest::kMarker;

namespace {

// The 256 glyphs of the console font the built-in sheet is made from, 16 bytes each.
std::vector<uint8_t> ConsoleFontGlyphs() {
    // An unreadable or short font file gives an empty vector, which the test's first assertion
    // turns into a plain failure before any row is indexed.
    gzFile in = gzopen("/usr/share/consolefonts/default8x16.psf.gz", "rb");
    if (!in) return {};
    // The buffer holds 4100 bytes: a four-byte PSF header and 256 glyphs of 16 rows. Reading stops
    // there, so a table that follows the glyphs in the file is ignored.
    std::vector<uint8_t> bytes(4 + 256 * 16);
    const int got = gzread(in, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(in);
    // gzread returns -1 on an error and a smaller count when the file ends early, so this one
    // comparison catches both.
    if (got != static_cast<int>(bytes.size())) return {};
    return {bytes.begin() + 4, bytes.end()};
}

// Packs one glyph row into a byte with the leftmost pixel in bit 7, the layout of the font file,
// so results compare directly with its bytes. It reads columns 0 to 7 only: pixels set at 0 and 7
// give 0x81.
uint8_t GlyphRow(int glyph, int row) {
    uint8_t bits = 0;
    for (int k = 0; k < 8; ++k)
        if (modFont::GlyphPixel(glyph, k, row)) bits |= static_cast<uint8_t>(0x80 >> k);
    return bits;
}

TEST_F(DisplayTest, BuiltInGlyphsAreTheConsoleFontInCodePageOrder) {
    const auto psf = ConsoleFontGlyphs();
    ASSERT_FALSE(psf.empty()) << "console-data font is missing";
    EXPECT_EQ(modFont::GlyphWidth(), 8);
    EXPECT_EQ(modFont::GlyphHeight(), 16);
    for (int c = 0; c < 256; ++c)
        for (int r = 0; r < 16; ++r)
            ASSERT_EQ(GlyphRow(c, r), psf[static_cast<size_t>(c * 16 + r)]) << "glyph " << c << " row " << r;
    // A few glyphs whose shape is known, so that a wrong source font shows too.
    for (int r = 0; r < 16; ++r) {
        // 219 is the full block and must fill every row. Glyphs 0 and 32 must be blank, which
        // later tests use when they expect a cell that shows only its background.
        EXPECT_EQ(GlyphRow(219, r), 0xFF) << "full block row " << r;
        EXPECT_EQ(GlyphRow(0, r), 0x00);
        EXPECT_EQ(GlyphRow(32, r), 0x00);
    }
    // Glyph 205 is the horizontal double line, so exactly two of its rows are full. Glyphs 176 to
    // 178 are the light, medium and dark shades, so their counts of set pixels must rise in that
    // order.
    int doubleLineRows = 0, shadeBits[3] = {0, 0, 0};
    for (int r = 0; r < 16; ++r) {
        doubleLineRows += GlyphRow(205, r) == 0xFF;
        for (int s = 0; s < 3; ++s) shadeBits[s] += __builtin_popcount(GlyphRow(176 + s, r));
    }
    EXPECT_EQ(doubleLineRows, 2);
    EXPECT_LT(shadeBits[0], shadeBits[1]);
    EXPECT_LT(shadeBits[1], shadeBits[2]);
    EXPECT_EQ(GlyphRow(2, 3), 0xFF);  // the filled smiley's face
    EXPECT_NE(GlyphRow(2, 4), 0xFF);  // ... with its eyes cut out
}

TEST(Palette, DefaultsFollowTheTextModeRule) {
    const std::array<std::array<int, 3>, 16> expected = {{{0, 0, 0},       {3, 3, 171},     {3, 171, 3},
                                                          {3, 171, 171},   {171, 3, 3},     {171, 3, 171},
                                                          {171, 87, 3},    {171, 171, 171}, {87, 87, 87},
                                                          {87, 86, 255},   {87, 254, 87},   {87, 254, 255},
                                                          {255, 86, 87},   {255, 86, 255},  {255, 254, 87},
                                                          {255, 255, 255}}};
    // The palette is shared by all tests and this one has no fixture, so the defaults are loaded
    // here in case an earlier test changed an entry.
    modFont::LoadDefaultPalette();
    for (int i = 0; i < 16; ++i) {
        uint8_t r, g, b;
        modFont::PaletteEntry(i, r, g, b);
        EXPECT_EQ((std::array<int, 3>{r, g, b}), expected[static_cast<size_t>(i)]) << "entry " << i;
        EXPECT_EQ(modFont::PaletteColor(i), qRgb(r, g, b)) << "entry " << i;
    }
}

// A colour byte holds the foreground in bits 0 to 3, the background in bits 4 to 6 and blinking in
// bit 7. 0x9F is thus white (15) on dark blue (1), blinking.
struct ColorCase {
    int color;
    bool blinks;  // frame 1 shows the background only
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the parameter in
// failure messages. The number is written in decimal, so 0x1F reads "colour 31".
void PrintTo(const ColorCase& c, std::ostream* os) { *os << "colour " << c.color; }

class ColorRules : public DisplayTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorRules, FrameZeroShowsTheGlyphAndFrameOneHidesBlinkingOnes) {
    const auto [color, blinks] = GetParam();
    const int glyph = 2;
    modFont::DrawCell(58, 24, 219, 0x0E);  // a neighbour that must stay as drawn
    modFont::DrawCell(59, 24, glyph, color);
    EXPECT_EQ(CellMismatch(*modFont::Frame(0), 59, 24, glyph, color), "");
    // Glyph 0 is blank, so comparing with it asks for a cell of pure background. A cell that
    // doesn't blink must look the same in both frames.
    EXPECT_EQ(CellMismatch(*modFont::Frame(1), 59, 24, blinks ? 0 : glyph, color), "");
    EXPECT_EQ(CellMismatch(*modFont::Frame(0), 58, 24, 219, 0x0E), "");
    EXPECT_EQ(modFont::CellColorRecord(59, 24), color);
    // The background never takes bit 7: a blinking background is the dark colour.
    const QRgb bg = modFont::PaletteColor((color >> 4) & 7);
    // Pixel (472, 384) is the top left corner of cell (59, 24). For 0x9F the background is (9 & 7)
    // = 1, not the bright entry 9.
    EXPECT_EQ(modFont::Frame(0)->pixel(59 * 8, 24 * 16), bg);  // glyph 2's corner is clear
}

INSTANTIATE_TEST_SUITE_P(Bytes, ColorRules,
                         ::testing::Values(ColorCase{0x1F, false}, ColorCase{0x9F, true}, ColorCase{0x11, false},
                                           ColorCase{0x88, true}, ColorCase{0x70, false}, ColorCase{0xF0, true},
                                           ColorCase{0x4E, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique within the suite, so the byte is written as "x9F". That
                             // takes four bytes with its terminator.
                             char buf[8];
                             std::snprintf(buf, sizeof buf, "x%02X", info.param.color);
                             return std::string(buf);
                         });

TEST_F(DisplayTest, EqualForegroundAndBackgroundIsASolidCell) {
    // Foreground and background are both entry 1 here, so the glyph's shape disappears and one
    // colour fills the cell.
    modFont::DrawCell(0, 0, 2, 0x11);
    EXPECT_TRUE(CellIsSolid(*modFont::Frame(0), 0, 0, modFont::PaletteColor(1)));
    // 0x88's background is 0, not 8: a dark grey glyph on black.
    modFont::DrawCell(1, 0, 219, 0x88);
    // The full block covers its cell, so frame 0 shows only the foreground, entry 8, and frame 1
    // only the background, (0x88 >> 4) & 7 = 0.
    EXPECT_TRUE(CellIsSolid(*modFont::Frame(0), 1, 0, modFont::PaletteColor(8)));
    EXPECT_TRUE(CellIsSolid(*modFont::Frame(1), 1, 0, modFont::PaletteColor(0)));
}

TEST_F(DisplayTest, DrawGlyphBlinksOnlyWhenAskedAndInPhaseOne) {
    struct Case {
        // The flag runs opposite to the frame number: -1 selects phase 0, where glyphs show, and 0
        // selects phase 1, where blinking ones are hidden.
        int phaseFlag;  // SetBlinkPhase argument
        bool useBlink;
        int color;
        int shown;
    } cases[] = {{-1, true, 0x9F, 2}, {0, true, 0x9F, 0}, {0, false, 0x9F, 2}, {0, true, 0x1F, 2}};
    // Only the second case hides the glyph, since it alone has phase 1, blinking asked for and bit
    // 7 set. Each of the others lacks exactly one of the three.
    for (const auto& c : cases) {
        QImage cell(8, 16, QImage::Format_RGB32);
        // The marker colour makes a pixel that DrawGlyph leaves untouched count as a mismatch.
        cell.fill(kMarker);
        modFont::SetBlinkPhase(static_cast<int16_t>(c.phaseFlag));
        modFont::DrawGlyph(0, 0, 2, c.color, &cell, 1.0f, c.useBlink);
        EXPECT_EQ(CellMismatch(cell, 0, 0, c.shown, c.color), "")
            << "phase flag " << c.phaseFlag << " use-blink " << c.useBlink;
    }
}

TEST_F(DisplayTest, DrawGlyphAtScaleTwoReplicatesPixels) {
    // One 8 x 16 glyph at scale 2 fills these 16 x 32 pixels exactly. The format also differs from
    // the RGB32 used elsewhere in these tests.
    QImage preview(16, 32, QImage::Format_ARGB32_Premultiplied);
    preview.fill(kMarker);
    modFont::DrawGlyph(0, 0, 1, 0x4E, &preview, 2.0f, false);
    EXPECT_EQ(CellMismatch(preview, 0, 0, 1, 0x4E, 16, 32), "");
    // Without a surface it draws on the target.
    modFont::DrawGlyph(3, 2, 65, 0x1F, nullptr, 1.0f, false);
    EXPECT_EQ(CellMismatch(target, 3, 2, 65, 0x1F), "");
}

TEST_F(DisplayTest, PresentBackBufferShowsTheFrameOfTheBlinkPhase) {
    // x * 25 + y takes each value from 0 to 1499 once, so all 256 colour bytes occur, blinking and
    // steady, and the two frames differ.
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 25; ++y) modFont::DrawCell(x, y, (x * 7 + y) & 0xFF, (x * 25 + y) & 0xFF);
    for (int flag : {-1, 0}) {
        modFont::SetBlinkPhase(static_cast<int16_t>(flag));
        // Without this refill, the picture presented in the first pass would still be there if the
        // second call drew nothing.
        target.fill(kMarker);
        modFont::PresentBackBuffer();
        EXPECT_EQ(target, *modFont::Frame(flag == 0 ? 1 : 0)) << "phase flag " << flag;
    }
}

TEST_F(DisplayTest, PresentBackBufferScaledStretchesTheWholeFrame) {
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 25; ++y) modFont::DrawCell(x, y, (x + y * 60) & 0xFF, (x * 3 + y * 11) & 0xFF);
    // The target is replaced after drawing, and the frames must survive that because they hold the
    // cells presented next.
    MakeTargetKeepingFrames(2.0f);
    modFont::PresentBackBufferScaled(2.0f);
    // No phase is set here, and the pattern has blinking colours, so the comparison with frame 0
    // relies on the test starting in phase 0.
    const QImage& f = *modFont::Frame(0);
    ASSERT_EQ(target.size(), QSize(960, 800));
    // Each source pixel becomes a 2 x 2 block without smoothing: target columns 958 and 959 both
    // come from frame column 479.
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 960; ++x)
            ASSERT_EQ(target.pixel(x, y), f.pixel(x / 2, y / 2)) << "pixel " << x << "," << y;
}

TEST_F(DisplayTest, PresentCellPlacesScaledCellsAndIgnoresScaleZero) {
    modFont::DrawCell(59, 24, 2, 0x1F);
    modFont::DrawCell(0, 0, 219, 0x0C);
    MakeTargetKeepingFrames(2.0f);
    // With a scale of zero or less nothing may be drawn, so the cell checked below must still hold
    // the marker.
    modFont::PresentCell(0, 0, 0.0f);
    modFont::PresentCell(0, 0, -1.0f);
    EXPECT_TRUE(CellIsSolid(target, 0, 0, kMarker, 16, 32));
    modFont::PresentCell(59, 24, 2.0f);
    EXPECT_EQ(CellMismatch(target, 59, 24, 2, 0x1F, 16, 32), "");  // pixels (944, 768), 16 x 32
    // The cell's top left pixel is (944, 768), so this is its diagonal neighbour and shows that
    // the cell doesn't spill up and left.
    EXPECT_EQ(target.pixel(943, 767), kMarker);
    modFont::PresentCell(0, 0, 1.0f);
    EXPECT_EQ(CellMismatch(target, 0, 0, 219, 0x0C), "");
    // At scale 1 the cell ends at column 7, so column 8 is the first that must stay untouched,
    // even on a target sized for scale 2.
    EXPECT_EQ(target.pixel(8, 0), kMarker);
}

TEST_F(DisplayTest, PresentBlinkingCellsTouchesOnlyBlinkingCells) {
    // 0x9E and 0x1E differ only in bit 7, so blinking alone decides which cells are presented.
    // Every fifth diagonal blinks.
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 25; ++y) modFont::DrawCell(x, y, 2, ((x + y) % 5 == 0) ? 0x9E : 0x1E);
    for (float scale : {1.0f, 2.0f}) {
        MakeTargetKeepingFrames(scale);
        const int cw = scale == 1.0f ? 8 : 16, ch = scale == 1.0f ? 16 : 32;
        modFont::SetBlinkPhase(0);  // frame 1
        modFont::PresentBlinkingCells(scale);
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 25; ++y) {
                // A blinking cell shows frame 1, its background alone. A steady one must keep the
                // marker, since even redrawing it with the right picture would be a presentation
                // that should not happen.
                if ((x + y) % 5 == 0)
                    ASSERT_EQ(CellMismatch(target, x, y, 0, 0x9E, cw, ch), "") << "scale " << scale;
                else
                    ASSERT_TRUE(CellIsSolid(target, x, y, kMarker, cw, ch)) << x << "," << y << " scale " << scale;
            }
    }
}

TEST_F(DisplayTest, ShortFontThenRestoreGivesTheBuiltInFontBack) {
    std::array<std::array<uint8_t, 16>, 256> before{};
    for (int c = 0; c < 256; ++c)
        for (int r = 0; r < 16; ++r) before[c][r] = GlyphRow(c, r);
    std::vector<uint8_t> bits(256 * 8);
    // Going up by 37 modulo 256 gives neighbouring rows different values (11, 48, 85, ...), so a
    // wrong row order or offset shows.
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i * 37 + 11);
    modFont::LoadFontBits(bits.data(), 8, 256);
    EXPECT_EQ(modFont::GlyphHeight(), 8);
    for (int c = 0; c < 256; ++c)
        for (int r = 0; r < 8; ++r) ASSERT_EQ(GlyphRow(c, r), bits[static_cast<size_t>(c * 8 + r)]) << c << "/" << r;
    EXPECT_FALSE(modFont::GlyphPixel(0, 0, 8));  // beyond the glyph's height
    // Frames made now are 8-pixel cells high and draw with the new glyphs.
    MakeTarget(1.0f);
    // 25 rows of 8 pixels make the frame 200 high. The width stays 480 because glyphs are still 8
    // wide.
    ASSERT_EQ(modFont::Frame(0)->size(), QSize(480, 200));
    modFont::DrawCell(59, 24, 200, 0x2A);
    EXPECT_EQ(CellMismatch(*modFont::Frame(0), 59, 24, 200, 0x2A, 8, 8), "");

    modFont::RestoreBuiltInFont();
    EXPECT_EQ(modFont::GlyphHeight(), 16);
    for (int c = 0; c < 256; ++c)
        for (int r = 0; r < 16; ++r) ASSERT_EQ(GlyphRow(c, r), before[c][r]) << c << "/" << r;
    // Until the frames are remade for the taller glyphs, drawing stays inside them.
    modFont::DrawCell(59, 24, 219, 0x0F);
    // With 16-pixel glyphs, row 24 starts at y = 384, outside the 200-pixel frame, and must be
    // dropped. Row 12 starts at 192, so only its upper eight lines fit, and the frame's last pixel
    // takes the block's colour.
    modFont::DrawCell(59, 12, 219, 0x0F);
    EXPECT_EQ(modFont::Frame(0)->pixel(479, 199), modFont::PaletteColor(15));
}

TEST_F(DisplayTest, PaletteChangeShowsInLaterDrawingOnly) {
    // Glyph 32 is blank, so the whole cell shows the background, entry 4.
    modFont::DrawCell(0, 0, 32, 0x40);
    modFont::SetPaletteEntry(4, 255, 0, 0);
    modFont::DrawCell(1, 0, 32, 0x40);
    EXPECT_TRUE(CellIsSolid(*modFont::Frame(0), 1, 0, qRgb(255, 0, 0)));
    // The frame holds finished pixels, not palette indexes, so the first cell keeps entry 4's
    // default colour (171, 3, 3).
    EXPECT_TRUE(CellIsSolid(*modFont::Frame(0), 0, 0, qRgb(171, 3, 3)));
}

TEST(Frames, NothingExistsWithoutAGlyphSheet) {
    // The display state is global and this test has no fixture, so anything left by an earlier
    // test is dropped first.
    modFont::FreeDisplay();
    QImage target(480, 400, QImage::Format_RGB32);
    target.fill(kMarker);
    // Without a glyph sheet this call must leave both the frames and the target unset, and the
    // drawing and presenting calls below must then do nothing.
    modFont::CreateBackBuffers(&target, 60, 25);
    EXPECT_EQ(modFont::Frame(0), nullptr);
    EXPECT_EQ(modFont::Target(), nullptr);
    modFont::DrawCell(0, 0, 219, 0x0F);
    modFont::PresentBackBuffer();
    modFont::PresentCell(0, 0, 1.0f);
    EXPECT_TRUE(CellIsSolid(target, 0, 0, kMarker));
    // Freeing the frames forgets the target too.
    ASSERT_TRUE(modFont::LoadBuiltInFont(101, 8, 16));
    modFont::CreateBackBuffers(&target, 60, 25);
    EXPECT_EQ(modFont::Target(), &target);
    modFont::FreeBackBuffers();
    EXPECT_EQ(modFont::Target(), nullptr);
    EXPECT_EQ(modFont::Frame(1), nullptr);
    // The glyph sheet loaded above is released too, so it doesn't stay behind for later tests.
    modFont::FreeDisplay();
}

TEST(RoundEven, HalvesGoToEven) {
    // Rounding halves away from zero would turn 0.5 into 1 and 2.5 into 3. The pairs cover halves
    // on both sides of an even number, negative values and two that are not halves.
    const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},     {2.5, 2},   {-0.5, 0},
                                            {-1.5, -2}, {959.5, 960}, {14.4, 14}, {14.6, 15}};
    for (auto [v, want] : cases) EXPECT_EQ(modFont::RoundEven(v), want) << v;
}

}  // namespace
