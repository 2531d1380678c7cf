// Tile placement of the main window: every tile the user paints goes through PlaceTile, which
// applies the placement rules to a copy of the board and hands the result to the document.
#include <QScrollBar>

#include "editor/boardedit/placement.h"
#include "editor/frmEdit.h"
#include "world/elements.h"
#include "world/random.h"
#include "world/zztworld.h"

Brush frmEdit::PlacingBrush() const {
    Brush brush = Tool.CurrentBrush();
    if (Tool.RandomBufferUse() > 0) {
        const TileBufferSlot& slot =
            Tool.TileBuffer()[static_cast<size_t>(kovrandom::Between(0, Tool.RandomBufferUse() - 1))];
        brush.Element = slot.Element;
        brush.Color = slot.Color;
    }
    return brush;
}

std::pair<int, int> frmEdit::PlaceTile(int x, int y, int element, int colour, bool plain) {
    const int b = CurrentBoard();
    const Brush brush = PlacingBrush();
    if (x < 0 || x >= BoardWidth || y < 0 || y >= BoardHeight) return {element, colour};

    const bool super = World().IsSuperZZT();
    const auto text = [&](int placed) {
        return plain && placed == 0 ? QStringLiteral("Erase") : QStringLiteral("Paint");
    };
    if (boardedit::WritesOnlyTile(World().board(b), x, y, brush, element, plain)) {
        // The common stroke of plain tiles: written in place, without a copy of the board.
        boardedit::PlaceResult r;
        const auto place = [&](clsZZTBoard& board) {
            r = boardedit::PlaceTile(board, super, x, y, brush, element, colour, plain);
        };
        const bool painted = Doc.PaintTile(b, x, y, place, text(element == -1 ? brush.Element : element));
        if (r.Changed && !painted) return {element, colour};
        return {r.Element, r.Color};
    }
    clsZZTBoard after = World().board(b);
    const auto r = boardedit::PlaceTile(after, super, x, y, brush, element, colour, plain);
    // A damaged board the user chose to keep as it is takes no paint, nor a stat editor.
    if (r.Changed && !Doc.Paint(b, std::move(after), text(r.Element))) return {element, colour};
    if (r.StatPlaced && ElementHasStats(r.Element) && !BulkFill) {
        if (boardedit::NeedsNoStatEditor(r.Element))
            Tool.SetParamsChosen(true);
        else if (!Tool.CurrentBrush().Template.ParamsChosen)
            RequestStatEditor(x, y);
    }
    return {r.Element, r.Color};
}

void frmEdit::PlaceLine(int x0, int y0, int x1, int y1) {
    for (const auto& [x, y] : boardedit::LineCells(x0, y0, x1, y1)) PlaceTile(x, y, -1, -1, false);
}

void frmEdit::DrawAtCursor() {
    if (State.ContinuousLines())
        PlaceLine(LastCursorX, LastCursorY, CursorX, CursorY);
    else
        PlaceTile(CursorX, CursorY, -1, -1, false);
}
