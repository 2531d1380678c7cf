// The built-in clips as WAVE images: the header every clip carries, the tone clip's one period,
// and each drum's length, loudness and frequencies, millisecond by millisecond.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "pcm_analysis.h"
#include "sound/soundclips.h"
#include "sound/wave.h"

namespace {

// Reads four bytes, lowest first, without a bounds check, so at + 3 must lie inside v. The top
// byte is made unsigned before the shift, because a value of 0x80 or more shifted by 24 does not
// fit a signed int.
uint32_t Le32(const std::vector<uint8_t>& v, size_t at) {
    return v[at] | (v[at + 1] << 8) | (v[at + 2] << 16) | (static_cast<uint32_t>(v[at + 3]) << 24);
}

// Lengths in samples between consecutive rising edges of a square wave.
std::vector<size_t> Periods(const std::vector<int16_t>& s) {
    // The first edge only sets the starting point, so n edges give n - 1 periods and a wave with
    // fewer than two gives none. A clip that begins high has no edge at sample 0, so its opening
    // stretch is not counted.
    std::vector<size_t> periods;
    size_t last = 0;
    bool seen = false;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] > 0) {
            if (seen) periods.push_back(i - last);
            last = i;
            seen = true;
        }
    }
    return periods;
}

}  // namespace

TEST(Clips, EveryResourceIsACanonicalMono16BitWave) {
    for (int res = 102; res <= 111; ++res) {
        SCOPED_TRACE(res);
        const std::vector<uint8_t> image = soundclips::Resource(res);
        // Must stop the test on failure, since the checks below read fixed offsets in the header.
        ASSERT_GT(image.size(), wave::kHeaderSize);
        EXPECT_EQ(std::memcmp(image.data(), "RIFF", 4), 0);
        // The RIFF length leaves out the 8 bytes of its own tag and length field; the data length
        // at 40 leaves out the whole 44-byte header.
        EXPECT_EQ(Le32(image, 4), image.size() - 8);
        EXPECT_EQ(std::memcmp(image.data() + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(Le32(image, 16), 16u);
        EXPECT_EQ(image[20] | (image[21] << 8), 1);  // PCM
        EXPECT_EQ(image[22] | (image[23] << 8), 1);  // mono
        EXPECT_EQ(Le32(image, 24), 44100u);
        // Bytes per second: 44100 samples of 2 bytes each.
        EXPECT_EQ(Le32(image, 28), 88200u);
        EXPECT_EQ(image[34] | (image[35] << 8), 16);
        EXPECT_EQ(std::memcmp(image.data() + 36, "data", 4), 0);
        EXPECT_EQ(Le32(image, 40), image.size() - 44);
    }
    // Numbers just outside 102 to 111 give an empty image rather than an error.
    EXPECT_TRUE(soundclips::Resource(101).empty());
    EXPECT_TRUE(soundclips::Resource(112).empty());
}

TEST(Clips, ToneClipIsOnePeriodOfASquareWave) {
    const auto clip = wave::ReadImage(soundclips::Resource(111));
    ASSERT_TRUE(clip);
    // At 44100 samples per second a period of 202 samples is about 218.3 Hz, with 101 samples high
    // and 101 low.
    ASSERT_EQ(clip->samples.size(), 202u);
    EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.begin() + 101, [](int16_t s) { return s == 3900; }));
    EXPECT_TRUE(std::all_of(clip->samples.begin() + 101, clip->samples.end(), [](int16_t s) { return s == -3900; }));
}

TEST(Clips, DrumsMatchTheirDescriptions) {
    struct Drum {
        int res;
        double ms;               // length
        double lowHz, highHz;    // every period's tone lies in this span
        double firstHz, lastHz;  // the first and last tone; 0 = not described
    };
    const Drum drums[] = {
        {103, 18, 1100, 2300, 1100, 2300},
        {104, 18, 1600, 8000, 0, 0},
        {105, 18, 500, 4400, 0, 0},
        {106, 18, 800, 2000, 0, 0},
        {107, 18, 900, 2200, 0, 0},
        {108, 17.5, 550, 1200, 1200, 550},
        {109, 18, 800, 1600, 0, 0},
        {110, 18.5, 225, 560, 560, 560},
    };
    for (const Drum& d : drums) {
        SCOPED_TRACE(d.res);
        const auto clip = wave::ReadImage(soundclips::Resource(d.res));
        ASSERT_TRUE(clip);
        const std::vector<int16_t>& s = clip->samples;
        // 18 ms is 793.8 samples, and the tolerance of 0.1 ms allows about 4 samples either way.
        EXPECT_NEAR(s.size() * 1000.0 / 44100, d.ms, 0.1);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](int16_t v) { return v == 5000 || v == -5000; }));
        // Periods in samples, rising edge to rising edge; a period is a whole number of samples
        // only to within one, which the bounds allow for.
        const std::vector<size_t> p = Periods(s);
        ASSERT_GE(p.size(), 3u);
        const size_t shortest = *std::min_element(p.begin(), p.end());
        const size_t longest = *std::max_element(p.begin(), p.end());
        // For a top tone of 2300 Hz the limit is 44100 / 2530, about 17.4, so the shortest period
        // may be 17 samples but not 16.
        EXPECT_GE(shortest + 1, 44100 / (d.highHz * 1.1));
        // For a lowest tone of 1100 Hz the limit is 44100 / 990, about 44.5, so the longest period
        // may be 45 samples.
        EXPECT_LE(longest - 1, 44100 / (d.lowHz * 0.9));
        EXPECT_GE(longest, shortest * 1.3) << "the drum's tone changes";
        if (d.firstHz > 0) {
            // The clip starts on a rising edge: its first half period is the first tone's.
            size_t half = 1;
            while (half < s.size() && s[half] > 0) ++half;
            // Twice the half period is the full one: 18 high samples give 44100 / 36 = 1225 Hz,
            // close enough to 1200.
            EXPECT_NEAR(44100.0 / (2 * half), d.firstHz, d.firstHz * 0.15);
            EXPECT_NEAR(44100.0 / static_cast<double>(p.back()), d.lastHz, d.lastHz * 0.15);
        }
    }
}

