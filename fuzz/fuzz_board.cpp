// Fuzzes one ZZT board record: a record that loads saves and reads back as the same board.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return kovfuzz::CheckBoardRecord(data, size, /*super=*/false);
}
