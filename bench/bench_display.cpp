// Speed of the board view: full redraws, the main-timer tick and the 2x present.
#include <benchmark/benchmark.h>

#include <QImage>

#include <filesystem>
#include <string>

#include "display/boardview.h"
#include "display/modFont.h"
#include "world/zztworld.h"

namespace {

// Font, palette and frames over a target sized for the scale.
struct Display {
    // CreateBackBuffers gets the address of this member, so a Display has to stay where it was
    // built and outlive the drawing done through it.
    QImage target;
    explicit Display(float scale = 1.0f) {
        modFont::LoadBuiltInFont(101, 8, 16);
        modFont::LoadDefaultPalette();
        // 60 columns of 8 pixels and 25 rows of 16 give 480 x 400; a scale of 2 makes the image
        // 960 x 800.
        target = QImage(modFont::RoundEven(480.0 * scale), modFont::RoundEven(400.0 * scale), QImage::Format_RGB32);
        modFont::CreateBackBuffers(&target, 60, 25);
    }
    // The body runs before the members are destroyed, so the display is freed while target still
    // exists.
    ~Display() { modFont::FreeDisplay(); }
};

// Busiest board of a real world: most non-empty tiles plus stats.
bool LoadBusyBoard(clsZZTWorld& world, int& board, std::string& why) {
    const auto path = std::filesystem::path(KOV_WORLDS_DIR) / "TOWN.ZZT";
    std::string error, warning;
    // The callback answers yes to every question the loader asks, so the load never waits for a
    // user.
    if (!world.LoadWorld(path.string(), error, warning, [](clsZZTWorld::LoadQuestion, const std::string&) { return true; })) {
        why = path.string() + ": " + error;
        return false;
    }
    // Starting below zero lets a board that scores 0 still be chosen.
    int best = -1;
    // BoardCount is the highest board index, hence the inclusive bound.
    for (int b = 0; b <= world.BoardCount(); ++b) {
        // One stat weighs as much as ten non-empty tiles: 20 stats and 700 tiles score 900, ahead
        // of 850 tiles without stats.
        int busy = world.StatCount(b) * 10;
        for (int x = 0; x < world.Width(); ++x)
            for (int y = 0; y < world.Height(); ++y) busy += world.BoardID(b, x, y) != 0;
        // The strict comparison keeps the lowest-numbered board on a tie.
        if (busy > best) best = busy, board = b;
    }
    return true;
}

void BM_DrawAllTiles_RealBoard(benchmark::State& state) {
    clsZZTWorld world;
    int board = 0;
    std::string why;
    if (!LoadBusyBoard(world, board, why)) {
        state.SkipWithError(("real world absent: " + why).c_str());
        return;
    }
    Display display;
    clsBoardView view(world);
    view.Board = board;
    for (auto _ : state) {
        view.DrawAllTiles();
        // Forces the drawn pixels to count as written, so the compiler can't drop the work being
        // timed.
        benchmark::ClobberMemory();
    }
    state.SetLabel("TOWN.ZZT board " + std::to_string(board));
}
BENCHMARK(BM_DrawAllTiles_RealBoard)->Unit(benchmark::kMicrosecond);

// A Super ZZT board full of walls, lines, webs and animated stats, scrolled to its middle.
void FillSuperBoard(clsZZTWorld& world) {
    world.NewWorld(true);
    const int kinds[] = {21, 22, 31, 90, 19, 47, 9, 15, 16, 30, 36};
    int stats = 0;
    for (int x = 0; x < 96; ++x)
        for (int y = 0; y < 80; ++y) {
            // 7 and 3 share no factor with 11, so any 11 neighbouring cells in a row or column
            // hold all 11 kinds: (0,0) gives 21, (0,1) index 3, which is 90, and (1,0) index 7,
            // which is 15.
            const int e = kinds[(x * 7 + y * 3) % 11];
            world.SetBoardID(0, x, y, e);
            // The sum reaches 490 at (95,79); the mask brings it back into a byte, 234.
            world.SetBoardCol(0, x, y, (x + y * 5) & 0xFF);
            // Once 149 stats are made, later cells of these kinds get only their tile.
            if ((e == 15 || e == 16 || e == 30 || e == 36) && stats < 149) {
                const int n = world.CreateStat(0, x, y);
                world.SetObjectInfo1(0, n, 0, -1, 3, 2, 0, 0);
                ++stats;
            }
        }
}

void BM_DrawAllTiles_SuperBoard(benchmark::State& state) {
    clsZZTWorld world;
    FillSuperBoard(world);
    Display display;
    clsBoardView view(world);
    view.BoardWidth = 96;
    view.BoardHeight = 80;
    // Half of what a 60 x 25 view leaves over: (96 - 60) / 2 = 18 and (80 - 25) / 2 = 27, rounded
    // down.
    view.HScroll = 18;
    view.VScroll = 27;
    for (auto _ : state) {
        view.DrawAllTiles();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawAllTiles_SuperBoard)->Unit(benchmark::kMicrosecond);

void BM_Tick_150Stats(benchmark::State& state) {
    clsZZTWorld world;
    world.NewWorld(false);
    for (int i = 1; i <= 150; ++i) {
        // The division comes first, so rows are 1, 4 and 7 and no two stats share a cell: i = 59
        // lands on (59,1), i = 60 on (0,4).
        const int x = i % 60, y = i / 60 * 3 + 1;
        const int e = (i % 3 == 0) ? 15 : (i % 3 == 1 ? 36 : 30);
        world.SetBoardID(0, x, y, e);
        world.SetBoardCol(0, x, y, 0x8E);
        const int n = world.CreateStat(0, x, y);
        world.SetObjectInfo1(0, n, 1, 0, 2, 1, 0, 0);
    }
    Display display;
    clsBoardView view(world);
    // The first full draw happens before the loop, so only ticks are timed.
    view.DrawAllTiles();
    view.DrawMethod();
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.Tick());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(world.StatCount(0) + 1) + " stats");
}
BENCHMARK(BM_Tick_150Stats)->Unit(benchmark::kMicrosecond);

void BM_PresentBackBufferScaled_2x(benchmark::State& state) {
    clsZZTWorld world;
    FillSuperBoard(world);
    // This scale has to match the one given to PresentBackBufferScaled below, since it sizes the
    // target.
    Display display(2.0f);
    clsBoardView view(world);
    view.BoardWidth = 96;
    view.BoardHeight = 80;
    view.DrawAllTiles();
    for (auto _ : state) {
        modFont::PresentBackBufferScaled(2.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PresentBackBufferScaled_2x)->Unit(benchmark::kMicrosecond);

void BM_PresentBackBuffer_1x(benchmark::State& state) {
    clsZZTWorld world;
    FillSuperBoard(world);
    Display display;
    clsBoardView view(world);
    // Drawn once; each pass then presents the same unchanged frame.
    view.DrawAllTiles();
    for (auto _ : state) {
        modFont::PresentBackBuffer();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PresentBackBuffer_1x)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
