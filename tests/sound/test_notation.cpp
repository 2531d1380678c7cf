// The music notation as heard: songs rendered to PCM and measured — how long each note, rest
// and drum lasts in cycles, and the frequency of every tone — at several output rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pcm_analysis.h"
#include "sound/musicrender.h"
#include "sound/soundclips.h"
#include "sound/wave.h"

using kovtest::CycleStart;

namespace {

// Tone frequencies: the tone clip's rate for the note over its 202 samples.
constexpr double C0 = 52444 / 202.0, Cs0 = 55563 / 202.0, D0 = 58866 / 202.0, E0 = 66075 / 202.0,
                 F0 = 70004 / 202.0, G0 = 78577 / 202.0, A0 = 88200 / 202.0, B0 = 99001 / 202.0;
constexpr double C1 = 104888 / 202.0, C2 = 209776 / 202.0, Cm1 = 26222 / 202.0, Cm2 = 13111 / 202.0;
constexpr double B2 = 396005 / 202.0, Bs2 = 419552 / 202.0, Cfm2 = 12375 / 202.0;

struct Part {
    enum Kind { Tone, Rest, Drum } kind;
    double hz;  // tones
    int drum;   // drums
    int cycles;
};
Part T(double hz, int cycles) { return {Part::Tone, hz, 0, cycles}; }
Part R(int cycles) { return {Part::Rest, 0, 0, cycles}; }
Part D(int drum, int cycles) { return {Part::Drum, 0, drum, cycles}; }

struct Case {
    std::vector<std::string> lines;  // one AddToBuffer each
    std::vector<Part> heard;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // every note name, three cycles each by default
        {{"CDEFGAB"}, {T(C0, 3), T(D0, 3), T(E0, 3), T(F0, 3), T(G0, 3), T(A0, 3), T(B0, 3)}},
        {{"cde"}, {T(C0, 3), T(D0, 3), T(E0, 3)}},
        // durations
        {{"WC"}, {T(C0, 96)}},
        {{"HC"}, {T(C0, 48)}},
        {{"QC"}, {T(C0, 24)}},
        {{"IC"}, {T(C0, 12)}},
        {{"SC"}, {T(C0, 6)}},
        {{"QTC"}, {T(C0, 3)}},
        {{"QCIDE"}, {T(C0, 24), T(D0, 12), T(E0, 12)}},
        // dots: current + (2 x base - current) / 2, halves to even
        {{"Q.C"}, {T(C0, 36)}},
        {{"Q..C"}, {T(C0, 42)}},
        {{"Q.CD"}, {T(C0, 36), T(D0, 36)}},
        {{"S..C"}, {T(C0, 11)}},  // 6 + 3, then 9 + 1.5 -> 2
        {{"T.C"}, {T(C0, 5)}},    // 3 + 1.5 -> 2
        {{"T..C"}, {T(C0, 5)}},   // 5 + 0.5 -> 0
        {{"Q.IC"}, {T(C0, 12)}},  // a new duration drops the dot
        // triplets
        {{"3CDE"}, {T(C0, 1), T(D0, 1), T(E0, 1)}},
        {{"I3CDEF"}, {T(C0, 4), T(D0, 4), T(E0, 4), T(F0, 12)}},
        {{"T.3CDEF"}, {T(C0, 2), T(D0, 2), T(E0, 2), T(F0, 5)}},  // 5 / 3 -> 2
        {{"S3CX0"}, {T(C0, 2), R(2), D(0, 2)}},                  // rests and drums count too
        {{"I3CD3EFGA"}, {T(C0, 4), T(D0, 4), T(E0, 4), T(F0, 4), T(G0, 4), T(A0, 12)}},  // 3 starts again
        // octaves, clamped at -2 and +2
        {{"+C"}, {T(C1, 3)}},
        {{"++C"}, {T(C2, 3)}},
        {{"++++C"}, {T(C2, 3)}},
        {{"-C"}, {T(Cm1, 3)}},
        {{"-----C"}, {T(Cm2, 3)}},
        {{"+C-C-C"}, {T(C1, 3), T(C0, 3), T(Cm1, 3)}},
        {{"++B"}, {T(B2, 3)}},
        // sharps and flats
        {{"C#"}, {T(Cs0, 3)}},
        {{"D!"}, {T(Cs0, 3)}},
        {{"#C"}, {T(C0, 3)}},  // a leading # is ignored
        {{"!C"}, {T(C0, 3)}},
        {{"C#D"}, {T(Cs0, 3), T(D0, 3)}},
        {{"B#"}, {T(C1, 3)}},
        {{"++B#"}, {T(Bs2, 3)}},
        {{"--C!"}, {T(Cfm2, 3)}},
        // rests
        {{"CXD"}, {T(C0, 3), R(3), T(D0, 3)}},
        {{"QX"}, {R(24)}},
        // drums: 3 is the triplet sign, never a drum
        {{"0"}, {D(0, 3)}},
        {{"C0D"}, {T(C0, 3), D(0, 3), T(D0, 3)}},
        {{"012456789"}, {D(0, 3), D(1, 3), D(2, 3), D(4, 3), D(5, 3), D(6, 3), D(7, 3), D(8, 3), D(9, 3)}},
        {{"I3"}, {}},
        // characters outside the notation are skipped
        {{"C Z;D"}, {T(C0, 3), T(D0, 3)}},
        {{"++"}, {}},
        {{""}, {}},
        // every line starts again from octave 0, duration T, no triplet
        {{"+C", "+C"}, {T(C1, 3), T(C1, 3)}},
        {{"I+C", "C"}, {T(C1, 12), T(C0, 3)}},
        {{"3C", "CD"}, {T(C0, 1), T(C0, 3), T(D0, 3)}},
        {{"Q.", "C"}, {T(C0, 3)}},
    };
    return cases;
}

