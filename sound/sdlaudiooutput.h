// SdlAudioOutput: the sound device through SDL2's audio subsystem. SDL's own thread pulls the
// samples from a SquareVoice in its callback; the caller's thread only hands it the coming tones,
// placed at the device's samples, so nothing ever waits on the device. Without a usable device
// everything is accepted and silent.
// SDL's audio starts with the first tone.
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

    // The first tone after a silence is heard about two cycles later; the ones after it keep
    // their exact distance from it.
    void Tone(MusicTime at, int hz) override;
    void StopSound() override;
    // Once the last tone has been played the device sleeps; after a few seconds of silence it is
    // closed, so that SDL's thread does not keep waking to play silence. The next tone opens it again.
    void Idle() override;
    bool Busy() const override { return DeviceOpen(); }  // open until closed by Idle

    bool HasDevice() const;  // a device could be opened (it may be closed while silent)
    bool Started() const;    // SDL's audio was started: by the first tone, HasDevice or Rate
    bool DeviceOpen() const;
    int Rate() const;  // the device's sample rate; 0 without a device

private:
    struct Device;
    std::unique_ptr<Device> device_;
};
