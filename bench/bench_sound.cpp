// Rendering music to PCM: a song of 1000 notes, rests and drums at 44.1 kHz, and how its
// playing time compares with the time it takes to render.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sound/musicrender.h"

namespace {

// Lines of #PLAY text with 1000 sounds in all: notes in every octave with sharps and flats,
// dotted and triplet durations, rests and drums, about as a world's songs mix them.
std::vector<std::string> Song() {
    const char* const bars[] = {"ICDEFGAB+C", "Q.C#D!E-F3GAB", "SX0X1+A#B!", "T3CEG-G2", "H.C+C-C", "S9876543210"};
    std::vector<std::string> lines;
    int sounds = 0;
    for (size_t i = 0; sounds < 1000; ++i) {
        std::string line = bars[i % 6];
        int count = 0;
        for (char c : line)
            count += (c >= 'A' && c <= 'G') || c == 'X' || (c >= '0' && c <= '9' && c != '3');
        if (sounds + count > 1000) line = "C", count = 1;
        lines.push_back(line);
        sounds += count;
    }
    return lines;
}

void BM_RenderThousandNoteSong(benchmark::State& state) {
    const std::vector<std::string> song = Song();
    size_t samples = 0;
    for (auto _ : state) {
        const std::vector<int16_t> pcm = RenderMusic(song, 44100);
        samples = pcm.size();
        benchmark::DoNotOptimize(pcm.data());
    }
    // Seconds of music per iteration; the rate counter shows seconds of music rendered per second.
    const double seconds = static_cast<double>(samples) / 44100.0;
    state.counters["song_s"] = seconds;
    state.counters["music_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RenderThousandNoteSong)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