TEST(Clips, ClickIsAMillisecondNearThreePointSevenKilohertz) {
    const auto clip = wave::ReadImage(soundclips::Resource(102));
    ASSERT_TRUE(clip);
    // 42 samples last about 0.95 ms.
    EXPECT_EQ(clip->samples.size(), 42u);
    // The range of 3300 to 4100 Hz admits periods of 11, 12 or 13 samples.
    for (size_t period : Periods(clip->samples)) EXPECT_NEAR(44100.0 / static_cast<double>(period), 3700, 400);
}

TEST(Clips, DrumNineFallsToItsLowestInTheMiddle) {
    const auto clip = wave::ReadImage(soundclips::Resource(110));
    ASSERT_TRUE(clip);
    const std::vector<size_t> p = Periods(clip->samples);
    const auto longest = std::max_element(p.begin(), p.end());
    // 200 to 250 Hz, which means a longest period of 177 to 220 samples.
    EXPECT_NEAR(44100.0 / static_cast<double>(*longest), 225, 25);
    // The middle of the longest period, counted from the clip's start, which is a rising edge.
    size_t at = *longest / 2;
    // Adds the periods before the longest one to half of its own length. The sum counts from the
    // first rising edge that Periods found, not from sample 0.
    for (auto it = p.begin(); it != longest; ++it) at += *it;
    size_t firstEdge = 1;
    while (firstEdge < clip->samples.size() && !(clip->samples[firstEdge - 1] < 0 && clip->samples[firstEdge] > 0))
        ++firstEdge;
    // Shifts the position by the stretch before that first edge, so it can be compared with the
    // clip's full length.
    at += firstEdge;
    EXPECT_GT(at, clip->samples.size() / 4);
    EXPECT_LT(at, clip->samples.size() * 3 / 4);
}

TEST(WaveImages, ReadBackWhatWasMadeAndRefuseWhatIsNotMono16BitPcm) {
    // Holds zero, both signs and both ends of the 16-bit range, where a mistake in sign or byte
    // order would show.
    const std::vector<int16_t> samples = {0, 1, -1, 32767, -32768};
    std::vector<uint8_t> image = wave::MakeImage(samples, 8000);
    auto clip = wave::ReadImage(image);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples, samples);
    EXPECT_EQ(clip->rate, 8000u);

    // Changes the image in place and must keep two fields in step: the rate, and the bytes per
    // second, 2 * 12345 = 24690.
    wave::SetImageRate(image, 12345);
    EXPECT_EQ(Le32(image, 24), 12345u);
    EXPECT_EQ(Le32(image, 28), 24690u);
    EXPECT_EQ(wave::ReadImage(image)->rate, 12345u);

    struct Broken {
        const char* what;
        size_t at;
        uint8_t value;
    };
    // Each row spoils one byte of a good image. Offset 43 is the top byte of the data length at
    // 40, so 0x7f there claims about 2 GB.
    const Broken broken[] = {
        {"not RIFF", 0, 'X'}, {"not WAVE", 8, 'X'},    {"not PCM", 20, 3},   {"stereo", 22, 2},
        {"8-bit", 34, 8},     {"rate 0", 24, 0},       {"data chunk longer than the file", 43, 0x7f},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.what);
        std::vector<uint8_t> bad = wave::MakeImage(samples, 8000);
        bad[b.at] = b.value;
        // The rate fills bytes 24 to 27. Clearing only the first would turn 8000 (0x1F40) into
        // 7936 (0x1F00), still a valid rate.
        if (std::string(b.what) == "rate 0") bad[25] = bad[26] = bad[27] = 0;
        EXPECT_FALSE(wave::ReadImage(bad));
    }
    EXPECT_FALSE(wave::ReadImage({}));
    std::vector<uint8_t> cut = wave::MakeImage(samples, 8000);
    // Ends inside the 44-byte header, so the reader must check the size before it reads the
    // fields.
    cut.resize(30);
    EXPECT_FALSE(wave::ReadImage(cut));
}
