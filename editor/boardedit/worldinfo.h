// WorldInformation: the header values of a world that the world information dialog edits, as
// one plain value, read from and written to a world. Standard library only.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "world/zztworld.h"

// The header values the world information dialog edits, as one value.
struct WorldInformation {
    int16_t Ammo = 0, Gems = 0, Health = 0, Torches = 0, TorchCycles = 0, EnergyCycles = 0;
    std::array<uint8_t, 7> Keys{};
    int16_t Score = 0, TimePassed = 0;
    std::array<std::string, 16> FlagNames;
    uint8_t Locked = 0;
    std::string Name;  // code page 437, at most 20 characters
    static WorldInformation Read(const clsZZTWorld& w);
    void WriteTo(clsZZTWorld& w) const;
    bool operator==(const WorldInformation&) const = default;
};
