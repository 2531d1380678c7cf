// Measuring rendered sound: the frequency of a square wave from its edges, silence, runs of
// sound and silence, and the samples that belong to a span of music time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/musictime.h"

namespace kovtest {

// Sample index where `ticks` timer ticks of music end at `rate`.
inline size_t TickSample(int64_t ticks, int rate) {
    return static_cast<size_t>(musictime::SampleAt(ticks * musictime::kTick, rate));
}
inline size_t MsSample(int64_t ms, int rate) {
    return static_cast<size_t>(musictime::SampleAt(ms * musictime::kMillisecond, rate));
}

// Frequency in Hz of the square wave in [begin, end), from the first to the last rising edge
// strictly inside the span; 0 when fewer than two edges lie there.
inline double SquareFrequency(const std::vector<int16_t>& s, size_t begin, size_t end, int rate) {
    size_t first = 0, last = 0;
    int edges = 0;
    for (size_t i = begin + 1; i < end && i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] > 0) {
            if (edges == 0) first = i;
            last = i;
            ++edges;
        }
    }
    if (edges < 2) return 0;
    return static_cast<double>(edges - 1) * rate / static_cast<double>(last - first);
}

inline size_t CountNonZero(const std::vector<int16_t>& s, size_t begin, size_t end) {
    size_t n = 0;
    for (size_t i = begin; i < end && i < s.size(); ++i) n += s[i] != 0;
    return n;
}

// Index one past the last non-zero sample in [begin, end), or begin when all are zero.
inline size_t SoundEnd(const std::vector<int16_t>& s, size_t begin, size_t end) {
    size_t e = begin;
    for (size_t i = begin; i < end && i < s.size(); ++i)
        if (s[i] != 0) e = i + 1;
    return e;
}

// Stretches of sound (no zero sample) and of silence (only zeros), in order.
struct Run {
    bool sound;
    size_t begin, end;
};
inline std::vector<Run> Runs(const std::vector<int16_t>& s) {
    std::vector<Run> runs;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool sound = s[i] != 0;
        if (runs.empty() || runs.back().sound != sound) runs.push_back({sound, i, i});
        runs.back().end = i + 1;
    }
    return runs;
}

}  // namespace kovtest
