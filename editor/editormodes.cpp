#include "editor/editormodes.h"

#include <QScrollBar>
#include <algorithm>

#include "editor/areacommands.h"
#include "editor/commands.h"
#include "editor/frmEdit.h"
#include "editor/overviewview.h"
#include "platform/toolkit.h"

using commands::NoMods;
using commands::WithShift;

namespace {
int ViewColumn(const frmEdit& w, double x) { return std::clamp(static_cast<int>(x) / 8, 0, w.ViewCols - 1); }
int ViewRow(const frmEdit& w, double y) { return std::clamp(static_cast<int>(y) / 16, 0, w.ViewRows - 1); }

// The cursor step of EDIT mode: the outline is kept inside the view; on a Super ZZT board the
// view scrolls instead.
void CursorStep(frmEdit& w) {
    if (w.ViewCursorX == w.PrevViewX && w.ViewCursorY == w.PrevViewY) return;
    const bool sz = w.World().IsSuperZZT();
    if (w.ViewCursorX == w.ViewCols) {
        w.ViewCursorX = w.ViewCols - 1;
        if (sz && w.HScroll->value() < w.HScroll->maximum()) w.HScroll->setValue(w.HScroll->value() + 1);
    }
    if (w.ViewCursorY == w.ViewRows) {
        w.ViewCursorY = w.ViewRows - 1;
        if (sz && w.VScroll->value() < w.VScroll->maximum()) w.VScroll->setValue(w.VScroll->value() + 1);
    }
    if (w.ViewCursorX == -1) {
        w.ViewCursorX = 0;
        if (sz && w.HScroll->value() > w.HScroll->minimum()) w.HScroll->setValue(w.HScroll->value() - 1);
    }
    if (w.ViewCursorY == -1) {
        w.ViewCursorY = 0;
        if (sz && w.VScroll->value() > w.VScroll->minimum()) w.VScroll->setValue(w.VScroll->value() - 1);
    }
    w.SyncCursorFromView();
    w.RefreshCursor();
    w.PrevViewX = w.ViewCursorX;
    w.PrevViewY = w.ViewCursorY;
}
}  // namespace

// ---- every mode ----

void ModeHandler::AfterKey(int, bool) {}

void ModeHandler::KeyPress(int) {}

void ModeHandler::MouseDown(int, int, double, double) {}

void ModeHandler::MouseMove(int, int, bool) {}

void ModeHandler::MouseUp(int Button) {
    // The stroke of the left button ends; Tab drawing keeps its own run going.
    if ((Button & 1) && !w_.State.DrawingOn()) w_.Doc.EndStroke();
}

// ---- EDIT ----

void EditMode::AfterKey(int, bool drawingStep) {
    CursorStep(w_);
    if (w_.State.DrawingOn() && drawingStep) w_.PlaceTile(w_.CursorX, w_.CursorY, -1, -1, false);
}

void EditMode::MouseDown(int Button, int Shift, double x, double y) {
    frmEdit& w = w_;
    if (Button == 1) {
        // One cursor: the click puts it on the clicked cell, and the stroke starts there.
        w.ViewCursorX = ViewColumn(w, x);
        w.ViewCursorY = ViewRow(w, y);
        if (Shift == WithShift && w.LineLockX != -1) {
            if (w.LineLockAxis == 1) w.ViewCursorY = w.LineLockY;
            if (w.LineLockAxis == 2) w.ViewCursorX = w.LineLockX;
        }
        w.SyncCursorFromView();
        w.LastCursorX = w.CursorX;
        w.LastCursorY = w.CursorY;
        w.Doc.BeginStroke();
        w.DrawAtCursor();
        w.RefreshCursor();
        w.PrevViewX = w.ViewCursorX;
        w.PrevViewY = w.ViewCursorY;
    } else if (Button == 2) {
        toolkit::PopupMenu(w.mnuFunctions);
    } else if (Button == 4) {
        commands::CommandContext c = w.Context();
        AreaCommands(c).CopyTile();
    }
    if (Shift == WithShift && w.LineLockX == -1) {
        w.LineLockX = w.ViewCursorX;
        w.LineLockY = w.ViewCursorY;
    }
    if (Shift == NoMods && w.LineLockX != -1) {
        w.LineLockX = w.LineLockY = -1;
        w.LineLockAxis = 0;
    }
}

