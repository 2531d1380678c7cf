// The music notation as a player of the game hears it: songs rendered to PCM and measured — the
// pitch of every note, how long each note, rest and drum lasts in timer ticks, and the tones each
// drum is made of — at several output rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pcm_analysis.h"
#include "sound/gametones.h"
#include "sound/musicrender.h"
#include "sound/squarevoice.h"

using kovtest::TickSample;

namespace {

std::string Describe(const std::vector<std::string>& lines, int rate) {
    std::string s = "rate " + std::to_string(rate) + ", lines";
    for (const auto& l : lines) s += " \"" + l + "\"";
    return s;
}

struct Heard {
    int hz;  // 0: silence
    int ticks;
};

struct PitchCase {
    std::vector<std::string> lines;  // one AddToBuffer each
    std::vector<Heard> heard;
};

// Frequencies as the game's sound routine has them: the whole part of 32 x 2^octave x 2^(n/12).
const std::vector<PitchCase>& PitchCases() {
    static const std::vector<PitchCase> cases = {
        // octave 3, where every line starts, with every sharp and flat
        {{"C"}, {{256, 1}}},
        {{"A"}, {{430, 1}}},
        {{"CDEFGAB"}, {{256, 1}, {287, 1}, {322, 1}, {341, 1}, {383, 1}, {430, 1}, {483, 1}}},
        {{"C#D#F#G#A#"}, {{271, 1}, {304, 1}, {362, 1}, {406, 1}, {456, 1}}},
        {{"D!E!G!A!B!"}, {{271, 1}, {304, 1}, {362, 1}, {406, 1}, {456, 1}}},
        {{"E#F!"}, {{341, 1}, {322, 1}}},
        {{"cdefgab"}, {{256, 1}, {287, 1}, {322, 1}, {341, 1}, {383, 1}, {430, 1}, {483, 1}}},
        // the six octaves, 1 to 6, and no further
        {{"--C"}, {{64, 1}}},
        {{"--B"}, {{120, 1}}},
        {{"--C#"}, {{67, 1}}},
        {{"-C-C-C-C"}, {{128, 1}, {64, 1}, {64, 1}, {64, 1}}},
        {{"-A#"}, {{228, 1}}},
        {{"+G!"}, {{724, 1}}},
        {{"++F"}, {{1366, 1}}},
        {{"+++C"}, {{2048, 1}}},
        {{"+++B"}, {{3866, 1}}},
        {{"+++A#"}, {{3649, 1}}},
        {{"++++C"}, {{2048, 1}}},
        {{"+C+C+C+C-C"}, {{512, 1}, {1024, 1}, {2048, 1}, {2048, 1}, {1024, 1}}},
        // the CITY line that climbs past where a two-up octave stops
        {{"edc+edc+edc+edc-cde-cde-cde-sc"},
         {{322, 1},  {287, 1},  {256, 1},  {645, 1},  {574, 1},  {512, 1},  {1290, 1}, {1149, 1},
          {1024, 1}, {2580, 1}, {2298, 1}, {2048, 1}, {1024, 1}, {1149, 1}, {1290, 1}, {512, 1},
          {574, 1},  {645, 1},  {256, 1},  {287, 1},  {322, 1},  {128, 2}}},
        // a flattened C and a sharpened B fall outside the octave: silent for their length
        {{"C!"}, {{0, 1}}},
        {{"CB#D"}, {{256, 1}, {0, 1}, {287, 1}}},
        {{"+++B#"}, {{0, 1}}},
        // a leading # or ! and characters outside the notation are skipped
        {{"#C"}, {{256, 1}}},
        {{"!D"}, {{287, 1}}},
        {{"C Z;D"}, {{256, 1}, {287, 1}}},
        // every line starts again in octave 3 with length T
        {{"+C", "+C"}, {{512, 1}, {512, 1}}},
        {{"I+C", "C"}, {{512, 4}, {256, 1}}},
        {{"---", "C"}, {{256, 1}}},
    };
    return cases;
}

}  // namespace

// Every note sounds at its frequency to within 0.5 %, from one tick boundary to the next.
TEST(Notation, NotesSoundAtTheGamesPitches) {
    for (const int rate : {44100, 48000}) {
        for (const PitchCase& c : PitchCases()) {
            SCOPED_TRACE(Describe(c.lines, rate));
            const std::vector<int16_t> pcm = RenderMusic(c.lines, rate);
            int ticks = 0;
            for (const Heard& h : c.heard) ticks += h.ticks;
            ASSERT_EQ(pcm.size(), TickSample(ticks, rate)) << "the song lasts " << ticks << " ticks";
            int at = 0;
            for (size_t k = 0; k < c.heard.size(); ++k) {
                const Heard& h = c.heard[k];
                SCOPED_TRACE("sound " + std::to_string(k));
                const size_t begin = TickSample(at, rate), end = TickSample(at + h.ticks, rate);
                at += h.ticks;
                if (h.hz == 0) {
                    EXPECT_EQ(kovtest::CountNonZero(pcm, begin, end), 0u);
                    continue;
                }
                EXPECT_EQ(kovtest::CountNonZero(pcm, begin, end), end - begin) << "a tone never falls silent";
                EXPECT_NEAR(kovtest::SquareFrequency(pcm, begin, end, rate), h.hz, h.hz * 0.005);
                EXPECT_EQ(pcm[begin], SquareVoice::kAmplitude) << "each note starts its wave afresh";
            }
        }
    }
}

