/*
 * Works out note pitches by formula and serves drum tones from tables built once, on the first
 * DrumTones call, and shared by later calls.
 */
#include "sound/gametones.h"

#include <array>
#include <cmath>
#include <random>

namespace gametones {
namespace {

// Drums 4, 5, 8 and 9 draw from one generator in this order, so adding, dropping or moving a draw
// changes the tones that follow.
std::array<std::vector<int>, 10> MakeDrums() {
    // minstd_rand is the same generator everywhere, unlike the library's distributions.
    std::minstd_rand rng(1);
    const auto random = [&rng](int below) { return static_cast<int>(rng() % static_cast<unsigned>(below)); };
    std::array<std::vector<int>, 10> d;
    d[0] = {3200};
    for (int i = 1; i <= 14; ++i) d[1].push_back(1000 + 100 * i);
    // Repeats 4800, 4800, 8000, 1600 Hz.
    for (int i = 1; i <= 16; ++i) d[2].push_back((i % 2) * 1600 + 1600 + (i % 4) * 1600);
    for (int i = 1; i <= 14; ++i) d[4].push_back(500 + random(5000));
    for (int i = 1; i <= 8; ++i) {
        d[5].push_back(1600);
        d[5].push_back(800 + random(1600));
    }
    for (int i = 1; i <= 14; ++i) d[6].push_back((i % 2) * 880 + 880 + (i % 3) * 440);
    for (int i = 1; i <= 14; ++i) d[7].push_back(700 - 12 * i);
    // The draw is at most 40 * i - 1, so the spread around 1200 Hz widens: 1181 to 1220 at first,
    // 921 to 1480 at the end.
    for (int i = 1; i <= 14; ++i) d[8].push_back(20 * i + 1200 - random(40 * i));
    for (int i = 1; i <= 14; ++i) d[9].push_back(220 + random(440));
    return d;
}

}  // namespace

int NoteHz(int octave, int note) {
    // 2^0 is exact, so the Cs come out as the powers of two they are.
    return static_cast<int>(32.0 * std::ldexp(1.0, octave) * std::exp2(note / 12.0));
}

const std::vector<int>& DrumTones(int drum) {
    static const std::array<std::vector<int>, 10> drums = MakeDrums();
    static const std::vector<int> none;
    return drum >= 0 && drum < static_cast<int>(drums.size()) ? drums[static_cast<size_t>(drum)] : none;
}

}  // namespace gametones
