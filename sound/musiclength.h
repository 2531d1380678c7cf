// Note lengths of the game's music notation, in ticks of the PC timer: the rules the player plays
// by and the music libraries count a song's length by.
#pragma once
#include <algorithm>
#include <cstdint>

namespace musiclength {

// Every line starts with length T: one tick.
constexpr int64_t kStart = 1;
// A length counted down to 0 ticks (T3) lasts as long as the game holds it.
constexpr int64_t kZeroLengthTicks = 256;
// Only reachable with many dots; keeps the count far from overflowing.
constexpr int64_t kLongest = int64_t{1} << 24;

// The current length after the character c (upper case): a length letter sets it, a dot makes it
// half as long again and 3 a third, both dropping the remainder; anything else leaves it.
constexpr int64_t After(int64_t length, char c) {
    switch (c) {
    case 'W': return 32;
    case 'H': return 16;
    case 'Q': return 8;
    case 'I': return 4;
    case 'S': return 2;
    case 'T': return 1;
    case '.': return std::min(length * 3 / 2, kLongest);
    case '3': return length / 3;
    default: return length;
    }
}

// How many ticks a note, rest or drum of the current length sounds.
constexpr int64_t Held(int64_t length) { return length == 0 ? kZeroLengthTicks : length; }

// Whether c (upper case) sounds for the current length: a note, the rest X, or a drum (3 is the
// triplet sign).
constexpr bool Sounds(char c) { return (c >= 'A' && c <= 'G') || c == 'X' || (c >= '0' && c <= '9' && c != '3'); }

}  // namespace musiclength
