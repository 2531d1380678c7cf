// The main of the editor benchmarks: a running editor (offscreen unless a platform is set) whose
// message boxes all get one answer, then every benchmark of the program.
#pragma once
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSize>
#include <cstdlib>

#include "app/modMain.h"
#include "platform/toolkit.h"

inline int RunEditorBenchmarks(int argc, char** argv, toolkit::MsgResult answer) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    toolkit::SetScreenSizeOverride(QSize(1024, 768));
    toolkit::SetMsgBoxResponder([answer](const toolkit::MsgRequest&) { return answer; });
    if (!Startup(QString())) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Shutdown();
    return 0;
}
