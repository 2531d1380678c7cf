// Fuzzes the font parsers: raw fonts and Font Mania programs give a glyph sheet of a height the
// sheet can hold, or nothing.
#include <cstddef>
#include <cstdint>

#include "display/fontparse.h"
#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& font : {fontfiles::ParseRawFont(data, size), fontfiles::ParseFontManiaFont(data, size)}) {
        if (!font) continue;
        kovfuzz::Require(font->Height >= 1 && font->Height <= 16);
        kovfuzz::Require(font->Bits.size() == static_cast<size_t>(256 * font->Height));
    }
    if (const auto raw = fontfiles::ParseRawFont(data, size)) {
        kovfuzz::Require(size % 16 == 0 && raw->Height >= 8);
        const size_t n = size < raw->Bits.size() ? size : raw->Bits.size();
        for (size_t i = 0; i < n; ++i) kovfuzz::Require(raw->Bits[i] == data[i]);
    }
    (void)fontfiles::IsFontManiaFile(data, size);
    return 0;
}
