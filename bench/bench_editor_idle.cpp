// Cost of what an idle editor does between two sleeps of its main loop: the cursor tick
// (two cells and an outline), the 80 ms main tick, and one dispatch of pending events.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "app/modMain.h"
#include "editor/frmEdit.h"
#include "platform/toolkit.h"

namespace {

struct Running {
    Running() {
        toolkit::SetMsgBoxResponder([](const toolkit::MsgRequest&) { return toolkit::MsgResult::Yes; });
        Startup(QString());
    }
    ~Running() { Shutdown(); }
};

void BM_CursorTick(benchmark::State& state) {
    Running editor;
    frmEdit* f = MainWindow();
    int i = 0;
    for (auto _ : state) {
        f->ViewCursorX = (i++ / 4) % 60;  // the cursor moves now and then
        f->tmrCursor_Timer();
    }
}
BENCHMARK(BM_CursorTick);

void BM_CursorTickWithGrid(benchmark::State& state) {
    Running editor;
    frmEdit* f = MainWindow();
    f->mnuOptionsGrid->setChecked(true);
    for (auto _ : state) f->tmrCursor_Timer();
}
BENCHMARK(BM_CursorTickWithGrid);

void BM_MainTick(benchmark::State& state) {
    Running editor;
    frmEdit* f = MainWindow();
    for (auto _ : state) f->tmrMain_Timer();
}
BENCHMARK(BM_MainTick);

// One main-loop iteration without its sleep: the timers fire when due, then paints.
void BM_IdleDispatch(benchmark::State& state) {
    Running editor;
    for (auto _ : state) toolkit::DoEvents();
}
BENCHMARK(BM_IdleDispatch);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
