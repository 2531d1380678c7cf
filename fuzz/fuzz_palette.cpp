// Fuzzes the palette parser: only the two palette lengths give a palette.
#include <cstddef>
#include <cstdint>

#include "display/fontparse.h"
#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto palette = fontfiles::ParsePalette(data, size);
    kovfuzz::Require(palette.has_value() == (size == 48 || size == 192));
    if (palette && size == 48) {
        // 6-bit values are scaled up, 8-bit ones taken as they are.
        const uint8_t blue = (*palette)[15].Blue;
        kovfuzz::Require(blue == data[47] || blue == static_cast<uint8_t>(data[47] * 4));
    }
    return 0;
}
