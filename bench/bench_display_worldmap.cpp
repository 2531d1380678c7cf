// Speed of the world map: link graph, layout and every thumbnail of the largest real world, as
// the map window and kovtool map build them.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <string>

#include "display/modFont.h"
#include "display/worldmap.h"
#include "world/maplayout.h"
#include "world/zztworld.h"

namespace {

// The world file with the most board cells in the folder of real worlds.
bool LoadLargest(clsZZTWorld& world, std::string& name) {
    std::error_code ec;
    long best = -1;
    for (const auto& e : std::filesystem::directory_iterator(KOV_WORLDS_DIR, ec)) {
        clsZZTWorld w;
        std::string error, warning;
        if (!w.LoadWorld(e.path().string(), error, warning)) continue;
        const long cells = static_cast<long>(w.BoardCount() + 1) * w.Width() * w.Height();
        if (cells > best) {
            best = cells;
            world = w;
            name = e.path().filename().string();
        }
    }
    return best >= 0;
}

void BM_WorldMap_LargestRealWorld(benchmark::State& state) {
    clsZZTWorld world;
    std::string name;
    if (!LoadLargest(world, name)) {
        state.SkipWithError("real worlds absent");
        return;
    }
    modFont::LoadBuiltInFont(101, 8, 16);
    modFont::LoadDefaultPalette();
    for (auto _ : state) {
        const clsLinkGraph graph(world);
        const clsWorldMap map(world, LayOutMap(graph));
        benchmark::DoNotOptimize(map.Bounds());
    }
    state.SetLabel(name + ", " + std::to_string(world.BoardCount() + 1) + " boards; budget 100 ms");
    modFont::FreeDisplay();
}
BENCHMARK(BM_WorldMap_LargestRealWorld)->Unit(benchmark::kMillisecond);

// A full world of 256 boards in a chain of exits.
void BM_WorldMap_FullWorld(benchmark::State& state) {
    clsZZTWorld world;
    while (world.CreateNewBoard() >= 0) {
    }
    for (int b = 1; b <= world.BoardCount(); ++b) {
        uint8_t s, d, r, n, so, w, e;
        int16_t t;
        world.GetBoardInfo(b, s, d, r, n, so, w, e, t);
        world.SetBoardInfo(b, s, d, r, n, so, static_cast<uint8_t>(b - 1), static_cast<uint8_t>(b < 255 ? b + 1 : 0), t);
    }
    modFont::LoadBuiltInFont(101, 8, 16);
    modFont::LoadDefaultPalette();
    for (auto _ : state) {
        const clsWorldMap map(world, LayOutMap(clsLinkGraph(world)));
        benchmark::DoNotOptimize(map.Bounds());
    }
    modFont::FreeDisplay();
}
BENCHMARK(BM_WorldMap_FullWorld)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Titles are measured with a font, which needs a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
