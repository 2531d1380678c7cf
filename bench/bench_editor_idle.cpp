// Cost of what an idle editor does between two sleeps of its main loop: the cursor tick
// (two cells and an outline), the 80 ms main tick, and one dispatch of pending events; and the
// share of a core that whole loop iterations take, sleeps included, with and without music.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/modMain.h"
#include "editor/frmEdit.h"
#include "platform/toolkit.h"
#include "sound/clsZZTSound.h"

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

// Whole iterations of the main loop: the music cycle with its wait, then the dispatch. With
// music a long song keeps playing; core_percent is the process's processor time (the sound
// device's thread included) over the wall time.
void BM_MainLoopShareOfACore(benchmark::State& state) {
    Running editor;
    const bool music = state.range(0) != 0;
    const std::string song = "IC+D-E#F!GAB+C-S3CDEX0Q.G-H.C+1T3CEG";
    if (music) Sound().AddToBuffer(song);
    const std::clock_t cpu0 = std::clock();
    const auto wall0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Sound().ProcessCycle();
        toolkit::DoEvents();
        if (music && !Sound().Playing()) Sound().AddToBuffer(song);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    state.counters["core_percent"] = 100.0 * cpu / wall;
    state.SetLabel(music ? "music playing" : "no music");
}
BENCHMARK(BM_MainLoopShareOfACore)->Arg(0)->Arg(1)->UseRealTime()->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
