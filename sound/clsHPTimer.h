// clsHPTimer: the high-resolution clock of the music player — milliseconds since a start mark.
#pragma once
#include <chrono>

class clsHPTimer {
public:
    using Clock = std::chrono::steady_clock;

    clsHPTimer() { Init(); }
    void Init() { start_ = Clock::now(); }
    void Tick() { start_ = Clock::now(); }
    // Milliseconds from the start mark to now.
    double TimeElapsed() const;
    // The clock instant that lies `ms` milliseconds after the start mark.
    Clock::time_point At(double ms) const;

private:
    Clock::time_point start_;
};
