#include "sound/clsZZTSound.h"

#include <cctype>
#include <cmath>
#include <thread>

#include "sound/soundclips.h"
#include "sound/wave.h"

namespace {

// a / b rounded to the nearest integer, halves to even (b > 0).
int32_t DivRoundEven(int32_t a, int32_t b) {
    int32_t q = a / b;
    int32_t r = a % b;
    if (r < 0) {
        --q;
        r += b;
    }
    if (2 * r > b || (2 * r == b && (q & 1))) ++q;
    return q;
}

clsZZTSound* g_programPlayer = nullptr;

}  // namespace

clsZZTSound* ProgramPlayer() { return g_programPlayer; }

void SetProgramPlayer(clsZZTSound* player) { g_programPlayer = player; }

clsZZTSound::clsZZTSound(std::unique_ptr<SoundOutput> output) : output_(std::move(output)) {
    Reset();
    StopPlaying();
    timer_ = std::make_unique<clsHPTimer>();
    nextCycle_ = timer_->TimeElapsed();
}

clsZZTSound::~clsZZTSound() = default;

void clsZZTSound::AddToBuffer(const std::string& notes) {
    if (Empty()) {
        buffer_.clear();
        head_ = 0;
    }
    buffer_ += notes;
    buffer_ += '\r';
}

void clsZZTSound::StopPlaying() {
    buffer_.clear();
    head_ = 0;
    countdown_ = 0;
    Reset();
}

void clsZZTSound::Reset() {
    octave_ = 0;
    triplets_ = 0;
    baseDuration_ = 3;
    duration_ = 3;
    output_->StopSound();
}

void clsZZTSound::ProcessCycle() {
    std::this_thread::sleep_until(timer_->At(nextCycle_));
    RunCycle();
    nextCycle_ = timer_->TimeElapsed() + CycleTime;
}

void clsZZTSound::RunCycle() {
    --countdown_;
    if (countdown_ > 0) return;
    if (Empty()) {
        countdown_ = 0;
        output_->Idle();
        return;
    }
    HandleNotes();
}

char clsZZTSound::Take() {
    const char c = buffer_[head_++];
    if (Empty()) {
        buffer_.clear();
        head_ = 0;
    }
    return c;
}

void clsZZTSound::HandleNotes() {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
    while (!Empty() && countdown_ <= 0) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(Take())));
        switch (c) {
        case 'W': baseDuration_ = duration_ = 96; break;
        case 'H': baseDuration_ = duration_ = 48; break;
        case 'Q': baseDuration_ = duration_ = 24; break;
        case 'I': baseDuration_ = duration_ = 12; break;
        case 'S': baseDuration_ = duration_ = 6; break;
        case 'T': baseDuration_ = duration_ = 3; break;
        case '.': duration_ += DivRoundEven(2 * baseDuration_ - duration_, 2); break;
        case '3': triplets_ = 3; break;
        case '+':
            if (octave_ < 2) ++octave_;
            break;
        case '-':
            if (octave_ > -2) --octave_;
            break;
        case 'X':
            output_->StopSound();
            SoundStarted();
            break;
        case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': {
            int n = 12 * octave_ + kSemitone[c - 'A'];
            if (!Empty() && buffer_[head_] == '#') {
                ++n;
                Take();
            } else if (!Empty() && buffer_[head_] == '!') {
                --n;
                Take();
            }
            PlayNote(n);
            break;
        }
        case '0': case '1': case '2': case '4': case '5': case '6': case '7': case '8': case '9':
            PlayDrum(c - '0');
            break;
        case '\r': Reset(); break;
        default: break;  // everything else, # and ! included, is not notation here
        }
    }
}

void clsZZTSound::PlayNote(int n) {
    std::vector<uint8_t>& clip = slots_[soundclips::kToneSlot];
    const double r = std::nearbyint(std::exp2((n - 9) / 12.0) * 88200.0);
    wave::SetImageRate(clip, static_cast<uint32_t>(r));
    output_->PlayClip(clip, true);
    SoundStarted();
}

void clsZZTSound::PlayDrum(int k) {
    output_->PlayClip(slots_[static_cast<size_t>(k)], false);
    SoundStarted();
}

void clsZZTSound::SoundStarted() {
    countdown_ = duration_;
    if (triplets_ > 0) {
        --triplets_;
        countdown_ = DivRoundEven(duration_, 3);
    }
}

void clsZZTSound::LoadSoundResource(int soundnum, int ResNum) {
    if (soundnum < 0 || soundnum >= static_cast<int>(slots_.size())) return;
    slots_[static_cast<size_t>(soundnum)] = soundclips::Resource(ResNum);
}

void clsZZTSound::DebugPlaySound(int soundnum) {
    if (soundnum < 0 || soundnum >= static_cast<int>(slots_.size())) return;
    output_->PlayClip(slots_[static_cast<size_t>(soundnum)], false);
}
