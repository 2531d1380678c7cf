// The area commands: copy, cut and paste of the selected rectangle with the stats on it, flips
// of the copied area, moving an area, erasing the whole selection, deleting the stats in it,
// and copying one tile into the tile buffer; the window's PASTE mode preview follows the
// cursor. Each change of the board is one undo step.
#include "editor/areacommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>

#include "display/boardview.h"
#include "dialogs/boardsize.h"
#include "display/modFont.h"
#include "editor/frmEdit.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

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

// Delete, Backspace and Space act on the rectangle the view shows.
bool frmEdit::AreaSelected() const { return SelectionArea().Complete(); }

AreaCommands::AreaCommands(commands::CommandContext& c) : doc_(c.Doc), state_(c.State), window_(c.Window) {}

void AreaCommands::CopyArea(bool cut) {
    const boardedit::Area area = window_.SelectionArea();
    const clsZZTWorld& world = doc_.World();
    const int b = doc_.CurrentBoard();
    // An area Select Same chose copies its own cells only.
    const boardedit::CellSet* chosen = state_.SelectedCells();
    boardedit::CopiedBlock block = chosen ? boardedit::CopyCells(world.board(b), *chosen, world.IsSuperZZT())
                                          : boardedit::CopyBlock(world.board(b), area, world.IsSuperZZT());
    if (block.Empty()) return;  // no complete rectangle: the buffer keeps what it had
    boardedit::CopiedBlock& buffer = window_.AreaBuffer;
    buffer = std::move(block);
    // Other programs get the characters; the editor's own paste keeps colours and stats.
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(QString::fromUtf8(boardedit::BlockText(buffer).c_str()));
    if (cut) {
        clsZZTBoard after = world.board(b);
        if (chosen) boardedit::EraseCells(after, *chosen);
        else boardedit::EraseArea(after, area);
        doc_.ReplaceBoard(b, std::move(after), QStringLiteral("Cut"));
    }
}

void AreaCommands::PutSelection() {
    const boardedit::CopiedBlock& buffer = window_.AreaBuffer;
    if (buffer.Empty()) return;
    if (buffer.SuperZZT != doc_.World().IsSuperZZT()) {
        // The two kinds store different elements; a paste would change what the area holds.
        toolkit::MsgBox(buffer.SuperZZT ? QStringLiteral("The copied area comes from a Super ZZT world: it can be "
                                                             "pasted into Super ZZT worlds only.")
                                            : QStringLiteral("The copied area comes from a ZZT world: it can be pasted "
                                                             "into ZZT worlds only."),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
        return;
    }
    if (state_.EditorMode() == EditorState::Paste) window_.BeginPastePreview();
    else state_.SetEditorMode(EditorState::Paste);  // PASTE mode starts the preview as it is entered
}

void AreaCommands::PasteSelection(int x, int y) {
    frmEdit& w = window_;
    if (w.AreaBuffer.Empty()) return;
    const int b = doc_.CurrentBoard();
    clsZZTBoard after = doc_.World().board(b);
    const size_t sizeBefore = doc_.World().BoardRecordSize(b);
    const boardedit::PasteOutcome r = boardedit::PasteBlock(after, w.AreaBuffer, x, y);
    const bool changed = doc_.ReplaceBoard(b, std::move(after), QStringLiteral("Paste"));  // no step when nothing changed
    w.RefreshPaste();
    if (changed) WarnBoardSize(w.World(), b, sizeBefore);
    if (r.StatsLeftOut > 0)
        toolkit::MsgBox(QStringLiteral("The board holds at most %1 stats besides the player: %2 of the pasted stats "
                                       "were left out.")
                            .arg(w.MaxStats)
                            .arg(r.StatsLeftOut),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
}

void AreaCommands::PasteHere() { PasteSelection(state_.cursor.X, state_.cursor.Y); }

void AreaCommands::FlipSelectionH() {
    boardedit::FlipHorizontally(window_.AreaBuffer);
    window_.RefreshPaste();
}

void AreaCommands::FlipSelectionV() {
    boardedit::FlipVertically(window_.AreaBuffer);
    window_.RefreshPaste();
}

void frmEdit::BeginPastePreview() {
    pastePrevX_ = pastePrevY_ = -1;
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
    pastePrevX_ = ViewCursorX;
    pastePrevY_ = ViewCursorY;
    DrawMethod();  // with the preview's outline
}

void AreaCommands::Move() {
    CopyArea(true);
    if (!window_.AreaBuffer.Empty()) PutSelection();
}

void AreaCommands::Deselect() {
    state_.ClearSelection();
    window_.RefreshBoard();
}

void AreaCommands::DeleteObjects() {
    const boardedit::Area area = window_.SelectionArea();
    if (!area.Complete()) return;
    const int b = doc_.CurrentBoard();
    clsZZTBoard after = doc_.World().board(b);
    boardedit::EraseStatsIn(after, area);
    doc_.ReplaceBoard(b, std::move(after), QStringLiteral("Delete Objects"));
}

void AreaCommands::EraseSelectedArea() {
    if (!window_.AreaSelected()) return;
    const int b = doc_.CurrentBoard();
    clsZZTBoard after = doc_.World().board(b);
    if (const boardedit::CellSet* chosen = state_.SelectedCells()) boardedit::EraseCells(after, *chosen);
    else boardedit::EraseArea(after, window_.SelectionArea());
    doc_.ReplaceBoard(b, std::move(after), QStringLiteral("Erase Area"));
}

void AreaCommands::CopyTile() {
    const clsZZTWorld& w = doc_.World();
    const int b = doc_.CurrentBoard(), x = state_.cursor.X, y = state_.cursor.Y;
    ToolSelection& tool = window_.Tool;
    tool.FillStats(w, b, x, y);
    // Copies of a tile taken from the board need no stat editor.
    tool.SetParamsChosen(true);
    tool.AddToBuffer(w.BoardID(b, x, y), w.BoardCol(b, x, y), w.ObjectCharAt(b, x, y, 1));
}
