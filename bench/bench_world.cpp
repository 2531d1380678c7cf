// Speed of reading and writing world files: the largest real world and a synthetic full world.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "world/zztworld.h"

namespace fs = std::filesystem;

namespace {

// Times how fast clsZZTWorld turns the bytes of a world file into a world and back. The input is
// read from disk or generated before the timed loops, so neither cost is measured. One benchmark
// loads and saves the largest file of KOV_WORLDS_DIR in each iteration; the two synthetic ones
// time loading and saving apart, with argument 0 or 1 choosing the plain or the super format.
// Report turns the byte and board counts into rates.
std::vector<uint8_t> LargestRealWorld(std::string& name) {
    std::error_code ec;
    fs::path best;
    uintmax_t bestSize = 0;
    // Passing ec makes a folder that cannot be opened an empty range instead of an exception, so
    // best stays empty and the benchmark is skipped.
    for (const auto& e : fs::directory_iterator(KOV_WORLDS_DIR, ec)) {
        std::string ext = e.path().extension().string();
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext != ".zzt" && ext != ".szt" && ext != ".sav") continue;
        if (e.file_size(ec) > bestSize) {
            bestSize = e.file_size(ec);
            best = e.path();
        }
    }
    if (best.empty()) return {};
    name = best.filename().string();
    std::ifstream in(best, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// 256 boards of mixed tiles, each with 40 stats, a third of them carrying code.
std::vector<uint8_t> SyntheticWorld(bool super) {
    clsZZTWorld w;
    w.NewWorld(super);
    while (w.CreateNewBoard() >= 0) {
    }
    uint32_t seed = 1;
    // The fixed seed gives the same world on every run. The high bits are used because the low
    // ones of such a generator repeat quickly: the first result is 1103527590 >> 16 = 16838, and
    // 16838 % 4 is 2, so the first cell is left as created.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int b = 0; b <= 255; ++b) {
        for (int y = 0; y < w.Height(); ++y)
            for (int x = 0; x < w.Width(); ++x) {
                if (next() % 4) continue;  // runs of empty between the variety
                w.SetBoardID(b, x, y, static_cast<int>(next() % 30));
                w.SetBoardCol(b, x, y, static_cast<int>(next() % 256));
            }
        for (int s = 0; s < 40; ++s) {
            const int n = w.CreateStat(b, s + 1, 1);
            // s % 3 == 0 holds for 0, 3, ... 39, so up to 14 of the 40 stats get code.
            if (n > 0 && s % 3 == 0) w.SetObjectOOP(b, n, "@thing\r\n:loop\r\n/n/e/s/w\r\n#loop\r\n");
        }
    }
    std::vector<uint8_t> out;
    std::string error;
    w.EncodeWorld(out, error);
    return out;
}

void Report(benchmark::State& state, int boards, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    // The rate is boards times iterations over the time, and kInvert makes it time per board: 256
    // boards, 10 iterations and 0.5 s give 5120 boards/s, shown as about 195 us.
    state.counters["per_board"] =
        benchmark::Counter(boards, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LargestRealWorldLoadAndSave(benchmark::State& state) {
    std::string name;
    const auto bytes = LargestRealWorld(name);
    if (bytes.empty()) {
        state.SkipWithError("no real worlds in " KOV_WORLDS_DIR);
        return;
    }
    state.SetLabel(name);
    int boards = 0;
    for (auto _ : state) {
        clsZZTWorld w;
        std::string error, warning;
        if (!w.LoadWorldFromBytes(bytes, error, warning)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::vector<uint8_t> out;
        w.EncodeWorld(out, error);
        benchmark::DoNotOptimize(out.data());
        // BoardCount() is the highest board number, counted from 0, hence the + 1.
        boards = w.BoardCount() + 1;
    }
    Report(state, boards, bytes.size());
}
BENCHMARK(BM_LargestRealWorldLoadAndSave)->Unit(benchmark::kMillisecond);

void BM_SyntheticWorldLoad(benchmark::State& state) {
    const auto bytes = SyntheticWorld(state.range(0) != 0);
    for (auto _ : state) {
        clsZZTWorld w;
        std::string error, warning;
        benchmark::DoNotOptimize(w.LoadWorldFromBytes(bytes, error, warning));
    }
    Report(state, 256, bytes.size());
}
BENCHMARK(BM_SyntheticWorldLoad)->ArgName("super")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SyntheticWorldSave(benchmark::State& state) {
    const auto bytes = SyntheticWorld(state.range(0) != 0);
    clsZZTWorld w;
    std::string error, warning;
    // Loaded once, before the loop, so that only EncodeWorld and the growth of its output are
    // timed.
    w.LoadWorldFromBytes(bytes, error, warning);
    for (auto _ : state) {
        std::vector<uint8_t> out;
        w.EncodeWorld(out, error);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, 256, bytes.size());
}
BENCHMARK(BM_SyntheticWorldSave)->ArgName("super")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
