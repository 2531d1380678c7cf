// SdlAudioOutput: the sound device through SDL2's audio subsystem. SDL's own thread pulls the
// samples from a ClipVoice in its callback; the caller's thread only hands it the next clip, so
// nothing ever waits on the device. Without a usable device everything is accepted and silent.
#pragma once
#include <memory>

#include "sound/soundoutput.h"

class SdlAudioOutput : public SoundOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void PlayClip(const std::vector<uint8_t>& image, bool loop) override;
    void StopSound() override;

    bool HasDevice() const;
    int Rate() const;  // the device's sample rate; 0 without a device

private:
    struct Device;
    std::unique_ptr<Device> device_;
};
