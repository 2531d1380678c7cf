// MusicRenderer: plays music the way the player does, cycle after cycle, into mono 16-bit PCM
// instead of the sound device — for WAVE files, tests and measurements. Every tone starts and
// ends at the sample its music time falls in, and the song ends where its last sound does.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class clsZZTSound;
class SquareVoice;

class MusicRenderer {
public:
    // A player of its own, each line queued as one AddToBuffer.
    MusicRenderer(const std::vector<std::string>& lines, int rate);
    ~MusicRenderer();

    // Appends the samples of the next cycle; false (and nothing appended) once the song is over.
    bool NextCycle(std::vector<int16_t>& out);
    clsZZTSound& Player() { return *player_; }
    int Rate() const { return rate_; }

private:
    int rate_;
    SquareVoice* voice_;  // owned by the player's output
    std::unique_ptr<clsZZTSound> player_;
};

// The whole song at `rate`.
std::vector<int16_t> RenderMusic(const std::vector<std::string>& lines, int rate);
