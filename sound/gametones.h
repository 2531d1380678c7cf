// The game's tones as its sound routine gives them to the PC speaker: the frequency of every
// note, and the one-millisecond tones each drum is made of.
#pragma once
#include <vector>

namespace gametones {

constexpr int kFirstOctave = 1;
constexpr int kLastOctave = 6;
constexpr int kStartOctave = 3;  // where every #PLAY line starts
// Notes C = 0 to B = 11; a sharpened B or a flattened C falls outside and is silent.
constexpr int kNotesPerOctave = 12;

// Hz of a note in an octave: the whole part of 32 x 2^octave x 2^(note/12), 256 for C of octave 3.
int NoteHz(int octave, int note);
// The tones of drum 0-2 or 4-9 in Hz, one each millisecond; nothing for 3 (the triplet sign) or
// any other number. The random ones come from a fixed seed, so every run hears the same drums.
const std::vector<int>& DrumTones(int drum);

}  // namespace gametones
