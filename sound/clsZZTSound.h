// clsZZTSound: the music player. It plays the game's music notation one voice at a time, by the
// game's rules: notes as square waves at the game's pitches, lengths in ticks of the PC timer,
// drums as runs of one-millisecond tones. It also paces the main loop at one music cycle every
// 50/3 ms; within a cycle, every tone is handed to the output with its exact starting time.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "sound/clsHPTimer.h"
#include "sound/musictime.h"
#include "sound/soundoutput.h"

class clsZZTSound {
public:
    static constexpr double CycleMs = 50.0 / 3.0;
    static constexpr clsHPTimer::Millis CycleTime = 166667;  // 50/3 ms to four decimal places

    // Plays into `output`: the sound device (SdlAudioOutput), a PCM buffer, or nowhere.
    explicit clsZZTSound(std::unique_ptr<SoundOutput> output);
    ~clsZZTSound();
    clsZZTSound(const clsZZTSound&) = delete;
    clsZZTSound& operator=(const clsZZTSound&) = delete;

    // Appends the notes and a CR, which resets octave and length once the line is done.
    void AddToBuffer(const std::string& notes);
    // Silent and idle at once: the queue emptied, nothing sounding, octave and length reset.
    void StopPlaying();
    // Waits by sleeping until the cycle is due (50/3 ms after the end of the previous one), then
    // hands the output the music of the next cycle of real time. An idle player costs only the wait.
    void ProcessCycle();
    // The music of one more cycle, without the wait or the clock: what renderers call to step
    // through a song exactly.
    void RunCycle();

    // True while notes wait in the queue or the last one lasts past what was handed out.
    bool Playing() const { return head_ < buffer_.size() || due_ > handed_; }
    // Playing, or the output still has to let go of the device: the main loop keeps the pace
    // of the cycles only while this holds and sleeps in the event loop otherwise.
    bool NeedsCycles() const { return Playing() || output_->Busy(); }
    std::string PendingNotes() const { return buffer_.substr(head_); }
    // The music up to this time has gone to the output.
    MusicTime HandedOut() const { return handed_; }
    // Where the last sound started so far ends (the line's end, once the player is idle).
    MusicTime SoundEnd() const { return due_; }

private:
    std::unique_ptr<SoundOutput> output_;
    std::string buffer_;  // the note buffer; characters before head_ are already taken
    size_t head_ = 0;
    MusicTime handed_ = 0;
    MusicTime due_ = 0;  // when the next character is handled
    clsHPTimer::Millis nextCycle_ = 0;
    int octave_ = 0;
    int64_t length_ = 0;  // in ticks
    std::unique_ptr<clsHPTimer> timer_;

    void Reset();
    void HandOut(MusicTime until);
    bool Empty() const { return head_ >= buffer_.size(); }
    char Take();
    void Handle(char c);
    MusicTime Length() const;
    void PlayTone(int hz);
    void PlayDrum(int k);
};

// The program's one player, made at start-up and kept until shut-down, for the windows that
// play music; null while there is none (tools and tests make players of their own).
clsZZTSound* ProgramPlayer();
void SetProgramPlayer(clsZZTSound* player);
