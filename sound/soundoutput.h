// SoundOutput: where the player's sound goes — the sound device, a PCM buffer, or nowhere. Like
// the PC speaker it sounds one square-wave tone at a time, or nothing; the player tells it ahead
// of time from which moment of the music each tone sounds.
#pragma once
#include "sound/musictime.h"

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // From music time `at` on, a square wave of `hz` Hz; 0 is silence. Calls come in order of time.
    virtual void Tone(MusicTime at, int hz) = 0;
    // Silence at once; the tones still to come are forgotten.
    virtual void StopSound() = 0;
    // Called once a music cycle while nothing is left to play: a chance to let go of idle resources.
    virtual void Idle() {}
    // Whether it still wants Idle calls while silent (e.g. to close its device in time).
    virtual bool Busy() const { return false; }
};
