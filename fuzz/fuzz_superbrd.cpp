// Fuzzes Super ZZT board files (.BRD) through the kind check: any input is refused with a reason
// or loads into a board that saves and reads back the same.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return kovfuzz::CheckBoardFile(data, size, /*super=*/true);
}
