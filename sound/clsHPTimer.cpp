/*
 * Measures from the start mark, dropping any fraction of a unit.
 */
#include "sound/clsHPTimer.h"

clsHPTimer::Millis clsHPTimer::TimeElapsed() const {
    return std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(Clock::now() - start_)
        .count();
}
