// Keys and mouse of the board view: the editor's key map, text entry, cursor movement,
// drawing with the mouse, straight-line lock with Shift and area selection with Ctrl.
#include <QAction>
#include <QCheckBox>
#include <QScrollBar>
#include <algorithm>

#include "editor/commands.h"
#include "editor/frmEdit.h"
#include "editor/toolpanel.h"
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
        if ((row = FindShortcut(KeyCode, Shift))) item = Action(QString::fromUtf8(row->Id));
    const AfterKey order = row ? row->Step : AfterKey::Step;
    auto run = [&] {
        if (item) item->trigger();
        else if (row) RunCommand(*row);
    };
    if (order != AfterKey::StepFirst) run();
    switch (modeBefore) {
        case Edit:
            CursorStep();
            if (State.DrawingOn() && order != AfterKey::NoDrawing) PlaceTile(CursorX, CursorY, -1, -1, false);
            break;
        case TextEntry:
            TextCursorFollow(KeyCode);
            break;
        case Paste:
            RefreshCursor();
            break;
        default:
            break;
    }
    if (order == AfterKey::StepFirst) run();
    // A run of typed text ends with text entry.
    if (modeBefore == TextEntry && State.EditorMode() != TextEntry && !State.DrawingOn()) Doc.EndStroke();
}

void frmEdit::SyncCursorFromView() {
    CursorX = ViewCursorX + HScroll->value();
    CursorY = ViewCursorY + VScroll->value();
}

void frmEdit::ToggleDrawing() {
    // A run of Tab drawing is one step, until Tab turns it off.
    const bool on = !State.DrawingOn();
    if (on) Doc.BeginStroke();
    else Doc.EndStroke();
    State.SetDrawingOn(on);
}

void frmEdit::ToggleTextEntry() {
    const int before = State.EditorMode();
    State.SetEditorMode(before == Edit ? TextEntry : Edit);
    // The paste preview is no part of the board: leaving PASTE mode wipes it, as Esc does.
    if (before == Paste) RefreshBoard();
}

void frmEdit::ClearBoardAsked() {
    if (toolkit::MsgBox(QStringLiteral("Really clear board?"), toolkit::MsgButtons::YesNo) != toolkit::MsgResult::Yes)
        return;
    clsZZTBoard cleared = World().board(CurrentBoard());
    cleared.ResetBoard(World().IsSuperZZT());
    Doc.ReplaceBoard(CurrentBoard(), std::move(cleared), QStringLiteral("Clear Board"));
}

// Keeps the outline inside the view; on a Super ZZT board the view scrolls instead.
void frmEdit::CursorStep() {
    if (ViewCursorX == PrevViewX && ViewCursorY == PrevViewY) return;
    const bool sz = World().IsSuperZZT();
    if (ViewCursorX == ViewCols) {
        ViewCursorX = ViewCols - 1;
        if (sz && HScroll->value() < HScroll->maximum()) HScroll->setValue(HScroll->value() + 1);
    }
    if (ViewCursorY == ViewRows) {
        ViewCursorY = ViewRows - 1;
        if (sz && VScroll->value() < VScroll->maximum()) VScroll->setValue(VScroll->value() + 1);
    }
    if (ViewCursorX == -1) {
        ViewCursorX = 0;
        if (sz && HScroll->value() > HScroll->minimum()) HScroll->setValue(HScroll->value() - 1);
    }
    if (ViewCursorY == -1) {
        ViewCursorY = 0;
        if (sz && VScroll->value() > VScroll->minimum()) VScroll->setValue(VScroll->value() - 1);
    }
    SyncCursorFromView();
    RefreshCursor();
    PrevViewX = ViewCursorX;
    PrevViewY = ViewCursorY;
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

void frmEdit::picMain_KeyPress(int KeyAscii) {
    if (State.EditorMode() != TextEntry || KeyAscii < 32) return;
    // The foreground colour picks the text element; black and dark grey give white text.
    int t = 46 + (Tools->brush.Color & 7);
    if (t == 46) t = 53;
    // Always plain: text tiles carry no stat, whatever the "S" box says for the selected element.
    // Typed characters run into one step.
    Doc.BeginStroke();
    PlaceTile(ViewCursorX + HScroll->value(), ViewCursorY + VScroll->value(), t, KeyAscii, true);
    if (++ViewCursorX == ViewCols) {
        ViewCursorX = 0;
        ++ViewCursorY;
    }
    if (ViewCursorY == ViewRows) ViewCursorY = 0;
    SyncCursorFromView();
    RefreshCursor();
    // Advancing is no jump: the next key continues the run of text.
    PrevViewX = ViewCursorX;
    PrevViewY = ViewCursorY;
}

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
    switch (State.EditorMode()) {
        case Edit:
            if (Button == 1) {
                // One cursor: the click puts it on the clicked cell, and the stroke starts there.
                ViewCursorX = std::clamp(static_cast<int>(X) / 8, 0, ViewCols - 1);
                ViewCursorY = std::clamp(static_cast<int>(Y) / 16, 0, ViewRows - 1);
                if (Shift == WithShift && LineLockX != -1) {
                    if (LineLockAxis == 1) ViewCursorY = LineLockY;
                    if (LineLockAxis == 2) ViewCursorX = LineLockX;
                }
                SyncCursorFromView();
                LastCursorX = CursorX;
                LastCursorY = CursorY;
                Doc.BeginStroke();
                DrawAtCursor();
                RefreshCursor();
                PrevViewX = ViewCursorX;
                PrevViewY = ViewCursorY;
            } else if (Button == 2) {
                toolkit::PopupMenu(mnuFunctions);
            }
            else if (Button == 4) mnuFunctionsCopy_Click();
            if (Shift == WithShift && LineLockX == -1) {
                LineLockX = ViewCursorX;
                LineLockY = ViewCursorY;
            }
            if (Shift == NoMods && LineLockX != -1) {
                LineLockX = LineLockY = -1;
                LineLockAxis = 0;
            }
            break;
        case TextEntry:
            if (Button == 1) {
                ViewCursorX = PrevViewX = std::clamp(static_cast<int>(X) / 8, 0, ViewCols - 1);
                ViewCursorY = PrevViewY = std::clamp(static_cast<int>(Y) / 16, 0, ViewRows - 1);
                if (!State.DrawingOn()) Doc.EndStroke();  // the text cursor jumped
                SyncCursorFromView();
                RefreshCursor();
            }
            break;
        case Paste:
            if (Button == 1) PasteSelection(CursorX, CursorY);
            else if (Button == 2) toolkit::PopupMenu(mnuPaste);
            break;
        default:
            break;
    }
}

