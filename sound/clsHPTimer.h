// clsHPTimer: the music player's clock — milliseconds since a start mark, as a fixed-point
// number with four decimal places.
#pragma once
#include <chrono>
#include <cstdint>

class clsHPTimer {
public:
    using Clock = std::chrono::steady_clock;
    // Milliseconds times 10000: four decimal places, as the player keeps its cycle times.
    using Millis = int64_t;
    static constexpr Millis kUnitsPerMs = 10000;

    clsHPTimer() { Init(); }
    void Init() { start_ = Clock::now(); }
    void Tick() { start_ = Clock::now(); }
    // Moves the start mark forward by that many (fixed-point) milliseconds.
    void TickInc(Millis ms) { start_ += ToDuration(ms); }
    // Milliseconds from the start mark to now.
    Millis TimeElapsed() const;
    // The clock instant that lies `ms` milliseconds after the start mark.
    Clock::time_point At(Millis ms) const { return start_ + ToDuration(ms); }

private:
    Clock::time_point start_;

    // One unit is a tenth of a microsecond.
    static Clock::duration ToDuration(Millis ms) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<int64_t, std::ratio<1, 10000000>>(ms));
    }
};