TEST(Notation, LengthsAreTimerTicksWithDotsAndTripletsTruncated) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<Heard> runs;  // stretches of sound (hz 1) and silence (hz 0) in ticks
    };
    const Case cases[] = {
        // T, S, I, Q, H, W; a song starts with T
        {{"C"}, {{1, 1}}},
        {{"TC"}, {{1, 1}}},
        {{"SC"}, {{1, 2}}},
        {{"IC"}, {{1, 4}}},
        {{"QC"}, {{1, 8}}},
        {{"HC"}, {{1, 16}}},
        {{"WC"}, {{1, 32}}},
        {{"QCXIDXXE"}, {{1, 8}, {0, 8}, {1, 4}, {0, 8}, {1, 4}}},
        // a dot makes the length 3/2 of itself, dropping the remainder, until the next length letter
        {{"Q.C"}, {{1, 12}}},
        {{"Q..C"}, {{1, 18}}},
        {{"W.C"}, {{1, 48}}},
        {{"I..C"}, {{1, 9}}},   // 4, 6, 9
        {{"S..C"}, {{1, 4}}},   // 2, 3, 4
        {{"T.C"}, {{1, 1}}},    // 1 x 3 / 2 = 1
        {{"Q.CXD"}, {{1, 12}, {0, 12}, {1, 12}}},
        {{"Q.IC"}, {{1, 4}}},
        // 3 divides the length by three, dropping the remainder, until the next length letter
        {{"I3CXDXQE"}, {{1, 1}, {0, 1}, {1, 1}, {0, 1}, {1, 8}}},
        {{"Q3CXDXEXIF"}, {{1, 2}, {0, 2}, {1, 2}, {0, 2}, {1, 2}, {0, 2}, {1, 4}}},
        {{"H3C"}, {{1, 5}}},
        {{"W3CX"}, {{1, 10}, {0, 10}}},
        {{"Q3.C"}, {{1, 3}}},  // 8 / 3 = 2, then 3
        {{"Q.3C"}, {{1, 4}}},  // 12 / 3
        // a length of 0 ticks is held for 256
        {{"T3C"}, {{1, 256}}},
        {{"S3X"}, {{0, 256}}},
        {{"Q33C"}, {{1, 256}}},
        // rests
        {{"X"}, {{0, 1}}},
        {{"XC"}, {{0, 1}, {1, 1}}},
        {{"QCXXD"}, {{1, 8}, {0, 16}, {1, 8}}},
        {{"C!QC"}, {{0, 1}, {1, 8}}},
        // the length starts again at T on every line
        {{"QC", "XC"}, {{1, 8}, {0, 1}, {1, 1}}},
        {{"Q.", "CX"}, {{1, 1}, {0, 1}}},
        {{"I3", "CX"}, {{1, 1}, {0, 1}}},
    };
    for (const int rate : {44100, 48000, 22050}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(Describe(c.lines, rate));
            const std::vector<int16_t> pcm = RenderMusic(c.lines, rate);
            const std::vector<kovtest::Run> runs = kovtest::Runs(pcm);
            ASSERT_EQ(runs.size(), c.runs.size());
            int at = 0;
            for (size_t k = 0; k < runs.size(); ++k) {
                SCOPED_TRACE("run " + std::to_string(k));
                EXPECT_EQ(runs[k].sound, c.runs[k].hz != 0);
                const double expected = (c.runs[k].ticks * musictime::kTick) * static_cast<double>(rate) /
                                        musictime::kPerSecond;
                EXPECT_NEAR(static_cast<double>(runs[k].end - runs[k].begin), expected, 1.0);
                at += c.runs[k].ticks;
                EXPECT_NEAR(static_cast<double>(runs[k].end), at * musictime::kTick * static_cast<double>(rate) /
                                                                  musictime::kPerSecond, 1.0)
                    << "no rounding adds up";
            }
        }
    }
}

