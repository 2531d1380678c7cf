// The records shared by boards, worlds and the editor: tiles, stats, board and world headers.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One board cell. For the text elements (47..53) Color holds the character shown.
struct Tile {
    uint8_t Color = 0;
    uint8_t ID = 0;
    bool operator==(const Tile&) const = default;
};

// One slot of a board's stat list (0..150, slot 0 the player). X, Y are 1-based; X 0 = free slot.
struct Stat {
    uint8_t X = 0;
    uint8_t Y = 0;
    int16_t XStep = 0;
    int16_t YStep = 0;
    int16_t Cycle = 0;
    uint8_t P1 = 0;
    uint8_t P2 = 0;
    uint8_t P3 = 0;
    int16_t Follower = 0;
    int16_t Leader = 0;
    uint8_t UnderID = 0;
    uint8_t UnderColor = 0;
    int32_t Pointer = 0;
    int16_t Instruction = 0;
    int16_t Length = 0;  // > 0 code bytes; 0 none; < 0 bound to the code of stat -Length
    std::array<uint8_t, 8> Reserved{};
    std::vector<uint8_t> Code;  // ZZT-OOP bytes, lines end in byte 13; used only while Length > 0
    bool operator==(const Stat&) const = default;
};

// A board's information block in the ZZT record form.
struct BoardInfo {
    uint8_t Shots = 0;
    uint8_t Dark = 0;
    uint8_t BoardN = 0;
    uint8_t BoardS = 0;
    uint8_t BoardW = 0;
    uint8_t BoardE = 0;
    uint8_t Restart = 0;
    uint8_t MessageLength = 0;
    std::array<uint8_t, 58> Message{};
    uint8_t EnterX = 0;
    uint8_t EnterY = 0;
    int16_t Time = 0;
    std::array<uint8_t, 16> Reserved{};
    int16_t StatCount = 0;  // number of the last stat in use; -1 = count was out of range on load
    bool operator==(const BoardInfo&) const = default;
};

// One flag name of the world header: length byte and 20 bytes.
struct FlagName {
    uint8_t Length = 0;
    std::array<uint8_t, 20> Name{};
    bool operator==(const FlagName&) const = default;
};

// The world header in the ZZT form (file order).
struct WorldInfo {
    int16_t WorldType = -1;  // -1 ZZT, -2 Super ZZT
    int16_t LastBoard = 0;   // board count minus one
    int16_t Ammo = 0;
    int16_t Gems = 0;
    std::array<uint8_t, 7> Keys{};
    int16_t Health = 0;
    int16_t StartBoard = 0;
    int16_t Torches = 0;      // in a Super ZZT world the header's unused word at 19
    int16_t TorchCycles = 0;  // the Z counter in a Super ZZT world
    int16_t EnergyCycles = 0;
    int16_t Reserved = 0;
    int16_t Score = 0;
    uint8_t NameLength = 0;
    std::array<uint8_t, 20> WorldName{};
    std::array<FlagName, 10> FlagNames{};
    int16_t TimePassed = 0;
    int16_t TimePassed2 = 0;  // hundredths of a second beside TimePassed
    uint8_t Locked = 0;
    bool operator==(const WorldInfo&) const = default;
};
