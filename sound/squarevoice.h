// SquareVoice: the PC speaker's one voice as samples — a square wave of the tone set last, or
// silence. Each change takes effect at the sample it names and starts its wave afresh on a high
// half, so that lengths and pitches are exact to the sample at any output rate.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

class SquareVoice {
public:
    static constexpr int16_t kAmplitude = 4000;

    explicit SquareVoice(int rate);
    int Rate() const { return rate_; }

    // From sample `at` on, a square wave of `hz` (0: silence). Changes are made in the order given;
    // one for a sample already rendered takes effect at the next one.
    void Set(int64_t at, int hz);
    // Silence from the next sample on, and the changes still to come forgotten.
    void Stop();
    // The next `count` samples.
    void Render(int16_t* out, size_t count);
    // Samples rendered so far.
    int64_t Position() const { return pos_; }
    // Silent with no change to come.
    bool Quiet() const { return hz_ == 0 && due_.empty(); }

private:
    struct Change {
        int64_t at;
        int hz;
    };
    int rate_;
    int64_t pos_ = 0;
    int hz_ = 0;
    int64_t start_ = 0;  // the sample the tone began at
    std::deque<Change> due_;
};
