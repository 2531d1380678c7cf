// Speed of the Optimize menu's world-wide commands on a full world of 256 boards.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editor/boardedit/optimize.h"
#include "world/zztworld.h"

namespace {

// 256 boards of 150 stats each (passages, objects with #BINDs, plain stats) and coloured empties.
// Every other board is reached only from another unused board, so "Delete unused boards" removes
// 127 boards, each one renumbering the links of every board after it.
std::vector<uint8_t> FullWorld() {
    clsZZTWorld w;
    while (w.CreateNewBoard() >= 0) {
    }
    for (int b = 0; b <= 255; ++b) {
        uint8_t shots, dark, restart, n, s, we, e;
        int16_t time;
        w.GetBoardInfo(b, shots, dark, restart, n, s, we, e, time);
        // Used boards (even) chain east; unused ones (odd) chain north to the next unused one.
        const int next = b + 2 <= 255 ? b + 2 : 0;
        if (b % 2 == 0) e = static_cast<uint8_t>(next);
        else n = static_cast<uint8_t>(next);
        w.SetBoardInfo(b, shots, dark, restart, n, s, we, e, time);
        for (int x = 0; x < w.Width(); x += 3) w.SetBoardCol(b, x, 0, 0x1F);
        for (int k = 1; k <= 150; ++k) {
            const int x = k % 58 + 1, y = k / 58 + 2;
            const int kind = k % 3;
            w.SetBoardID(b, x, y, kind == 0 ? 11 : 36);
            const int stat = w.CreateStat(b, x, y);
            if (kind == 0) w.SetObjectInfo1(b, stat, 0, 0, 0, 0, 0, static_cast<uint8_t>(next));
            if (kind == 1) w.SetObjectOOP(b, stat, "@guard" + std::to_string(k) + "\r\n:touch\r\nHalt!\r\n");
            if (kind == 2) w.SetObjectOOP(b, stat, "#bind guard" + std::to_string(k - 1) + "\r\n");
            w.SetObjectPointer(b, stat, 0x1000 + k);
        }
    }
    std::vector<uint8_t> out;
    std::string error;
    w.EncodeWorld(out, error);
    return out;
}

template <class Command>
void Run(benchmark::State& state, Command command) {
    static const std::vector<uint8_t> bytes = FullWorld();
    std::string error, warning;
    for (auto _ : state) {
        state.PauseTiming();
        clsZZTWorld w;
        w.LoadWorldFromBytes(bytes, error, warning);
        int current = 200;
        state.ResumeTiming();
        state.counters["boards_deleted"] = command(w, current);
        benchmark::DoNotOptimize(current);
    }
}

void BM_DeleteUnusedBoards(benchmark::State& state) {
    Run(state, [](clsZZTWorld& w, int& current) {
        const auto r = boardedit::DeleteUnusedBoards(w, current);
        benchmark::DoNotOptimize(r);
        return r.BoardsDeleted;
    });
}
BENCHMARK(BM_DeleteUnusedBoards)->Unit(benchmark::kMillisecond);

void BM_PerformAllOptimizations(benchmark::State& state) {
    Run(state, [](clsZZTWorld& w, int& current) {
        const auto r = boardedit::PerformAllOptimizations(w, current);
        benchmark::DoNotOptimize(r);
        return r.BoardsDeleted;
    });
}
BENCHMARK(BM_PerformAllOptimizations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
