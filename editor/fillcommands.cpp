// The fill commands of the Functions menu: flood fills, the rectangle fills and outline, the
// whole board, with or without the fill pattern, and the pattern dialog. Each fill places every
// cell through the placement rules on one copy of the board and is one undo step.
#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <functional>

#include "dialogs/frmFillStyle.h"
#include "editor/boardedit/placement.h"
#include "editor/boardedit/selectsame.h"
#include "editor/frmEdit.h"
#include "editor/toolpanel.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

using boardedit::FillKind;

void frmEdit::RunFill(FillKind kind, const QString& text) {
    const bool pattern = kind == FillKind::FloodPattern || kind == FillKind::RectanglePattern;
    if (pattern && !FillPattern.PatternDefined) {
        mnuFunctionsEditPattern_Click();
        return;
    }
    const int b = CurrentBoard();
    const bool super = World().IsSuperZZT();
    clsZZTBoard after = World().board(b);
    const size_t sizeBefore = World().BoardRecordSize(b);
    // The region is fixed before anything is painted.
    const boardedit::CellSet* chosen = State.SelectedCells();
    const auto cells = chosen && boardedit::FillsCellSet(kind)
                           ? boardedit::FillCellsIn(*chosen, kind, FillPattern)
                           : boardedit::FillCells(after, kind, {CursorX, CursorY}, SelectionArea(), FillPattern);
    BulkFill = true;
    const boardedit::FillOutcome r = boardedit::ApplyCells(after, cells, [&](clsZZTBoard& board, int x, int y) {
        return boardedit::PlaceForFill(board, super, x, y, PlacingBrush());
    });
    BulkFill = false;
    if (Doc.ReplaceBoard(b, std::move(after), text)) WarnBoardSize(b, sizeBefore);  // no step when nothing changed
    if (r.LeftOut > 0)
        toolkit::MsgBox(QStringLiteral("The board holds at most %1 stats besides the player: %2 of the cells to fill "
                                       "were left out.")
                            .arg(MaxStats)
                            .arg(r.LeftOut),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
}

void frmEdit::FloodFill(bool bUsePattern) {
    RunFill(bUsePattern ? FillKind::FloodPattern : FillKind::Flood, QStringLiteral("Flood Fill"));
}

void frmEdit::mnuFunctionsFlood_Click() { FloodFill(false); }
void frmEdit::mnuFunctionsFloodPattern_Click() { FloodFill(true); }
void frmEdit::mnuFunctionsFill_Click() { RunFill(FillKind::Rectangle, QStringLiteral("Fill Area")); }
void frmEdit::mnuFunctionsFillPattern_Click() { RunFill(FillKind::RectanglePattern, QStringLiteral("Pattern Fill")); }
void frmEdit::mnuFunctionsOutline_Click() { RunFill(FillKind::Outline, QStringLiteral("Outline Area")); }
void frmEdit::mnuFunctionsFillAll_Click() { RunFill(FillKind::WholeBoard, QStringLiteral("Fill Board")); }

void frmEdit::mnuFunctionsEditPattern_Click() {
    // Every opening starts from an empty 4 x 4 pattern; edits count at once, so Cancel and the
    // close button keep them too.
    frmFillStyle dialog(boardedit::FillStyle::Fresh(), this);
    BeginModal();
    dialog.exec();
    EndModal();
    FillPattern = dialog.Style();
}
