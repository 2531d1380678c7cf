// SdlAudioOutput: the sound device through SDL2's audio subsystem. SDL's own thread pulls the
// samples from a ClipVoice in its callback; the caller's thread only hands it the next clip, so
// nothing ever waits on the device. Without a usable device everything is accepted and silent.
// SDL's audio starts with the first clip.
#pragma once
#include <chrono>
#include <memory>

#include "sound/soundoutput.h"

class SdlAudioOutput : public SoundOutput {
public:
    // closeAfter: how long a silent device stays open.
    explicit SdlAudioOutput(std::chrono::milliseconds closeAfter = std::chrono::seconds(3));
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void PlayClip(const std::vector<uint8_t>& image, bool loop) override;
    void StopSound() override;
    // After a few seconds of silence the device is closed, so that SDL's thread does not keep
    // waking to play silence; the next clip opens it again.
    void Idle() override;

    bool HasDevice() const;  // a device could be opened (it may be closed while silent)
    bool Started() const;    // SDL's audio was started: by the first clip, HasDevice or Rate
    bool DeviceOpen() const;
    int Rate() const;  // the device's sample rate; 0 without a device

private:
    struct Device;
    std::unique_ptr<Device> device_;
};
