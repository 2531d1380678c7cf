// SoundOutput: where the player's clips go — the sound device, a PCM buffer, or nowhere.
// The calls mirror a plain clip player: play a WAVE image once or looping, replacing whatever
// plays, and stop. An image that cannot be played makes no sound and no complaint.
#pragma once
#include <cstdint>
#include <vector>

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void PlayClip(const std::vector<uint8_t>& image, bool loop) = 0;
    virtual void StopSound() = 0;
    // Called once a music cycle while nothing is queued: a chance to let go of idle resources.
    virtual void Idle() {}
};
