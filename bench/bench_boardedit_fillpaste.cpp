// Speed of the fill and paste commands' board work on the largest board (Super ZZT, 96 x 80):
// a flood fill of the whole empty board, and copying and pasting a whole board holding 150 stats.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/boardedit/copiedblock.h"
#include "editor/boardedit/fillregion.h"
#include "editor/boardedit/placement.h"
#include "world/zztboard.h"

namespace {

clsZZTBoard EmptySuperBoard() {
    clsZZTBoard b;
    b.ResetBoard(true);
    return b;
}

// Mixed tiles and 150 objects with code, a third of them bound to another.
clsZZTBoard BusySuperBoard() {
    clsZZTBoard b = EmptySuperBoard();
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 96; ++x)
            if ((x + y) % 3 == 0) {
                b.SetBoardID(x, y, 22);
                b.SetBoardCol(x, y, (x * 7 + y) & 0x7F);
            }
    for (int i = 0; i < 150; ++i) {
        const int x = (i * 13) % 96, y = (i * 29) % 80;
        b.SetBoardID(x, y, 36);
        b.SetBoardCol(x, y, 0x0F);
        const int n = b.CreateStat(x, y);
        if (i % 3 == 2) b.SetObjectInfo2(n, 0, 0, 0, 0, 0, 0, static_cast<int16_t>(-(n - 1)));
        else b.SetObjectOOP(n, "@thing" + std::to_string(i) + "\r\n:loop\r\n/n/e/s/w\r\n#loop\r\n");
    }
    return b;
}

// The flood from a corner, every cell reached placed through the placement rules: a plain
// wall, or an object with a stat as long as the board has free slots.
void FloodFill(benchmark::State& state, int element, bool withStats) {
    const clsZZTBoard empty = EmptySuperBoard();
    Brush brush;
    brush.Element = element;
    brush.WithStats = withStats;
    brush.Derive(true);
    for (auto _ : state) {
        state.PauseTiming();
        clsZZTBoard b = empty;
        state.ResumeTiming();
        const auto cells = boardedit::FloodRegion(b, 0, 0);
        const auto r = boardedit::ApplyCells(b, cells, [&](clsZZTBoard& board, int x, int y) {
            boardedit::PlaceTile(board, true, x, y, brush);
            return boardedit::FillStep::Placed;
        });
        benchmark::DoNotOptimize(r);
    }
    state.counters["cells"] = 96 * 80 - 1;
}
void BM_FloodFillEmptySuperBoard(benchmark::State& state) { FloodFill(state, 22, false); }
void BM_FloodFillEmptySuperBoardWithObjects(benchmark::State& state) { FloodFill(state, 36, true); }
BENCHMARK(BM_FloodFillEmptySuperBoardWithObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodFillEmptySuperBoard)->Unit(benchmark::kMillisecond);

// The region alone, without placing.
void BM_FloodRegionEmptySuperBoard(benchmark::State& state) {
    const clsZZTBoard b = EmptySuperBoard();
    for (auto _ : state) benchmark::DoNotOptimize(boardedit::FloodRegion(b, 0, 0));
}
BENCHMARK(BM_FloodRegionEmptySuperBoard)->Unit(benchmark::kMillisecond);

void BM_CopyFullSuperBoard150Stats(benchmark::State& state) {
    const clsZZTBoard src = BusySuperBoard();
    for (auto _ : state) benchmark::DoNotOptimize(boardedit::CopyBlock(src, {0, 0, 95, 79}, true));
}
BENCHMARK(BM_CopyFullSuperBoard150Stats)->Unit(benchmark::kMillisecond);

// Pasting the whole block over a board that holds 150 stats of its own, which all go first.
void BM_PasteFullSuperBoard150Stats(benchmark::State& state) {
    const clsZZTBoard src = BusySuperBoard();
    const boardedit::CopiedBlock block = boardedit::CopyBlock(src, {0, 0, 95, 79}, true);
    for (auto _ : state) {
        state.PauseTiming();
        clsZZTBoard b = src;
        state.ResumeTiming();
        const auto r = boardedit::PasteBlock(b, block, 0, 0);
        benchmark::DoNotOptimize(r);
        if (r.StatsPasted != 150) state.SkipWithError("not every stat was pasted");
    }
}
BENCHMARK(BM_PasteFullSuperBoard150Stats)->Unit(benchmark::kMillisecond);

void BM_PasteFullSuperBoardOntoEmpty(benchmark::State& state) {
    const boardedit::CopiedBlock block = boardedit::CopyBlock(BusySuperBoard(), {0, 0, 95, 79}, true);
    const clsZZTBoard empty = EmptySuperBoard();
    for (auto _ : state) {
        state.PauseTiming();
        clsZZTBoard b = empty;
        state.ResumeTiming();
        benchmark::DoNotOptimize(boardedit::PasteBlock(b, block, 0, 0));
    }
}
BENCHMARK(BM_PasteFullSuperBoardOntoEmpty)->Unit(benchmark::kMillisecond);

void BM_BlockTextFullSuperBoard(benchmark::State& state) {
    const boardedit::CopiedBlock block = boardedit::CopyBlock(BusySuperBoard(), {0, 0, 95, 79}, true);
    for (auto _ : state) benchmark::DoNotOptimize(boardedit::BlockText(block));
}
BENCHMARK(BM_BlockTextFullSuperBoard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
