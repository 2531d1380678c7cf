#include "sound/soundclips.h"

#include <cmath>

#include "sound/wave.h"

namespace soundclips {
namespace {

// Square-wave synthesis that keeps its phase from one piece to the next, so that tones
// changing mid-clip join without a click of their own.
class SquareWriter {
public:
    explicit SquareWriter(int amplitude) : amplitude_(amplitude) {}

    // `count` samples whose frequency moves linearly from `from` to `to` Hz.
    void Sweep(double from, double to, int count) {
        for (int i = 0; i < count; ++i) {
            const double f = count > 1 ? from + (to - from) * i / (count - 1) : from;
            samples_.push_back(static_cast<int16_t>(phase_ < 0.5 ? amplitude_ : -amplitude_));
            phase_ += f / kClipRate;
            phase_ -= std::floor(phase_);
        }
    }
    void Tone(double hz, int count) { Sweep(hz, hz, count); }
    // One tone per millisecond, taken in turn from `hz`.
    template <size_t N>
    void ToneEveryMs(const std::array<double, N>& hz) {
        for (size_t k = 0; k < N; ++k) Tone(hz[k], MsEnd(k + 1) - MsEnd(k));
    }
    const std::vector<int16_t>& Samples() const { return samples_; }

    // Samples of the first `ms` milliseconds, so that millisecond steps do not drift.
    static int MsEnd(size_t ms) { return static_cast<int>(std::lround(ms * kClipRate / 1000.0)); }

private:
    int amplitude_;
    double phase_ = 0;
    std::vector<int16_t> samples_;
};

int Ms(double ms) { return static_cast<int>(std::lround(ms * kClipRate / 1000.0)); }

// Eighteen steps of a rattle, as fractions of a drum's frequency span: high and low in turn,
// never the same twice in a row, so that each millisecond is heard as a new tone.
constexpr std::array<double, 18> kRattle = {1.0,  0.0,  0.8,  0.25, 0.95, 0.1,  0.6,  0.35, 0.85,
                                            0.05, 0.7,  0.3,  0.9,  0.15, 0.5,  0.4,  0.75, 0.2};

std::array<double, 18> Rattle(double lo, double hi, size_t shift) {
    std::array<double, 18> hz{};
    for (size_t k = 0; k < hz.size(); ++k) hz[k] = lo + (hi - lo) * kRattle[(k + shift) % kRattle.size()];
    return hz;
}

std::vector<int16_t> Drum(int ResNum) {
    SquareWriter w(kDrumAmplitude);
    switch (ResNum) {
    case 102: w.Tone(3700, 42); break;                     // a click of about 1 ms
    case 103: w.Sweep(1100, 2300, Ms(18)); break;          // rising
    case 104: w.ToneEveryMs(Rattle(1600, 8000, 0)); break;  // high rattle
    case 105: w.ToneEveryMs(Rattle(500, 4400, 5)); break;
    case 106: w.ToneEveryMs(Rattle(800, 2000, 9)); break;
    case 107: w.ToneEveryMs(Rattle(900, 2200, 13)); break;
    case 108:  // a first millisecond near 1.2 kHz, then falling
        w.Tone(1200, Ms(1));
        w.Sweep(690, 550, Ms(17.5) - Ms(1));
        break;
    case 109: w.ToneEveryMs(Rattle(800, 1600, 3)); break;
    case 110:  // falling, resting at the bottom for about a period, then rising back and holding
        w.Sweep(560, 225, Ms(6));
        w.Tone(225, Ms(4.5));
        w.Sweep(225, 560, Ms(6));
        w.Tone(560, Ms(18.5) - 2 * Ms(6) - Ms(4.5));
        break;
    default: break;
    }
    return w.Samples();
}

}  // namespace

std::vector<uint8_t> Resource(int ResNum) {
    if (ResNum == 111) {
        std::vector<int16_t> period(kToneSamples, kToneAmplitude);
        for (int i = kToneSamples / 2; i < kToneSamples; ++i) period[i] = -kToneAmplitude;
        return wave::MakeImage(period, kClipRate);
    }
    if (ResNum < 102 || ResNum > 110) return {};
    return wave::MakeImage(Drum(ResNum), kClipRate);
}

}  // namespace soundclips