void EditMode::MouseMove(int Button, int Shift, bool fromKeyUp) {
    frmEdit& w = w_;
    const int H = w.HScroll->value(), V = w.VScroll->value();
    const bool shiftHeld = Shift & 1, ctrlHeld = Shift & 2;
    if (!shiftHeld) w.LineLockAxis = 0;
    if (shiftHeld && w.LineLockX == -1) {
        w.LineLockX = w.ViewCursorX;
        w.LineLockY = w.ViewCursorY;
    } else if (shiftHeld) {
        if (w.ViewCursorX != w.LineLockX && w.LineLockAxis == 0) w.LineLockAxis = 1;
        if (w.ViewCursorY != w.LineLockY && w.LineLockAxis == 0) w.LineLockAxis = 2;
        if (w.LineLockAxis == 1) {
            w.ViewCursorY = w.LineLockY;
            w.CursorY = V + w.LineLockY;
        } else if (w.LineLockAxis == 2) {
            w.ViewCursorX = w.LineLockX;
            w.CursorX = H + w.LineLockX;
        }
    }
    if (!shiftHeld && w.LineLockX != -1) w.LineLockX = w.LineLockY = -1;

    SelectionRect s = w.State.Selection();
    if (ctrlHeld && s.State != 1) {
        s.AnchorX = s.Left = s.Right = w.ViewCursorX;
        s.AnchorY = s.Top = s.Bottom = w.ViewCursorY;
        s.State = 1;
    }
    const bool dragEnds = !ctrlHeld && s.State == 1;
    if (dragEnds) {
        s.State = 2;
        s.Left += H;
        s.Right += H;
        s.Top += V;
        s.Bottom += V;
    }
    if (s.State == 1 && ctrlHeld) {
        s.Left = std::min(s.AnchorX, w.ViewCursorX);
        s.Right = std::max(s.AnchorX, w.ViewCursorX);
        s.Top = std::min(s.AnchorY, w.ViewCursorY);
        s.Bottom = std::max(s.AnchorY, w.ViewCursorY);
    }
    w.State.SetSelection(s);
    if (dragEnds) w.RefreshBoard();
    if (((Button & 1) || w.State.DrawingOn()) && !fromKeyUp) w.DrawAtCursor();
}

// ---- TEXT ENTRY ----

void TextEntryMode::Leave() {
    // A run of typed text ends with text entry.
    if (!w_.State.DrawingOn()) w_.Doc.EndStroke();
}

void TextEntryMode::AfterKey(int KeyCode, bool) { w_.TextCursorFollow(KeyCode); }

void TextEntryMode::KeyPress(int KeyAscii) {
    frmEdit& w = w_;
    if (KeyAscii < 32) return;
    // The foreground colour picks the text element; black and dark grey give white text.
    int t = 46 + (w.Tool.CurrentBrush().Color & 7);
    if (t == 46) t = 53;
    // Always plain: text tiles carry no stat, whatever the "S" box says for the selected element.
    // Typed characters run into one step.
    w.Doc.BeginStroke();
    w.PlaceTile(w.ViewCursorX + w.HScroll->value(), w.ViewCursorY + w.VScroll->value(), t, KeyAscii, true);
    if (++w.ViewCursorX == w.ViewCols) {
        w.ViewCursorX = 0;
        ++w.ViewCursorY;
    }
    if (w.ViewCursorY == w.ViewRows) w.ViewCursorY = 0;
    w.SyncCursorFromView();
    w.RefreshCursor();
    // Advancing is no jump: the next key continues the run of text.
    w.PrevViewX = w.ViewCursorX;
    w.PrevViewY = w.ViewCursorY;
}

