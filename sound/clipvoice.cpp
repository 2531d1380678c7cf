/*
 * Play turns the clip's rate and length into 32.32 fixed-point numbers, and Render moves a
 * position through the samples by that step, filling the rest of the output with zeros.
 */
#include "sound/clipvoice.h"

#include <algorithm>

ClipVoice::ClipVoice(int outputRate) : outputRate_(std::max(outputRate, 1)) {}

void ClipVoice::Play(std::shared_ptr<const PcmClip> clip, bool loop) {
    if (!clip || clip->samples.empty() || clip->rate == 0) {
        Stop();
        return;
    }
    clip_ = std::move(clip);
    loop_ = loop;
    done_ = false;
    pos_ = 0;
    // An 11025 Hz clip on a 44100 Hz output steps by 2^30, a quarter sample, so each sample is
    // held four times.
    step_ = (static_cast<uint64_t>(clip_->rate) << 32) / static_cast<uint64_t>(outputRate_);
    end_ = static_cast<uint64_t>(clip_->samples.size()) << 32;
}

void ClipVoice::Stop() { clip_.reset(); }

void ClipVoice::Render(int16_t* out, size_t count) {
    size_t i = 0;
    if (clip_ && !done_) {
        const int16_t* s = clip_->samples.data();
        for (; i < count; ++i) {
            if (pos_ >= end_) {
                if (!loop_) {
                    done_ = true;
                    break;
                }
                // Keeping the remainder preserves the fraction past the end, so loops do not
                // drift.
                pos_ %= end_;
            }
            out[i] = s[pos_ >> 32];
            pos_ += step_;
        }
    }
    std::fill(out + i, out + count, int16_t{0});
}
