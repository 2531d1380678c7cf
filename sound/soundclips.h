// The player's built-in sound clips: the nine drums and the one-period tone clip, generated as
// WAVE images under the resource numbers the start-up loads them by.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace soundclips {

constexpr uint32_t kClipRate = 44100;
constexpr int kDrumAmplitude = 5000;
constexpr int kToneAmplitude = 3900;
constexpr int kToneSamples = 202;  // one period: the tone sounds at the clip's rate / 202
constexpr int kToneSlot = 3;

// The WAVE image of resource 102 to 111; empty for any other number.
std::vector<uint8_t> Resource(int ResNum);

struct SlotResource {
    int slot;
    int ResNum;
};
// Which resource fills which sound slot, in the order the start-up loads them.
constexpr std::array<SlotResource, 10> kSlots = {{{0, 102},
                                                  {1, 103},
                                                  {2, 104},
                                                  {4, 105},
                                                  {5, 106},
                                                  {6, 107},
                                                  {7, 108},
                                                  {8, 109},
                                                  {9, 110},
                                                  {kToneSlot, 111}}};

}  // namespace soundclips
