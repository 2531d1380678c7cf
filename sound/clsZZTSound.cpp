/*
 * Plays queued note text by turning it into timed tones for a SoundOutput. AddToBuffer appends a
 * line, and each cycle hands out the characters whose start time falls before the cycle's end. Two
 * times drive this: handed_ is how far the output has been served, and due_ is when the next note
 * starts. Octave and length carry over from character to character until a line ends.
 */
#include "sound/clsZZTSound.h"

#include <algorithm>
#include <cctype>
#include <thread>

#include "sound/gametones.h"
#include "sound/musiclength.h"

namespace {

// Not owned here, and the player's destructor does not clear it, so it must be reset before a
// registered player is destroyed.
clsZZTSound* g_programPlayer = nullptr;

}  // namespace

clsZZTSound* ProgramPlayer() { return g_programPlayer; }

void SetProgramPlayer(clsZZTSound* player) { g_programPlayer = player; }

// The output must not be null, since StopPlaying uses it at once.
clsZZTSound::clsZZTSound(std::unique_ptr<SoundOutput> output) : output_(std::move(output)) {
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
    // Marks the line's end, where Handle resets octave and length so that the next line starts
    // fresh.
    buffer_ += '\r';
}

void clsZZTSound::StopPlaying() {
    buffer_.clear();
    head_ = 0;
    // Drops the unplayed rest of the last note, so that new notes need not wait for it.
    due_ = std::min(due_, handed_);
    Reset();
    output_->StopSound();
}

void clsZZTSound::Reset() {
    octave_ = gametones::kStartOctave;
    length_ = musiclength::kStart;
}

void clsZZTSound::ProcessCycle() {
    std::this_thread::sleep_until(timer_->At(nextCycle_));
    // The music clock follows the real one, so that the device hears each tone on time however
    // long the main loop's iterations take.
    const MusicTime now = timer_->TimeElapsed() * musictime::kPerSecond / (1000 * clsHPTimer::kUnitsPerMs);
    HandOut(std::max(handed_, now) + musictime::kCycle);
    // Counted from now rather than from the planned instant, so a late cycle is not followed by a
    // burst of catch-up cycles.
    nextCycle_ = timer_->TimeElapsed() + CycleTime;
}

// Advances exactly one cycle without sleeping or reading the real clock.
void clsZZTSound::RunCycle() { HandOut(handed_ + musictime::kCycle); }

void clsZZTSound::HandOut(MusicTime until) {
    // A line queued while idle, or after the loop fell behind, starts with this cycle.
    if (!Empty()) due_ = std::max(due_, until - musictime::kCycle);
    while (!Empty() && due_ < until) Handle(Take());
    handed_ = until;
    if (!Playing()) output_->Idle();
}

char clsZZTSound::Take() {
    // Callers check Empty first.
    const char c = buffer_[head_++];
    if (Empty()) {
        buffer_.clear();
        head_ = 0;
    }
    return c;
}

void clsZZTSound::Handle(char raw) {
    static constexpr int kNote[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
    switch (c) {
    case 'W': case 'H': case 'Q': case 'I': case 'S': case 'T': case '.': case '3':
        length_ = musiclength::After(length_, c);
        break;
    case '+': octave_ = std::min(octave_ + 1, gametones::kLastOctave); break;
    case '-': octave_ = std::max(octave_ - 1, gametones::kFirstOctave); break;
    case 'X': PlayTone(0); break;
    case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': {
        int n = kNote[c - 'A'];
        if (!Empty() && buffer_[head_] == '#') {
            ++n;
            Take();
        } else if (!Empty() && buffer_[head_] == '!') {
            --n;
            Take();
        }
        // C! gives -1, outside the octave, and so plays tone 0 for the note's length, as X does.
        PlayTone(n >= 0 && n < gametones::kNotesPerOctave ? gametones::NoteHz(octave_, n) : 0);
        break;
    }
    // 3 is missing because it is a length character above.
    case '0': case '1': case '2': case '4': case '5': case '6': case '7': case '8': case '9':
        PlayDrum(c - '0');
        break;
    case '\r':
        Reset();
        // PlayTone sends no closing silence, so the last note is ended here; the line end itself
        // takes no time.
        output_->Tone(due_, 0);
        break;
    default: break;  // everything else, # and ! included, is not notation here
    }
}

MusicTime clsZZTSound::Length() const {
    return musiclength::Held(length_) * musictime::kTick;
}

void clsZZTSound::PlayTone(int hz) {
    output_->Tone(due_, hz);
    due_ += Length();
}

void clsZZTSound::PlayDrum(int k) {
    const MusicTime length = Length();
    MusicTime at = 0;
    for (int hz : gametones::DrumTones(k)) {
        // A short note length cuts the drum off, yet due_ moves by the full length either way.
        if (at >= length) break;
        output_->Tone(due_ + at, hz);
        at += musictime::kMillisecond;
    }
    output_->Tone(due_ + std::min(at, length), 0);
    due_ += length;
}
