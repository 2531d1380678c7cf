// psf2custom: build-time converter from a PSF1 console font (gzip'd, 8 x 16, code page 437
// order) into the editor's built-in glyph sheet: 128 x 256 bytes, one byte per pixel, 1 = set.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSheetWidth = 128;
constexpr int kSheetHeight = 256;
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

int Fail(const char* what, const char* path) {
    std::fprintf(stderr, "psf2custom: %s: %s\n", path, what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: psf2custom FONT.psf.gz OUT.bin\n");
        return 2;
    }
    gzFile in = gzopen(argv[1], "rb");
    if (!in) return Fail("cannot open", argv[1]);
    std::array<uint8_t, 4> header{};
    // Only the first 256 glyphs are read; a 512-glyph font or a unicode table after them is ignored.
    std::vector<uint8_t> glyphs(256 * kGlyphHeight);
    const bool headerOk = gzread(in, header.data(), 4) == 4;
    const bool psf1 = headerOk && header[0] == 0x36 && header[1] == 0x04;
    const bool sizeOk = psf1 && header[3] == kGlyphHeight;
    const bool bodyOk =
        sizeOk && gzread(in, glyphs.data(), static_cast<unsigned>(glyphs.size())) == static_cast<int>(glyphs.size());
    gzclose(in);
    if (!psf1) return Fail("not a PSF1 font", argv[1]);
    if (!sizeOk) return Fail("glyphs are not 16 pixels high", argv[1]);
    if (!bodyOk) return Fail("font is shorter than 256 glyphs", argv[1]);

    std::vector<uint8_t> sheet(kSheetWidth * kSheetHeight, 0);
    for (int c = 0; c < 256; ++c) {
        const int left = (c % 16) * kGlyphWidth;
        const int top = (c / 16) * kGlyphHeight;
        for (int row = 0; row < kGlyphHeight; ++row) {
            const uint8_t bits = glyphs[static_cast<size_t>(c * kGlyphHeight + row)];
            for (int px = 0; px < kGlyphWidth; ++px)
                sheet[static_cast<size_t>((top + row) * kSheetWidth + left + px)] = (bits >> (7 - px)) & 1;
        }
    }

    FILE* out = std::fopen(argv[2], "wb");
    if (!out) return Fail("cannot create", argv[2]);
    const bool written = std::fwrite(sheet.data(), 1, sheet.size(), out) == sheet.size();
    if (std::fclose(out) != 0 || !written) return Fail("write failed", argv[2]);
    return 0;
}
