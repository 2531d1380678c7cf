// clsZZTSound: the music player, which also paces the main loop at one cycle every 50/3 ms.
// Only the pacing exists so far; notes, drums and the sound device come with the player.
#pragma once
#include <memory>

#include "sound/clsHPTimer.h"

class clsZZTSound {
public:
    static constexpr double CycleMs = 50.0 / 3.0;

    clsZZTSound();
    // Sleeps until CycleMs have passed since the end of the previous cycle, then returns.
    // The wait is a sleep on the steady clock, so an idle editor costs next to no processor time.
    void ProcessCycle();
    // Sound comes later: these keep their place in start-up and shut-down and do nothing yet.
    void StopPlaying();
    void LoadSoundResource(int soundnum, int ResNum);

private:
    std::unique_ptr<clsHPTimer> timer_;
    double nextCycle_ = 0;  // TimeElapsed at which the next cycle is due
};
