// Fuzzes whole world files: any input loads with an error or saves and reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    clsZZTWorld w;
    std::string error, warning;
    // Odd sizes also say Yes to every question (unidentified type, a file cut short).
    const bool loaded = size % 2 ? w.LoadWorldFromBytes(bytes, error, warning,
                                                        [](clsZZTWorld::LoadQuestion, const std::string&) { return true; })
                                 : w.LoadWorldFromBytes(bytes, error, warning);
    if (!loaded) {
        kovfuzz::Require(!error.empty());
        return 0;
    }
    std::vector<uint8_t> saved;
    if (!w.EncodeWorld(saved, error)) {
        kovfuzz::Require(error.find("is too large to save") != std::string::npos);
        return 0;
    }
    clsZZTWorld again;
    std::string warning2;
    kovfuzz::Require(again.LoadWorldFromBytes(saved, error, warning2));
    // What this writer makes needs no finding of boards by their content.
    kovfuzz::Require(warning2.find("size field") == std::string::npos &&
                     warning2.find("unused bytes") == std::string::npos);
    kovfuzz::Require(again.IsSuperZZT() == w.IsSuperZZT() && again.BoardCount() == w.BoardCount());
    for (int b = 0; b <= w.BoardCount(); ++b)
        kovfuzz::Require(again.IsBoardDamaged(b) == w.IsBoardDamaged(b) &&
                         kovfuzz::SameBoard(w.board(b), again.board(b),
                                            !w.IsSuperZZT() && !w.board(b).WritesKeptRecord(), false));
    // From here on the world is what the file can hold, so saving is a fixed point.
    std::vector<uint8_t> twice, thrice;
    kovfuzz::Require(again.EncodeWorld(twice, error));
    clsZZTWorld third;
    kovfuzz::Require(third.LoadWorldFromBytes(twice, error, warning2) && third.EncodeWorld(thrice, error));
    kovfuzz::Require(thrice == twice);
    return 0;
}
