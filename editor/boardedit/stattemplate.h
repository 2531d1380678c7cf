// StatTemplate: the stat values a newly placed stat receives. The brush carries the current
// one; the tile buffer keeps one per slot and the stat editor writes it whole.
#pragma once
#include <cstdint>
#include <string>

struct StatTemplate {
    bool HasStats = false;      // the "S" box state that goes with the template
    bool ParamsChosen = false;  // set once the values were chosen: placing opens no stat editor
    int16_t XStep = 0;
    int16_t YStep = 0;
    int16_t Cycle = 0;
    uint8_t P1 = 0;
    uint8_t P2 = 0;
    uint8_t P3 = 0;
    int16_t Follower = 0;
    int16_t Leader = 0;
    int32_t Pointer = 0;
    int16_t Instruction = 0;
    int16_t Length = 0;  // code length, or minus the stat number whose code is bound
    std::string Code;    // ZZT-OOP, lines separated by CR LF (as ObjectOOP gives it)
    bool operator==(const StatTemplate&) const = default;
};
