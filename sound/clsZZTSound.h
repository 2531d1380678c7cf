// clsZZTSound: the music player. It plays the game's music notation one voice at a time — tones
// by replaying the one-period tone clip at a changed rate, drums as short clips — and paces the
// main loop at one music cycle every 50/3 ms.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/clsHPTimer.h"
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

    // Appends the notes and a CR, which resets octave and durations once the line is done.
    void AddToBuffer(const std::string& notes);
    // Silent and idle at once: the queue emptied, nothing sounding, octave and durations reset.
    void StopPlaying();
    // Waits by sleeping until the cycle is due (50/3 ms after the end of the previous one), then
    // runs it. An idle player costs only the wait.
    void ProcessCycle();
    // The music of one cycle without the wait: what renderers call to step through a song.
    void RunCycle();
    void LoadSoundResource(int soundnum, int ResNum);
    // Plays a slot's clip once; for trying the clips out, the editor never calls it.
    void DebugPlaySound(int soundnum);

    // True while notes wait in the queue or the last one still lasts.
    bool Playing() const { return head_ < buffer_.size() || countdown_ > 0; }
    std::string PendingNotes() const { return buffer_.substr(head_); }

private:
    std::unique_ptr<SoundOutput> output_;
    std::array<std::vector<uint8_t>, 10> slots_;
    std::string buffer_;  // the note buffer; characters before head_ are already taken
    size_t head_ = 0;
    int32_t countdown_ = 0;
    clsHPTimer::Millis nextCycle_ = 0;
    int octave_ = 0;
    int32_t baseDuration_ = 3;
    int32_t duration_ = 3;
    int triplets_ = 0;
    std::unique_ptr<clsHPTimer> timer_;

    void Reset();
    void HandleNotes();
    bool Empty() const { return head_ >= buffer_.size(); }
    char Take();
    void PlayNote(int n);
    void PlayDrum(int k);
    void SoundStarted();
};

// The program's one player, made at start-up and kept until shut-down, for the windows that
// play music; null while there is none (tools and tests make players of their own).
clsZZTSound* ProgramPlayer();
void SetProgramPlayer(clsZZTSound* player);
