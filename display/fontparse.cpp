#include "display/fontparse.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fontfiles {

namespace {

// The glyph sheet holds 16 rows per glyph.
constexpr int kMaxHeight = 16;

FontBits CopyGlyphs(const uint8_t* data, size_t size, size_t from, int height) {
    FontBits f;
    f.Height = height;
    f.Bits.assign(static_cast<size_t>(256 * height), 0);
    const size_t n = from < size ? std::min(size - from, f.Bits.size()) : 0;
    if (n) std::memcpy(f.Bits.data(), data + from, n);
    return f;
}

}  // namespace

std::optional<FontBits> ParseRawFont(const uint8_t* data, size_t size) {
    const int height = static_cast<int>(std::nearbyint(static_cast<double>(size) / 256.0));
    if (size % 16 != 0 || height > kMaxHeight || height < 8) return std::nullopt;
    return CopyGlyphs(data, size, 0, height);
}

bool IsFontManiaFile(const uint8_t* data, size_t size) {
    return size >= 18 && std::memcmp(data + 8, "FONT MANIA", 10) == 0;
}

std::optional<FontBits> ParseFontManiaFont(const uint8_t* data, size_t size) {
    if (size < 6) return std::nullopt;
    const int16_t offset = static_cast<int16_t>(data[2] | (data[3] << 8));
    const int height = data[5];
    if (offset <= 0 || offset >= 32767 || static_cast<size_t>(offset) >= size || height == 0 || height > kMaxHeight)
        return std::nullopt;
    return CopyGlyphs(data, size, static_cast<size_t>(offset), height);
}

std::optional<Palette16> ParsePalette(const uint8_t* b, size_t size) {
    Palette16 p{};
    if (size == 192) {
        // VGA DAC values 0..63; the products are kept to 8 bits as the program always did.
        auto at = [&](int colour) {
            return PaletteColour{static_cast<uint8_t>(b[3 * colour] * 4), static_cast<uint8_t>(b[3 * colour + 1] * 4),
                                 static_cast<uint8_t>(b[3 * colour + 2] * 4)};
        };
        for (int i = 0; i < 8; ++i) {
            p[static_cast<size_t>(i)] = at(i);
            p[static_cast<size_t>(i + 8)] = at(56 + i);
        }
        return p;
    }
    if (size == 48) {
        // Most 16-colour files hold VGA DAC values, which never pass 63; read as they are, they
        // come out almost black. Any larger byte means the file holds 8-bit components.
        const bool sixBit = std::all_of(b, b + 48, [](uint8_t v) { return v <= 63; });
        const int scale = sixBit ? 4 : 1;
        for (int i = 0; i < 16; ++i)
            p[static_cast<size_t>(i)] = {static_cast<uint8_t>(b[3 * i] * scale), static_cast<uint8_t>(b[3 * i + 1] * scale),
                                         static_cast<uint8_t>(b[3 * i + 2] * scale)};
        return p;
    }
    return std::nullopt;
}

}  // namespace fontfiles
