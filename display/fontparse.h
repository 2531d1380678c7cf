// fontparse: the bytes of replacement font and palette files turned into glyphs and colours,
// in plain C++ so that the parsers can be fuzzed without the window toolkit.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace fontfiles {

// One palette colour, components 0..255.
struct PaletteColour {
    uint8_t Red = 0, Green = 0, Blue = 0;
    bool operator==(const PaletteColour&) const = default;
};
using Palette16 = std::array<PaletteColour, 16>;

// 256 glyphs of Height bytes each (one byte per pixel row, bit 7 leftmost).
struct FontBits {
    int Height = 0;
    std::vector<uint8_t> Bits;  // 256 * Height bytes
};

// A raw font: height is the length / 256 rounded (halves to even); refused (nullopt) unless
// the length is a multiple of 16 and the height 8..16. Missing rows are blank.
std::optional<FontBits> ParseRawFont(const uint8_t* data, size_t size);
// Whether bytes 8..17 hold "FONT MANIA".
bool IsFontManiaFile(const uint8_t* data, size_t size);
// A Font Mania font: glyph data offset (16-bit at offset 2) and height (byte 5). nullopt
// when the offset is not in 1..32766 and below the length, or the height is 0 or above the
// 16 rows the glyph sheet holds. Missing rows are blank.
std::optional<FontBits> ParseFontManiaFont(const uint8_t* data, size_t size);
// A .PLD palette: 192 bytes (64 colours of 0..63; entries 0..7 from colours 0..7, 8..15 from
// colours 56..63, times 4 in 8 bits) or 48 bytes (16 colours: times 4 when every byte is 63 or
// less, as 6-bit VGA values, else as they are); nullopt otherwise.
std::optional<Palette16> ParsePalette(const uint8_t* data, size_t size);

}  // namespace fontfiles
