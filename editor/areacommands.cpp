// The area commands: copy, cut and paste of the selected rectangle with the stats on it, the
// PASTE mode with its preview following the cursor, flips, moving an area, erasing or painting
// the whole selection, and deleting the stats in it. Each change of the board is one undo step.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>

#include "display/boardview.h"
#include "display/modFont.h"
#include "editor/frmEdit.h"
#include "editor/toolpanel.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

namespace {
const QRgb kPasteOutline = qRgb(255, 255, 0);
}

boardedit::Area frmEdit::SelectionArea() const {
    const SelectionRect& s = State.Selection();
    boardedit::Area a{s.Left, s.Top, s.Right, s.Bottom};
    // While the rectangle is being dragged its sides are view cells.
    if (s.State == 1 && a.Complete()) {
        const int H = HScroll->value(), V = VScroll->value();
        a.Left += H, a.Right += H, a.Top += V, a.Bottom += V;
    }
    return a;
}

// The yellow rectangle stays on the view after a paste, and the area commands still take it:
// Delete, Backspace and Space act on what the view shows too.
bool frmEdit::AreaSelected() const { return SelectionArea().Complete(); }

void frmEdit::CopyArea(bool cut) {
    const boardedit::Area area = SelectionArea();
    const int b = CurrentBoard();
    // An area Select Same chose copies its own cells only.
    const boardedit::CellSet* chosen = State.SelectedCells();
    boardedit::CopiedBlock block = chosen ? boardedit::CopyCells(World().board(b), *chosen, World().IsSuperZZT())
                                          : boardedit::CopyBlock(World().board(b), area, World().IsSuperZZT());
    if (block.Empty()) return;  // no complete rectangle: the buffer keeps what it had
    AreaBuffer = std::move(block);
    // Other programs get the characters; the editor's own paste keeps colours and stats.
    if (QClipboard* c = QGuiApplication::clipboard())
        c->setText(QString::fromUtf8(boardedit::BlockText(AreaBuffer).c_str()));
    if (cut) {
        clsZZTBoard after = World().board(b);
        if (chosen) boardedit::EraseCells(after, *chosen);
        else boardedit::EraseArea(after, area);
        Doc.ReplaceBoard(b, std::move(after), QStringLiteral("Cut"));
    }
}

void frmEdit::PutSelection() {
    if (AreaBuffer.Empty()) return;
    if (AreaBuffer.SuperZZT != World().IsSuperZZT()) {
        // The two kinds store different elements; a paste would change what the area holds.
        toolkit::MsgBox(AreaBuffer.SuperZZT ? QStringLiteral("The copied area comes from a Super ZZT world: it can be "
                                                             "pasted into Super ZZT worlds only.")
                                            : QStringLiteral("The copied area comes from a ZZT world: it can be pasted "
                                                             "into ZZT worlds only."),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
        return;
    }
    if (State.EditorMode() == Paste) BeginPastePreview();
    else State.SetEditorMode(Paste);  // PASTE mode starts the preview as it is entered
}

void frmEdit::BeginPastePreview() {
    pastePrevX_ = pastePrevY_ = -1;
    RefreshPaste();
}

void frmEdit::PasteSelection(int x, int y) {
    if (AreaBuffer.Empty()) return;
    const int b = CurrentBoard();
    clsZZTBoard after = World().board(b);
    const size_t sizeBefore = World().BoardRecordSize(b);
    const boardedit::PasteOutcome r = boardedit::PasteBlock(after, AreaBuffer, x, y);
    const bool changed = Doc.ReplaceBoard(b, std::move(after), QStringLiteral("Paste"));  // no step when nothing changed
    RefreshPaste();
    if (changed) WarnBoardSize(b, sizeBefore);
    if (r.StatsLeftOut > 0)
        toolkit::MsgBox(QStringLiteral("The board holds at most %1 stats besides the player: %2 of the pasted stats "
                                       "were left out.")
                            .arg(MaxStats)
                            .arg(r.StatsLeftOut),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
}

void frmEdit::FlipSelectionH() {
    boardedit::FlipHorizontally(AreaBuffer);
    RefreshPaste();
}

void frmEdit::FlipSelectionV() {
    boardedit::FlipVertically(AreaBuffer);
    RefreshPaste();
}

void frmEdit::RefreshPaste() {
    if (State.EditorMode() != Paste || !modFont::Frame(0) || AreaBuffer.Empty()) return;
    SyncView();
    const int w = AreaBuffer.Width, h = AreaBuffer.Height;
    // The cells the last preview covered show the board again.
    if (pastePrevX_ >= 0)
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                View->DrawTileAt(pastePrevX_ + c, pastePrevY_ + r);  // cells off the view do nothing
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const int vx = ViewCursorX + c, vy = ViewCursorY + r;
            if (vx >= ViewCols || vy >= ViewRows || AreaBuffer.At(c, r).Outside) continue;
            int glyph = 0, colour = 0;
            boardedit::CellLook(AreaBuffer, c, r, glyph, colour);
            modFont::DrawCell(vx, vy, glyph, colour);
        }
    View->PasteX = CursorX;
    View->PasteY = CursorY;
    View->PasteW = w;
    View->PasteH = h;
    DrawMethod();
    View->DrawUnitsRect(ViewCursorX * 8, ViewCursorY * 16, (ViewCursorX + w) * 8 - 1, (ViewCursorY + h) * 16 - 1,
                        kPasteOutline);
    picMain->update();
    pastePrevX_ = ViewCursorX;
    pastePrevY_ = ViewCursorY;
}

void frmEdit::mnuFunctionsMoveRect_Click() {
    CopyArea(true);
    if (!AreaBuffer.Empty()) PutSelection();
}

void frmEdit::mnuFunctionsDeselect_Click() { State.ClearSelection(); }

void frmEdit::mnuFunctionDeleteObjectsRect_Click() {
    const boardedit::Area area = SelectionArea();
    if (!area.Complete()) return;
    const int b = CurrentBoard();
    clsZZTBoard after = World().board(b);
    boardedit::EraseStatsIn(after, area);
    Doc.ReplaceBoard(b, std::move(after), QStringLiteral("Delete Objects"));
}

void frmEdit::EraseSelectedArea() {
    if (!AreaSelected()) return;
    const int b = CurrentBoard();
    clsZZTBoard after = World().board(b);
    if (const boardedit::CellSet* chosen = State.SelectedCells()) boardedit::EraseCells(after, *chosen);
    else boardedit::EraseArea(after, SelectionArea());
    Doc.ReplaceBoard(b, std::move(after), QStringLiteral("Erase Area"));
}
