/*
 * Runs the fills on a copy of the current board and hands the finished copy to the document in one
 * replacement. The menu methods only choose a kind and a step text; Run finds the cells, places
 * the brush and reports what did not fit. A pattern fill without a defined pattern ends after the
 * dialog and paints nothing, so the command must be given again.
 */
#include "editor/fillcommands.h"

#include "dialogs/boardsize.h"
#include "dialogs/frmFillStyle.h"
#include "editor/boardedit/placement.h"
#include "editor/boardedit/selectsame.h"
#include "editor/frmEdit.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

using boardedit::FillKind;

void FillCommands::Run(FillKind kind, const QString& text) {
    frmEdit& w = window_;
    const bool pattern = kind == FillKind::FloodPattern || kind == FillKind::RectanglePattern;
    if (pattern && !w.FillPattern.PatternDefined) {
        EditPattern();
        return;
    }
    const int b = doc_.CurrentBoard();
    const bool super = doc_.World().IsSuperZZT();
    clsZZTBoard after = doc_.World().board(b);
    // Measured before the replacement, because afterwards the world no longer holds the old board.
    const size_t sizeBefore = doc_.World().BoardRecordSize(b);
    // The region is fixed before anything is painted.
    const boardedit::CellSet* chosen = state_.SelectedCells();
    // Cells chosen by Select Same take precedence while they still count and the kind can work on
    // a set. Otherwise the region comes from the cursor, the selection area and the pattern.
    const auto cells =
        chosen && boardedit::FillsCellSet(kind)
            ? boardedit::FillCellsIn(*chosen, kind, w.FillPattern)
            : boardedit::FillCells(after, kind, {state_.cursor.X, state_.cursor.Y}, w.SelectionArea(), w.FillPattern);
    w.BulkFill = true;
    // PlacingBrush is asked anew for each cell placed, not once for the whole fill.
    const boardedit::FillOutcome r = boardedit::ApplyCells(after, cells, [&](clsZZTBoard& board, int x, int y) {
        return boardedit::PlaceForFill(board, super, x, y, w.PlacingBrush());
    });
    w.BulkFill = false;
    // The copy is moved away here, so nothing below may read it; the report needs only r.
    if (doc_.ReplaceBoard(b, std::move(after), text)) WarnBoardSize(w.World(), b, sizeBefore);  // no step when nothing changed
    if (r.LeftOut > 0)
        toolkit::MsgBox(QStringLiteral("The board holds at most %1 stats besides the player: %2 of the cells to fill "
                                       "were left out.")
                            .arg(w.MaxStats)
                            .arg(r.LeftOut),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
}

void FillCommands::FloodFill(bool bUsePattern) {
    Run(bUsePattern ? FillKind::FloodPattern : FillKind::Flood, QStringLiteral("Flood Fill"));
}

void FillCommands::FillArea() { Run(FillKind::Rectangle, QStringLiteral("Fill Area")); }
void FillCommands::FillPatternArea() { Run(FillKind::RectanglePattern, QStringLiteral("Pattern Fill")); }
void FillCommands::Outline() { Run(FillKind::Outline, QStringLiteral("Outline Area")); }
void FillCommands::FillBoard() { Run(FillKind::WholeBoard, QStringLiteral("Fill Board")); }

void FillCommands::EditPattern() {
    // Every opening starts from an empty 4 x 4 pattern; edits count at once, so Cancel and the
    // close button keep them too.
    frmFillStyle dialog(boardedit::FillStyle::Fresh(), &window_);
    window_.BeginModal();
    dialog.exec();
    window_.EndModal();
    window_.FillPattern = dialog.Style();
}
