// The cost of undo: recording a stroke across a whole 96 x 80 board as one step (time per
// placement and the bytes the step keeps), and undoing and redoing a board-sized step, on the
// document alone and with the window redrawing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "app/modMain.h"
#include "bench/editor_bench_main.h"
#include "editor/boardedit/placement.h"
#include "editor/frmEdit.h"
#include "editor/undocommands.h"
#include "editor/worlddocument.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

namespace {

Brush Solid() {
    Brush b;
    b.Element = 21;
    b.Derive(true);
    return b;
}

// One stroke over every cell of board 1, as a drag across the whole board makes it.
void Stroke(WorldDocument& doc, const Brush& brush) {
    const bool super = doc.World().IsSuperZZT();
    const int w = doc.World().Width(), h = doc.World().Height();
    doc.BeginStroke();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            // As the window places: a plain tile is written in place.
            if (boardedit::WritesOnlyTile(doc.World().board(1), x, y, brush)) {
                doc.PaintTile(1, x, y, [&](clsZZTBoard& b) { boardedit::PlaceTile(b, super, x, y, brush); });
                continue;
            }
            clsZZTBoard after = doc.World().board(1);
            if (boardedit::PlaceTile(after, super, x, y, brush).Changed) doc.Paint(1, std::move(after));
        }
    doc.EndStroke();
}

size_t TopBytes(WorldDocument& doc) {
    const QUndoCommand* c = doc.UndoStack().command(doc.UndoStack().count() - 1);
    if (const auto* stroke = dynamic_cast<const PaintStrokeCommand*>(c)) return stroke->BytesKept();
    return static_cast<const ReplaceBoardCommand*>(c)->BytesKept();
}

void BM_RecordStrokeAcrossSuperBoard(benchmark::State& state) {
    WorldDocument doc;
    const Brush brush = Solid();
    int64_t placed = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc.NewWorld(true);
        doc.SelectBoard(1);
        state.ResumeTiming();
        Stroke(doc, brush);
        placed += 96 * 80;
        state.PauseTiming();
        if (doc.UndoStack().count() != 1) state.SkipWithError("the stroke is not one step");
        bytes = TopBytes(doc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(placed);
    state.counters["bytes_kept"] = static_cast<double>(bytes);
}

// Undo then redo of a step that changed every tile of a Super ZZT board and filled its stats.
void BoardSizedStep(WorldDocument& doc) {
    doc.NewWorld(true);
    doc.SelectBoard(1);
    clsZZTBoard after = doc.World().board(1);
    for (int x = 0; x < 96; ++x)
        for (int y = 0; y < 80; ++y) {
            after.SetBoardID(x, y, 21 + (x + y) % 3);
            after.SetBoardCol(x, y, (x * 7 + y) & 0x7F);
        }
    for (int i = 1; i <= 150; ++i) {
        after.SetBoardID(i % 96, i / 96, 36);
        const int n = after.CreateStat(i % 96, i / 96);
        after.SetObjectOOP(n, "@thing\r\n#end\r\n");
    }
    doc.ReplaceBoard(1, std::move(after), QStringLiteral("Fill"));
}

void UndoRedo(benchmark::State& state, WorldDocument& doc) {
    for (auto _ : state) {
        doc.UndoStack().undo();
        doc.UndoStack().redo();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["bytes_kept"] = static_cast<double>(TopBytes(doc));
}

void BM_UndoRedoBoardSizedStep_Document(benchmark::State& state) {
    WorldDocument doc;
    BoardSizedStep(doc);
    UndoRedo(state, doc);
}

// The same with the editor's window redrawing the board at every undo and redo.
void BM_UndoRedoBoardSizedStep_Window(benchmark::State& state) {
    BoardSizedStep(Document());
    UndoRedo(state, Document());
}

void BM_UndoRedoWholeBoardStroke_Window(benchmark::State& state) {
    Document().NewWorld(true);
    Document().SelectBoard(1);
    Stroke(Document(), Solid());
    UndoRedo(state, Document());
}

BENCHMARK(BM_RecordStrokeAcrossSuperBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoBoardSizedStep_Document)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedoBoardSizedStep_Window)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedoWholeBoardStroke_Window)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunEditorBenchmarks(argc, argv, toolkit::MsgResult::No); }
