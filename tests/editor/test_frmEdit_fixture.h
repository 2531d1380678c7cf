// A running editor for tests: start-up with a 1024 x 768 screen, every message box recorded
// (and answered from a queue), shut-down at the end. The window is the real frmEdit.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <deque>
#include <functional>
#include <vector>

#include "app/modMain.h"
#include "editor/commandhost.h"
#include "editor/frmEdit.h"
#include "editor/worlddocument.h"
#include "platform/toolkit.h"
#include "support/caption.h"

namespace kovtest {

// Records every message box; answers Yes/No questions from `answers` (No when it runs dry).
struct MsgRecorder {
    std::vector<toolkit::MsgRequest> seen;
    std::deque<toolkit::MsgResult> answers;
    void Install() {
        toolkit::SetMsgBoxResponder([this](const toolkit::MsgRequest& r) {
            seen.push_back(r);
            if (r.buttons == toolkit::MsgButtons::OK) return toolkit::MsgResult::OK;
            if (answers.empty()) return toolkit::MsgResult::No;
            auto a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    ~MsgRecorder() { toolkit::SetMsgBoxResponder({}); }
};

// Runs the real main loop for a number of cycles (about 17 ms each).
inline void RunCycles(int n) {
    int i = 0;
    RunMainLoop([&] { return ++i >= n; });
}

// A change of board b made the way the editor makes one: a step on the document's stack, so
// that the world is unsaved afterwards.
inline void EditBoard(int b, const std::function<void(clsZZTBoard&)>& change) {
    clsZZTBoard after = Document().World().board(b);
    change(after);
    Document().ReplaceBoard(b, std::move(after), QStringLiteral("Test Edit"));
}

inline QAction* FindAction(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

class EditorTest : public ::testing::Test {
protected:
    MsgRecorder msgs;
    frmEdit* f = nullptr;

    void SetUp() override {
        msgs.Install();
        toolkit::SetScreenSizeOverride(QSize(1024, 768));
        ASSERT_TRUE(Startup(QString()));
        f = MainWindow();
        ASSERT_NE(f, nullptr);
        f->activateWindow();
        QApplication::setActiveWindow(f);
        RunCycles(3);
    }
    void TearDown() override {
        Shutdown();
        toolkit::SetScreenSizeOverride(std::nullopt);
    }

    // The board view's image pixel at the centre of a view unit position.
    QRgb ViewPixel(double ux, double uy) const {
        const QImage& img = f->picMain->Image;
        return img.pixel(static_cast<int>(ux * img.width() / (f->ViewCols * 8.0)),
                         static_cast<int>(uy * img.height() / (f->ViewRows * 16.0)));
    }
};

}  // namespace kovtest
