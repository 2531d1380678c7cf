// Keys and mouse of the board view: the key's row of the command table, then the current
// mode's own step (editormodes.cpp); the mouse goes to the current mode.
#include <QAction>
#include <QCheckBox>
#include <QScrollBar>
#include <algorithm>

#include "editor/commandhost.h"
#include "editor/commands.h"
#include "editor/editormodes.h"
#include "editor/frmEdit.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

using namespace commands;

void frmEdit::picMain_KeyDown(int KeyCode, int Shift) {
    if (KeyCode == VkShift || KeyCode == VkCtrl || KeyCode == VkAlt) return;
    const int modeBefore = State.EditorMode();
    const Command* row = FindKey(modeBefore, KeyCode, Shift);
    // A desktop shortcut that reached the board view (the window was not active) runs its item.
    QAction* item = nullptr;
    if (!row && modeBefore == Edit)
        if ((row = FindShortcut(KeyCode, Shift))) item = commands_->Action(QString::fromUtf8(row->Id));
    const AfterKey order = row ? row->Step : AfterKey::Step;
    auto run = [&] {
        if (item) item->trigger();
        else if (row) commands_->Run(*row);
    };
    if (order != AfterKey::StepFirst) run();
    ModeFor(modeBefore).AfterKey(KeyCode, order != AfterKey::NoDrawing);
    if (order == AfterKey::StepFirst) run();
}

void frmEdit::SyncCursorFromView() {
    CursorX = ViewCursorX + HScroll->value();
    CursorY = ViewCursorY + VScroll->value();
}

void frmEdit::TextCursorFollow(int KeyCode) {
    if (ViewCursorX == PrevViewX && ViewCursorY == PrevViewY) return;
    // A jump of the text cursor ends the run of typed text; Backspace keeps it going.
    if (KeyCode != VkBack && !State.DrawingOn()) Doc.EndStroke();
    if (ViewCursorX == ViewCols) {
        ViewCursorX = 0;
        ++ViewCursorY;
    }
    if (ViewCursorY == ViewRows) ViewCursorY = 0;
    if (ViewCursorX == -1) {
        ViewCursorX = ViewCols - 1;
        --ViewCursorY;
    }
    if (ViewCursorY == -1) ViewCursorY = ViewRows - 1;
    SyncCursorFromView();
    RefreshCursor();
    PrevViewX = ViewCursorX;
    PrevViewY = ViewCursorY;
}

void frmEdit::picMain_KeyPress(int KeyAscii) { CurrentMode().KeyPress(KeyAscii); }

void frmEdit::picMain_KeyUp(int KeyCode, int) {
    // Releasing Shift or Ctrl ends a line lock or a selection drag at once. It paints nothing:
    // the key it ends may have been Shift+N, and a world just made stays as it was.
    if (KeyCode == VkShift || KeyCode == VkCtrl) {
        keyUpMove_ = true;
        picMain_MouseMove(0, 64, ViewCursorX * 8, ViewCursorY * 16);
        keyUpMove_ = false;
    }
}

void frmEdit::picMain_MouseDown(int Button, int Shift, double X, double Y) {
    if (ForegroundWindow != this) return;
    CurrentMode().MouseDown(Button, Shift, X, Y);
}

void frmEdit::picMain_MouseUp(int Button, int, double, double) { CurrentMode().MouseUp(Button); }

void frmEdit::picMain_MouseMove(int Button, int Shift, double X, double Y) {
    const int x = static_cast<int>(X), y = static_cast<int>(Y);
    if (ForegroundWindow != this) return;
    if (picMain->isEnabled()) picMain->setFocus();
    if (!CurrentMode().FollowsMouse()) return;
    // A drag that leaves the view keeps the cursor on its edge.
    const int vx = std::clamp(x / 8, 0, ViewCols - 1), vy = std::clamp(y / 16, 0, ViewRows - 1);
    if (vx == PrevViewX && vy == PrevViewY && Shift == 0) return;
    ViewCursorX = vx;
    ViewCursorY = vy;
    LastCursorX = CursorX;
    LastCursorY = CursorY;
    CursorX = HScroll->value() + ViewCursorX;
    CursorY = VScroll->value() + ViewCursorY;
    CurrentMode().MouseMove(Button, Shift, keyUpMove_);
}