void frmEdit::picMain_MouseUp(int Button, int, double, double) {
    // The stroke of the left button ends; Tab drawing keeps its own run going.
    if ((Button & 1) && !State.DrawingOn() && State.EditorMode() != TextEntry) Doc.EndStroke();
}

void frmEdit::picMain_MouseMove(int Button, int Shift, double X, double Y) {
    const int x = static_cast<int>(X), y = static_cast<int>(Y);
    if (ForegroundWindow != this) return;
    if (picMain->isEnabled()) picMain->setFocus();
    if (State.EditorMode() == TextEntry) return;
    // A drag that leaves the view keeps the cursor on its edge.
    const int vx = std::clamp(x / 8, 0, ViewCols - 1), vy = std::clamp(y / 16, 0, ViewRows - 1);
    if (vx == PrevViewX && vy == PrevViewY && Shift == 0) return;
    const int H = HScroll->value(), V = VScroll->value();
    ViewCursorX = vx;
    ViewCursorY = vy;
    LastCursorX = CursorX;
    LastCursorY = CursorY;
    CursorX = H + ViewCursorX;
    CursorY = V + ViewCursorY;

    if (State.EditorMode() == Edit) {
        const bool shiftHeld = Shift & 1, ctrlHeld = Shift & 2;
        if (!shiftHeld) LineLockAxis = 0;
        if (shiftHeld && LineLockX == -1) {
            LineLockX = ViewCursorX;
            LineLockY = ViewCursorY;
        } else if (shiftHeld) {
            if (ViewCursorX != LineLockX && LineLockAxis == 0) LineLockAxis = 1;
            if (ViewCursorY != LineLockY && LineLockAxis == 0) LineLockAxis = 2;
            if (LineLockAxis == 1) {
                ViewCursorY = LineLockY;
                CursorY = V + LineLockY;
            } else if (LineLockAxis == 2) {
                ViewCursorX = LineLockX;
                CursorX = H + LineLockX;
            }
        }
        if (!shiftHeld && LineLockX != -1) LineLockX = LineLockY = -1;

        SelectionRect& s = Selection;
        if (ctrlHeld && s.State != 1) {
            s.AnchorX = s.Left = s.Right = ViewCursorX;
            s.AnchorY = s.Top = s.Bottom = ViewCursorY;
            s.State = 1;
        }
        if (!ctrlHeld && s.State == 1) {
            s.State = 2;
            s.Left += H;
            s.Right += H;
            s.Top += V;
            s.Bottom += V;
            RefreshBoard();
        }
        if (s.State == 1 && ctrlHeld) {
            s.Left = std::min(s.AnchorX, ViewCursorX);
            s.Right = std::max(s.AnchorX, ViewCursorX);
            s.Top = std::min(s.AnchorY, ViewCursorY);
            s.Bottom = std::max(s.AnchorY, ViewCursorY);
        }
        if (((Button & 1) || State.DrawingOn()) && !keyUpMove_) DrawAtCursor();
    } else if (State.EditorMode() == Paste) {
        State.SetDrawingOn(false);
        Selection.State = 0;
        RefreshPaste();
    }
}