void TextEntryMode::MouseDown(int Button, int, double x, double y) {
    frmEdit& w = w_;
    if (Button != 1) return;
    w.ViewCursorX = w.PrevViewX = ViewColumn(w, x);
    w.ViewCursorY = w.PrevViewY = ViewRow(w, y);
    if (!w.State.DrawingOn()) w.Doc.EndStroke();  // the text cursor jumped
    w.SyncCursorFromView();
    w.RefreshCursor();
}

void TextEntryMode::MouseUp(int) {}  // typing keeps its run of text going

// ---- PASTE ----

void PasteMode::Enter() { w_.BeginPastePreview(); }

// The paste preview is no part of the board: leaving PASTE mode wipes it. The area that was
// copied may lie anywhere by now, so the selection ends with the paste.
void PasteMode::Leave() {
    w_.State.ClearSelection();
    w_.RefreshBoard();
}

// The board drawn again has wiped the preview.
void PasteMode::BoardRedrawn() { w_.BeginPastePreview(); }

void PasteMode::AfterKey(int, bool) { w_.RefreshCursor(); }

void PasteMode::MouseDown(int Button, int, double, double) {
    commands::CommandContext c = w_.Context();
    if (Button == 1) AreaCommands(c).PasteHere();
    else if (Button == 2) toolkit::PopupMenu(w_.mnuPaste);
}

void PasteMode::MouseMove(int, int, bool) {
    w_.State.SetDrawingOn(false);
    SelectionRect s = w_.State.Selection();
    s.State = 0;
    w_.State.SetSelection(s);
    w_.RefreshPaste();
}

// ---- OVERVIEW ----

void OverviewMode::Enter() {
    frmEdit& w = w_;
    if (!view_) {
        view_ = new OverviewView(w.Doc, w.centralWidget(), frmEdit::ToolsHeight);
        QObject::connect(view_, &OverviewView::cellClicked, view_, [this](int bx, int by) { CellClicked(bx, by); });
        QObject::connect(view_, &OverviewView::keyDown, view_, [&w](int KeyCode, int Shift) { w.SimulateKey(KeyCode, Shift); });
    }
    // Where the view stands, when it shows only part of the board.
    const QRect board(0, 0, w.BoardWidth, w.BoardHeight);
    const QRect shown = QRect(w.HScroll->value(), w.VScroll->value(), w.ViewCols, w.ViewRows).intersected(board);
    view_->SetShownCells(shown == board ? QRect() : shown);
    view_->show();
    view_->raise();
    view_->setFocus();
}

void OverviewMode::Leave() {
    if (!view_) return;
    const bool hadFocus = view_->hasFocus();
    view_->hide();
    if (hadFocus) w_.picMain->setFocus();
}

// The overview draws the board with the same glyphs and palette, which may have changed.
void OverviewMode::BoardRedrawn() {
    if (view_) view_->Redraw();
}

void OverviewMode::CellClicked(int bx, int by) {
    frmEdit& w = w_;
    // Only a board larger than the view scrolls.
    if (w.HScroll->isEnabled())
        w.HScroll->setValue(std::clamp(bx - w.ViewCols / 2, w.HScroll->minimum(), w.HScroll->maximum()));
    if (w.VScroll->isEnabled())
        w.VScroll->setValue(std::clamp(by - w.ViewRows / 2, w.VScroll->minimum(), w.VScroll->maximum()));
    w.ViewCursorX = w.PrevViewX = std::clamp(bx - w.HScroll->value(), 0, w.ViewCols - 1);
    w.ViewCursorY = w.PrevViewY = std::clamp(by - w.VScroll->value(), 0, w.ViewRows - 1);
    w.SyncCursorFromView();
    w.State.SetEditorMode(frmEdit::Edit);
    w.RefreshBoard();
    w.RefreshCursor();
}
