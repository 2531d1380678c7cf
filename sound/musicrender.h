// MusicRenderer: plays music the way the player does, cycle after cycle of exactly 50/3 ms, into
// mono 16-bit PCM instead of the sound device — for WAVE files, tests and measurements.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class clsZZTSound;
class ClipVoice;

class MusicRenderer {
public:
    // A player with the built-in clips, each line queued as one AddToBuffer.
    MusicRenderer(const std::vector<std::string>& lines, int rate);
    ~MusicRenderer();

    // Appends the samples of the next cycle; false (and nothing appended) once the player is idle.
    bool NextCycle(std::vector<int16_t>& out);
    clsZZTSound& Player() { return *player_; }
    int Rate() const { return rate_; }

private:
    int rate_;
    ClipVoice* voice_;  // owned by the player's output
    std::unique_ptr<clsZZTSound> player_;
    int64_t cycle_ = 0;
    int64_t rendered_ = 0;
};

// The whole song at `rate`.
std::vector<int16_t> RenderMusic(const std::vector<std::string>& lines, int rate);
