// Time in the music: whole units of 1/273000 s, in which the PC timer's tick (1/18.2 s, the
// game's unit of note length), a millisecond (a drum's tone step) and a main-loop cycle (1/60 s)
// are all exact, so that lengths add up without rounding.
#pragma once
#include <cstdint>

using MusicTime = int64_t;

namespace musictime {

constexpr MusicTime kPerSecond = 273000;
constexpr MusicTime kTick = 15000;  // 1/18.2 s
constexpr MusicTime kMillisecond = 273;
constexpr MusicTime kCycle = 4550;  // 50/3 ms
static_assert(kTick * 182 == kPerSecond * 10 && kMillisecond * 1000 == kPerSecond && kCycle * 60 == kPerSecond);

// The sample at `rate` that time `t` (not negative) falls in.
constexpr int64_t SampleAt(MusicTime t, int rate) { return t * rate / kPerSecond; }

}  // namespace musictime
