// Fuzzes one Super ZZT board record: a record that loads saves and reads back as the same board.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    constexpr bool kSuper = true;
    clsZZTBoard b;
    std::string error, warning;
    size_t end = 0;
    if (!b.LoadSuperBoard(bytes, 0, end, error, warning)) {
        kovfuzz::Require(!error.empty());
        return 0;
    }
    kovfuzz::Require(end <= size);
    std::vector<uint8_t> saved;
    const int written = b.SaveSuperBoard(saved, error);
    if (written < 0) {
        kovfuzz::Require(saved.empty() && !error.empty());
        return 0;
    }
    kovfuzz::Require(static_cast<size_t>(written) + 2 == saved.size());
    clsZZTBoard again;
    std::string warning2;
    end = 0;
    kovfuzz::Require(again.LoadSuperBoard(saved, 0, end, error, warning2));
    kovfuzz::Require(end == saved.size());
    kovfuzz::Require(kovfuzz::SameBoard(b, again, !kSuper, kSuper));
    // From here on the board is what the record can hold, so saving is a fixed point.
    std::vector<uint8_t> twice, thrice;
    kovfuzz::Require(again.SaveSuperBoard(twice, error) >= 0);
    clsZZTBoard third;
    end = 0;
    kovfuzz::Require(third.LoadSuperBoard(twice, 0, end, error, warning2) && third.SaveSuperBoard(thrice, error) >= 0);
    kovfuzz::Require(thrice == twice);
    return 0;
}