std::string Describe(const Case& c, int rate) {
    std::string s = "rate " + std::to_string(rate) + ", lines";
    for (const auto& l : c.lines) s += " \"" + l + "\"";
    return s;
}

// The drum clip as it sounds at `rate`: its length in output samples.
size_t DrumLength(int drum, int rate) {
    const auto clip = wave::ReadImage(soundclips::Resource(drum < 3 ? 102 + drum : 101 + drum));
    return clip ? (clip->samples.size() * static_cast<size_t>(rate) + clip->rate - 1) / clip->rate : 0;
}

}  // namespace

TEST(Notation, RenderedSongsLastAndSoundAsWritten) {
    for (const int rate : {44100, 48000, 22050}) {
        for (const Case& c : Cases()) {
            SCOPED_TRACE(Describe(c, rate));
            const std::vector<int16_t> pcm = RenderMusic(c.lines, rate);
            int cycles = 0;
            for (const Part& p : c.heard) cycles += p.cycles;
            ASSERT_EQ(pcm.size(), CycleStart(cycles, rate)) << "the song lasts " << cycles << " cycles";
            int at = 0;
            for (size_t k = 0; k < c.heard.size(); ++k) {
                const Part& p = c.heard[k];
                SCOPED_TRACE("part " + std::to_string(k));
                const size_t begin = CycleStart(at, rate), end = CycleStart(at + p.cycles, rate);
                at += p.cycles;
                switch (p.kind) {
                case Part::Rest: EXPECT_EQ(kovtest::CountNonZero(pcm, begin, end), 0u); break;
                case Part::Tone:
                    EXPECT_EQ(kovtest::CountNonZero(pcm, begin, end), end - begin) << "a tone never falls silent";
                    EXPECT_NEAR(kovtest::SquareFrequency(pcm, begin, end, rate), p.hz, p.hz * 0.004);
                    EXPECT_EQ(*std::max_element(pcm.begin() + begin, pcm.begin() + end), soundclips::kToneAmplitude);
                    break;
                case Part::Drum: {
                    // The clip plays once from its start, then the rest of the drum's time is silent.
                    const size_t len = DrumLength(p.drum, rate);
                    ASSERT_GT(len, 0u);
                    EXPECT_NE(pcm[begin], 0);
                    EXPECT_NEAR(static_cast<double>(kovtest::SoundEnd(pcm, begin, end) - begin),
                                static_cast<double>(len), 1.0);
                    EXPECT_EQ(*std::max_element(pcm.begin() + begin, pcm.begin() + end), soundclips::kDrumAmplitude);
                    break;
                }
                }
            }
        }
    }
}

// Each drum is its own clip: at the clip's own rate the rendered drum is the clip, sample for sample.
TEST(Notation, DrumsPlayTheirOwnClips) {
    const std::string drums = "012456789";
    for (char d : drums) {
        SCOPED_TRACE(std::string("drum ") + d);
        const int k = d - '0';
        const auto clip = wave::ReadImage(soundclips::Resource(k < 3 ? 102 + k : 101 + k));
        ASSERT_TRUE(clip);
        const std::vector<int16_t> pcm = RenderMusic({std::string(1, d)}, 44100);
        ASSERT_GE(pcm.size(), clip->samples.size());
        EXPECT_TRUE(std::equal(clip->samples.begin(), clip->samples.end(), pcm.begin()));
    }
}
