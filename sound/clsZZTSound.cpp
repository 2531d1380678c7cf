#include "sound/clsZZTSound.h"

#include <thread>

clsZZTSound::clsZZTSound() : timer_(std::make_unique<clsHPTimer>()) {
    StopPlaying();
    nextCycle_ = timer_->TimeElapsed();
}

void clsZZTSound::ProcessCycle() {
    std::this_thread::sleep_until(timer_->At(nextCycle_));
    nextCycle_ = timer_->TimeElapsed() + CycleMs;
}

void clsZZTSound::StopPlaying() {}

void clsZZTSound::LoadSoundResource(int, int) {}
