// Speed of World Check: the whole of the largest real world, and the recheck after a one-cell
// edit, which checks that board again and rebuilds only the world-wide rules.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "world/check.h"
#include "world/zztworld.h"

namespace fs = std::filesystem;

namespace {

// The largest real world, loaded; false when the folder is absent.
bool LoadLargest(clsZZTWorld& world, std::string& retName) {
    std::error_code ec;
    fs::path best;
    uintmax_t bestSize = 0;
    for (const auto& e : fs::directory_iterator(KOV_WORLDS_DIR, ec)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if ((ext == ".zzt" || ext == ".szt" || ext == ".sav") && e.file_size(ec) > bestSize) {
            bestSize = e.file_size(ec);
            best = e.path();
        }
    }
    std::string error, warning;
    if (best.empty() || !world.LoadWorld(best.string(), error, warning)) return false;
    retName = best.filename().string();
    return true;
}

// The board with the most code: the one whose recheck costs most.
int BusiestBoard(const clsZZTWorld& world) {
    int best = 0;
    size_t most = 0;
    for (int b = 0; b <= world.BoardCount(); ++b) {
        if (world.BoardRecordSize(b) > most) {
            most = world.BoardRecordSize(b);
            best = b;
        }
    }
    return best;
}

void BM_CheckLargestRealWorld(benchmark::State& state) {
    clsZZTWorld world;
    std::string name;
    if (!LoadLargest(world, name)) {
        state.SkipWithError("no real worlds folder");
        return;
    }
    state.SetLabel(name);
    for (auto _ : state) {
        worldcheck::Checker checker;
        checker.CheckAll(world);
        benchmark::DoNotOptimize(checker.Findings().data());
    }
}
BENCHMARK(BM_CheckLargestRealWorld)->Unit(benchmark::kMillisecond);

void BM_RecheckAfterOneCellEdit(benchmark::State& state) {
    clsZZTWorld world;
    std::string name;
    if (!LoadLargest(world, name)) {
        state.SkipWithError("no real worlds folder");
        return;
    }
    const int b = BusiestBoard(world);
    state.SetLabel(name + ", board " + std::to_string(b));
    worldcheck::Checker checker;
    checker.CheckAll(world);
    int id = 21;
    for (auto _ : state) {
        id = id == 21 ? 22 : 21;  // a wall painted, then another
        world.SetBoardID(b, 0, 0, id);
        checker.CheckBoard(world, b);
        benchmark::DoNotOptimize(checker.Findings().data());
    }
}
BENCHMARK(BM_RecheckAfterOneCellEdit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
