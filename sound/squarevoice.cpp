/*
 * Turns queued tone changes into samples, applying each as Render reaches its position.
 */
#include "sound/squarevoice.h"

#include <algorithm>

// Render divides by the rate, so it must not be 0.
SquareVoice::SquareVoice(int rate) : rate_(std::max(rate, 1)) {}

void SquareVoice::Set(int64_t at, int hz) { due_.push_back({at, std::max(hz, 0)}); }

void SquareVoice::Stop() {
    due_.clear();
    hz_ = 0;
}

void SquareVoice::Render(int16_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i, ++pos_) {
        // Takes all changes that are due: of several for one sample, the last wins.
        while (!due_.empty() && due_.front().at <= pos_) {
            hz_ = due_.front().hz;
            start_ = pos_;
            due_.pop_front();
        }
        if (hz_ == 0) {
            out[i] = 0;
            continue;
        }
        // Half periods since the tone began, counted exactly: no phase error builds up.
        const int64_t halves = 2 * static_cast<int64_t>(hz_) * (pos_ - start_) / rate_;
        // At 44100 Hz, a 441 Hz tone gives 50 samples high, then 50 low.
        out[i] = halves % 2 == 0 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
    }
}
