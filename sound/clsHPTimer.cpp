#include "sound/clsHPTimer.h"

double clsHPTimer::TimeElapsed() const {
    return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
}

clsHPTimer::Clock::time_point clsHPTimer::At(double ms) const {
    return start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}
