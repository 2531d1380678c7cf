// Placements per second through the window's PlaceTile, each recorded into the stroke's undo
// step and redrawing its cells, as a drag across the whole board does (a ZZT board and a Super
// ZZT board).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "app/modMain.h"
#include "bench/editor_bench_main.h"
#include "editor/frmEdit.h"
#include "editor/toolpanel.h"
#include "editor/worlddocument.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

namespace {

void DragAcrossBoard(benchmark::State& state, const char* element, bool stats, bool super = false) {
    frmEdit* f = MainWindow();
    f->Tool.SelectFromMenu(element, stats);
    f->Tool.SetParamsChosen(true);
    f->Tools->RefreshPreview();
    int64_t placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Document().NewWorld(super);
        if (super) Document().SelectBoard(1);  // a playing board of 96 x 80
        state.ResumeTiming();
        Document().BeginStroke();
        for (int x = 0; x < f->BoardWidth; ++x)
            for (int y = 0; y < f->BoardHeight; ++y) {
                f->PlaceTile(x, y, -1, -1, false);
                ++placed;
            }
        Document().EndStroke();
    }
    state.SetItemsProcessed(placed);
}

void BM_PaintNormalWalls(benchmark::State& state) { DragAcrossBoard(state, "normal", false); }
// One stroke over all 7680 cells of a Super ZZT board: goal under 30 ms in a release build.
void BM_PaintNormalWallsSuperBoard(benchmark::State& state) { DragAcrossBoard(state, "normal", false, true); }
void BM_PaintLines(benchmark::State& state) { DragAcrossBoard(state, "line", false); }
// Objects fill the stat list after 150; the rest of the drag finds no free slot.
void BM_PaintObjects(benchmark::State& state) { DragAcrossBoard(state, "object", true); }

BENCHMARK(BM_PaintNormalWalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintNormalWallsSuperBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintObjects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunEditorBenchmarks(argc, argv, toolkit::MsgResult::No); }
