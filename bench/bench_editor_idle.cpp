// Cost of what an idle editor does between two sleeps of its main loop: the cursor tick
// (two cells and an outline), the 80 ms main tick, and one dispatch of pending events; and the
// share of a core the real main loop takes while the editor idles, with and without music.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/modMain.h"
#include "editor/frmEdit.h"
#include "editor/worlddocument.h"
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

// The real main loop left alone for two seconds, ended by a timer: core_percent is the
// process's processor time (the sound device's thread included) over the wall time. Goals: below
// 0.3 % with a static board, below 1 % with an animated one.
void IdleMainLoop(benchmark::State& state, const std::function<void()>& prepare, const char* label) {
    Running editor;
    prepare();
    RunMainLoop([] { return true; });  // one pass: what the preparation asked for is drawn
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const std::clock_t cpu0 = std::clock();
        const auto wall0 = std::chrono::steady_clock::now();
        QTimer::singleShot(2000, [] { EditorRunning = false; });
        RunMainLoop();
        EditorRunning = true;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        cpu += static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    }
    state.counters["core_percent"] = 100.0 * cpu / wall;
    state.SetLabel(label);
}

void BM_IdleStaticBoard(benchmark::State& state) {
    IdleMainLoop(state, [] {}, "empty board, no music");
}
BENCHMARK(BM_IdleStaticBoard)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Spinning guns and a blinking block: the 80 ms tick runs.
void BM_IdleAnimatedBoard(benchmark::State& state) {
    IdleMainLoop(state, [] {
        clsZZTBoard after = Document().World().board(0);
        for (int i = 0; i < 8; ++i) {
            after.SetBoardID(4 + 6 * i, 10, 39);  // a spinning gun, with its stat
            after.SetBoardCol(4 + 6 * i, 10, 0x0E);
            after.CreateStat(4 + 6 * i, 10);
        }
        after.SetBoardID(30, 20, 21);
        after.SetBoardCol(30, 20, 0x8F);
        Document().ReplaceBoard(0, std::move(after), QStringLiteral("Guns"));
    }, "spinning guns and a blinking cell, no music");
}
BENCHMARK(BM_IdleAnimatedBoard)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A board full of stats of which one spinning gun moves: the tick draws only the gun again.
void FillWithObjectsAndOneGun() {
    clsZZTBoard after = Document().World().board(0);
    after.SetBoardID(2, 2, 39);
    after.SetBoardCol(2, 2, 0x0E);
    after.CreateStat(2, 2);
    for (int i = 0; after.StatCount() < 150; ++i) {
        const int x = 5 + i % 50, y = 4 + 2 * (i / 50);
        after.SetBoardID(x, y, 36);  // an object
        after.SetBoardCol(x, y, 0x0F);
        if (after.CreateStat(x, y) < 0) break;
    }
    Document().ReplaceBoard(0, std::move(after), QStringLiteral("Objects"));
}

void BM_MainTickFullBoard(benchmark::State& state) {
    Running editor;
    FillWithObjectsAndOneGun();
    frmEdit* f = MainWindow();
    for (auto _ : state) {
        f->tmrMain_Timer();
        toolkit::DoEvents();  // the paint of what the tick put on the screen
    }
}
BENCHMARK(BM_MainTickFullBoard);

void BM_IdleFullBoard(benchmark::State& state) {
    IdleMainLoop(state, FillWithObjectsAndOneGun, "150 stats, one of them a spinning gun, no music");
}
BENCHMARK(BM_IdleFullBoard)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A long song: the loop runs the music cycles.
void BM_IdleWithMusic(benchmark::State& state) {
    IdleMainLoop(state, [] {
        std::string song;
        for (int i = 0; i < 20; ++i) song += "IC+D-E#F!GAB+C-S3CDEX0Q.G-H.C+1T3CEG";
        Sound().AddToBuffer(song);
    }, "music playing");
}
BENCHMARK(BM_IdleWithMusic)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