namespace {

// The drums' tones as the game's routine makes them, where they do not come from chance.
std::vector<int> FixedDrum(int k) {
    std::vector<int> hz;
    switch (k) {
    case 0: hz = {3200}; break;
    case 1:
        for (int i = 1; i <= 14; ++i) hz.push_back(1000 + 100 * i);
        break;
    case 2:
        for (int i = 1; i <= 16; ++i) hz.push_back((i % 2) * 1600 + 1600 + (i % 4) * 1600);
        break;
    case 6:
        for (int i = 1; i <= 14; ++i) hz.push_back((i % 2) * 880 + 880 + (i % 3) * 440);
        break;
    case 7:
        for (int i = 1; i <= 14; ++i) hz.push_back(700 - 12 * i);
        break;
    default: break;
    }
    return hz;
}

// The random drums: how many tones, and the span each one's tone is drawn from.
void ExpectRandomDrum(int k, const std::vector<int>& hz) {
    const size_t count = k == 5 ? 16 : 14;
    ASSERT_EQ(hz.size(), count);
    for (size_t j = 0; j < hz.size(); ++j) {
        const int i = static_cast<int>(j) + 1;
        int lo = 0, hi = 0;
        switch (k) {
        case 4: lo = 500, hi = 5499; break;
        case 5: j % 2 == 0 ? (lo = hi = 1600) : (lo = 800, hi = 2399); break;
        case 8: lo = 20 * i + 1200 - (40 * i - 1), hi = 20 * i + 1200; break;
        case 9: lo = 220, hi = 659; break;
        default: break;
        }
        EXPECT_GE(hz[j], lo) << "tone " << j;
        EXPECT_LE(hz[j], hi) << "tone " << j;
    }
    std::vector<int> drawn;
    for (size_t j = k == 5 ? 1 : 0; j < hz.size(); j += k == 5 ? 2 : 1) drawn.push_back(hz[j]);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_GT(std::unique(drawn.begin(), drawn.end()) - drawn.begin(), 4) << "the tones are drawn, not fixed";
}

}  // namespace

// Each drum, rendered at a rate fine enough to time its edges: one tone every millisecond, each
// starting its wave afresh at the measured frequency, then silence for the rest of its length.
TEST(Notation, DrumsAreTheirTonesOneMillisecondEach) {
    constexpr int kRate = 1000000;
    for (const int k : {0, 1, 2, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE("drum " + std::to_string(k));
        const std::vector<int>& tones = gametones::DrumTones(k);
        const std::vector<int> fixed = FixedDrum(k);
        if (!fixed.empty()) EXPECT_EQ(tones, fixed);
        else ExpectRandomDrum(k, tones);

        const std::vector<int16_t> pcm = RenderMusic({std::string(1, static_cast<char>('0' + k))}, kRate);
        ASSERT_EQ(pcm.size(), TickSample(1, kRate));
        for (size_t j = 0; j < tones.size(); ++j) {
            SCOPED_TRACE("tone " + std::to_string(j) + " of " + std::to_string(tones[j]) + " Hz");
            const size_t begin = kovtest::MsSample(static_cast<int64_t>(j), kRate);
            const size_t end = kovtest::MsSample(static_cast<int64_t>(j) + 1, kRate);
            ASSERT_EQ(kovtest::CountNonZero(pcm, begin, end), end - begin);
            EXPECT_EQ(pcm[begin], SquareVoice::kAmplitude) << "a new tone every millisecond";
            // The sign changes of a wave that began high at `begin` lie at whole half periods.
            size_t changes = 0, last = begin;
            for (size_t i = begin + 1; i < end; ++i)
                if ((pcm[i] > 0) != (pcm[i - 1] > 0)) ++changes, last = i;
            if (tones[j] <= 500) {
                EXPECT_EQ(changes, 0u) << "half a period lasts the millisecond";
                continue;
            }
            ASSERT_GT(changes, 0u);
            const double hz = static_cast<double>(changes) * kRate / (2.0 * static_cast<double>(last - begin));
            EXPECT_NEAR(hz, tones[j], tones[j] * 0.01);
        }
        const size_t after = kovtest::MsSample(static_cast<int64_t>(tones.size()), kRate);
        EXPECT_EQ(kovtest::CountNonZero(pcm, after, pcm.size()), 0u) << "silent for the rest of the length";
    }
    EXPECT_TRUE(gametones::DrumTones(3).empty()) << "3 is the triplet sign";
}

TEST(Notation, DrumsTakeTheCurrentLength) {
    const int rate = 44100;
    const std::vector<int16_t> pcm = RenderMusic({"Q1C3X"}, rate);
    ASSERT_EQ(pcm.size(), TickSample(8 + 8 + 2, rate));
    const std::vector<kovtest::Run> runs = kovtest::Runs(pcm);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_NEAR(static_cast<double>(runs[0].end), kovtest::MsSample(14, rate), 1.0);
    EXPECT_EQ(runs[2].begin, TickSample(8, rate));
    EXPECT_EQ(runs[2].end, TickSample(16, rate));
    EXPECT_EQ(runs[3].sound, false);
}

TEST(Notation, NothingToHearRendersNothing) {
    for (const std::vector<std::string>& lines : std::vector<std::vector<std::string>>{{""}, {"++"}, {"I3"}, {"3"}, {}}) {
        SCOPED_TRACE(Describe(lines, 44100));
        EXPECT_TRUE(RenderMusic(lines, 44100).empty());
    }
}
