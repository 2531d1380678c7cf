// What the user waits for through the window on the largest board (Super ZZT, 96 x 80): a flood
// fill of the whole empty board from X, and pasting a whole board holding 150 stats with a
// click, each recorded as one undo step and redrawn.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "app/modMain.h"
#include "bench/editor_bench_main.h"
#include "editor/areacommands.h"
#include "editor/fillcommands.h"
#include "editor/frmEdit.h"
#include "editor/toolpanel.h"
#include "editor/worlddocument.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

namespace {

void NewSuperWorld(frmEdit* f) {
    Document().NewWorld(true);
    f->CursorX = 0;
    f->CursorY = 0;
}

void BM_WindowFloodFillEmptySuperBoard(benchmark::State& state) {
    frmEdit* f = MainWindow();
    f->Tool.SelectFromMenu("normal", false);
    f->Tools->RefreshPreview();
    for (auto _ : state) {
        state.PauseTiming();
        NewSuperWorld(f);
        state.ResumeTiming();
        commands::CommandContext c = f->Context();
        FillCommands(c).Flood();
    }
    if (World().BoardID(CurrentBoard(), 95, 79) != 22) state.SkipWithError("the board was not filled");
}
BENCHMARK(BM_WindowFloodFillEmptySuperBoard)->Unit(benchmark::kMillisecond);

// A whole board of walls and 150 objects with code, copied, pasted over itself.
void BM_WindowPasteFullSuperBoard150Stats(benchmark::State& state) {
    frmEdit* f = MainWindow();
    NewSuperWorld(f);
    clsZZTWorld& w = World();
    const int b = CurrentBoard();
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 96; ++x)
            if ((x + y) % 3 == 0) {
                w.SetBoardID(b, x, y, 22);
                w.SetBoardCol(b, x, y, (x * 7 + y) & 0x7F);
            }
    for (int i = 0; i < 150; ++i) {
        const int x = (i * 13) % 96, y = (i * 29) % 80;
        w.SetBoardID(b, x, y, 36);
        w.SetBoardCol(b, x, y, 0x0F);
        w.SetObjectOOP(b, w.CreateStat(b, x, y), "@thing" + std::to_string(i) + "\r\n/n/e/s/w\r\n");
    }
    f->AreaBuffer = boardedit::CopyBlock(w.board(b), {0, 0, 95, 79}, true);
    const clsZZTBoard full = w.board(b);
    for (auto _ : state) {
        state.PauseTiming();
        w.board(b) = full;
        state.ResumeTiming();
        commands::CommandContext c = f->Context();
        AreaCommands(c).PasteSelection(0, 0);
    }
}
BENCHMARK(BM_WindowPasteFullSuperBoard150Stats)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunEditorBenchmarks(argc, argv, toolkit::MsgResult::OK); }
