// Image import cost: rebuilding the colour match table (every palette change) and turning a
// 60 x 25 picture into a board (one menu command).
#include <benchmark/benchmark.h>

#include <QImage>

#include "display/fontfiles.h"
#include "display/modFont.h"
#include "editor/modBMPtoBRD.h"
#include "world/zztworld.h"

namespace {

fontfiles::Palette16 DefaultPalette() {
    fontfiles::Palette16 p{};
    for (int i = 0; i < 16; ++i) modFont::DefaultPaletteRGB(i, p[size_t(i)].Red, p[size_t(i)].Green, p[size_t(i)].Blue);
    return p;
}

void BM_BuildMatchTable(benchmark::State& state) {
    const auto pal = DefaultPalette();
    for (auto _ : state) {
        BuildMatchTable(pal);
        benchmark::DoNotOptimize(ColourMatchTable());
    }
}
BENCHMARK(BM_BuildMatchTable);

void BM_ImageToBoard(benchmark::State& state) {
    BuildMatchTable(DefaultPalette());
    QImage img(60, 25, QImage::Format_RGB32);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 60; ++x) img.setPixel(x, y, qRgb(x * 4, y * 10, (x * y) & 255));
    clsZZTWorld w;
    for (auto _ : state) benchmark::DoNotOptimize(ImageToBoard(w, 0, img));
}
BENCHMARK(BM_ImageToBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
