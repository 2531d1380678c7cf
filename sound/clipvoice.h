// ClipVoice: one voice like the PC speaker's — one clip at a time, once or looping, played at
// the clip's own rate on an output of another rate by holding each clip sample for as long as
// it lasts. A tone clip's square wave therefore stays a square wave at any output rate.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "sound/wave.h"

class ClipVoice {
public:
    explicit ClipVoice(int outputRate);

    // Replaces whatever plays; a clip without samples or rate is silence.
    void Play(std::shared_ptr<const PcmClip> clip, bool loop);
    void Stop();
    bool Sounding() const { return clip_ != nullptr && !done_; }
    int OutputRate() const { return outputRate_; }
    // Fills `out` with the next `count` output samples; silence once nothing plays.
    void Render(int16_t* out, size_t count);

private:
    int outputRate_;
    std::shared_ptr<const PcmClip> clip_;
    bool loop_ = false;
    // A clip played once stays held until replaced, so that the device's thread never frees it.
    bool done_ = false;
    // Position in the clip and its step per output sample, in 1/2^32 clip samples.
    uint64_t pos_ = 0;
    uint64_t step_ = 0;
    uint64_t end_ = 0;
};
