/*
 * Undo steps for the world document, from a single board to the whole world. QUndoStack calls redo
 * when a command is pushed, so redo also makes the change the first time, and several commands
 * record there what later calls need. Each step works through the document, which is told what
 * changed and which board to show. Undo and redo rely on the stack's order: each expects the world
 * as the neighbouring step left it.
 */
#include "editor/undocommands.h"

#include <algorithm>

namespace {

// An estimate: the tiles, plus, when the board has a stat list, its 151 stat slots (0 to 150) with
// the length of their code.
size_t BoardBytes(const clsZZTBoard& b) {
    size_t n = sizeof(clsZZTBoard) + b.Tiles().size() * sizeof(Tile);
    if (b.HasStatList())
        for (int i = 0; i <= 150; ++i) n += sizeof(Stat) + b.GetStat(i).Code.size();
    return n;
}

}  // namespace

// ---- ReplaceBoardCommand ----

ReplaceBoardCommand::ReplaceBoardCommand(WorldDocument& doc, int board, clsZZTBoard after, const QString& text)
    : QUndoCommand(text),
      doc_(doc),
      board_(board),
      currentBefore_(doc.CurrentBoard()),
      before_(doc.World().board(board)),
      after_(std::move(after)) {}

void ReplaceBoardCommand::undo() {
    doc_.SetBoard(board_, before_);
    // The board edited need not be the one that was showing, so undo returns to the earlier one
    // while redo goes to the edited one.
    doc_.RestoreCurrent(currentBefore_);
}

void ReplaceBoardCommand::redo() {
    doc_.SetBoard(board_, after_);
    doc_.RestoreCurrent(board_);
}

size_t ReplaceBoardCommand::BytesKept() const { return sizeof(*this) + BoardBytes(before_) + BoardBytes(after_); }

// ---- PaintStrokeCommand ----

PaintStrokeCommand::PaintStrokeCommand(WorldDocument& doc, int board, int stroke, const QString& text,
                                       std::function<void(PaintStrokeCommand&)> first)
    : QUndoCommand(text),
      doc_(doc),
      board_(board),
      stroke_(stroke),
      currentBefore_(doc.CurrentBoard()),
      before_(doc.World().board(board)),
      first_(std::move(first)) {}

void PaintStrokeCommand::redo() {
    if (first_) {
        // The first run does the painting itself; later ones put back the board that undo saved.
        // The function is moved out and cleared before the call because a moved-from std::function
        // may still test as set, which would paint again on the next redo.
        const auto first = std::move(first_);
        first_ = nullptr;
        first(*this);
    } else if (after_) {
        doc_.SetBoard(board_, *after_);
    }
    doc_.RestoreCurrent(board_);
}

void PaintStrokeCommand::undo() {
    // Undo always finds the world as the step left it.
    if (!after_) after_ = doc_.World().board(board_);
    doc_.SetBoard(board_, before_);
    doc_.RestoreCurrent(currentBefore_);
}

// Must run before any further painting on this step. A kept after_ would make the next undo skip
// its snapshot, and redo would then lose the tiles added since.
void PaintStrokeCommand::Continue() {
    // Redone and painted on: the world holds the stroke's end again.
    after_.reset();
}

void PaintStrokeCommand::PlaceBoard(clsZZTBoard after) {
    Continue();
    doc_.SetBoard(board_, std::move(after));
}

void PaintStrokeCommand::PlaceTile(int x, int y, Tile tile) {
    Continue();
    // Edits the board in place and reports one cell, which spares replacing the whole board for
    // each tile of a stroke.
    clsZZTBoard& board = doc_.EditWorld().board(board_);
    board.SetBoardID(x, y, tile.ID);
    board.SetBoardCol(x, y, tile.Color);
    doc_.NotifyCells(board_, QRect(x, y, 1, 1));
}

size_t PaintStrokeCommand::BytesKept() const {
    // The figure grows by a board once the step has been undone, and shrinks again when the stroke
    // continues.
    return sizeof(*this) + BoardBytes(before_) + (after_ ? BoardBytes(*after_) : 0);
}

// ---- AddBoardCommand ----

AddBoardCommand::AddBoardCommand(WorldDocument& doc, clsZZTBoard content, const QString& text, bool makeCurrent)
    : QUndoCommand(text),
      doc_(doc),
      content_(std::move(content)),
      currentBefore_(doc.CurrentBoard()),
      makeCurrent_(makeCurrent) {}

void AddBoardCommand::redo() {
    clsZZTWorld& w = doc_.EditWorld();
    // Boards are numbered from 0 and BoardCount is the last number: with a count of 4 the new
    // board is 5. It is worked out on each redo.
    board_ = w.BoardCount() + 1;
    if (!w.InsertBoard(board_, content_)) {
        // The world took no board, so there is nothing to undo; QUndoStack drops a command marked
        // obsolete.
        setObsolete(true);
        return;
    }
    doc_.NotifyBoardList();
    doc_.RestoreCurrent(makeCurrent_ ? board_ : currentBefore_);
}

void AddBoardCommand::undo() {
    clsZZTWorld& w = doc_.EditWorld();
    // Only the last board is removed; if the count no longer matches, the world is left alone.
    if (board_ != w.BoardCount()) return;
    // Leave the board before taking it away, so that nothing shows a board that is gone.
    doc_.RestoreCurrent(currentBefore_ < board_ ? currentBefore_ : 0);
    w.RemoveBoard(board_);
    doc_.NotifyBoardList();
}

// ---- DeleteBoardCommand ----

DeleteBoardCommand::DeleteBoardCommand(WorldDocument& doc, int board)
    : QUndoCommand(QStringLiteral("Delete Board")), doc_(doc), board_(board), currentBefore_(doc.CurrentBoard()) {}

void DeleteBoardCommand::redo() {
    clsZZTWorld& w = doc_.EditWorld();
    // Moves off the board before it goes: deleting board 3 shows board 2. This needs board_ to be
    // at least 1.
    doc_.RestoreCurrent(board_ - 1);
    record_ = boardedit::DeleteBoard(w, board_);
    // Selecting again reads the current board's exits anew: they may have moved.
    doc_.RestoreCurrent(board_ - 1);
    doc_.NotifyBoardList();
}

void DeleteBoardCommand::undo() {
    // Uses the record of the latest redo. The earlier current board is selected only afterwards,
    // when its number is valid again.
    boardedit::UndoDeleteBoard(doc_.EditWorld(), record_);
    doc_.RestoreCurrent(currentBefore_);
    doc_.NotifyBoardList();
}

// ---- ChangeWorldInfoCommand ----

ChangeWorldInfoCommand::ChangeWorldInfoCommand(WorldDocument& doc, const WorldInformation& after,
                                               const QString& text)
    : QUndoCommand(text), doc_(doc), before_(doc.World().GetHeader()), value_(after) {}

void ChangeWorldInfoCommand::redo() {
    clsZZTWorld& w = doc_.EditWorld();
    if (after_) {
        w.SetHeader(*after_);
    } else {
        value_.WriteTo(w);
        // The first run writes the edited values and keeps the resulting header; later redos set
        // that header whole, as undo does with the old one.
        after_ = w.GetHeader();
    }
    doc_.NotifyWorldInfo();
}

void ChangeWorldInfoCommand::undo() {
    doc_.EditWorld().SetHeader(before_);
    doc_.NotifyWorldInfo();
}

// ---- ReplaceWorldCommand ----

ReplaceWorldCommand::ReplaceWorldCommand(WorldDocument& doc, const clsZZTWorld& after, const QString& text,
                                         int afterCurrent)
    : QUndoCommand(text), doc_(doc) {
    const clsZZTWorld& now = doc.World();
    before_.header = now.GetHeader();
    before_.lastBoard = now.BoardCount();
    before_.current = doc.CurrentBoard();
    after_.header = after.GetHeader();
    after_.lastBoard = after.BoardCount();
    after_.current = std::clamp<int>(afterCurrent, 0, after.BoardCount());
    // Runs to the longer world's end. Going from last board 5 to 3, boards 4 and 5 are stored only
    // in before_, while boards equal on both sides are stored in neither.
    const int last = std::max(before_.lastBoard, after_.lastBoard);
    for (int i = 0; i <= last; ++i) {
        const bool inBefore = i <= before_.lastBoard, inAfter = i <= after_.lastBoard;
        if (inBefore && inAfter && now.board(i) == after.board(i)) continue;
        if (inBefore) before_.boards.emplace_back(i, now.board(i));
        if (inAfter) after_.boards.emplace_back(i, after.board(i));
    }
}

// Assumes the world holds the other side, since boards equal on both are not in the list and are
// left as they stand.
void ReplaceWorldCommand::Apply(const Side& s) {
    clsZZTWorld& w = doc_.EditWorld();
    // The current board must exist throughout: with board 5 showing and 3 as the last one, board 3
    // is shown before any are removed.
    doc_.RestoreCurrent(std::min(doc_.CurrentBoard(), s.lastBoard));
    while (w.BoardCount() > s.lastBoard) w.RemoveBoard(w.BoardCount());
    while (w.BoardCount() < s.lastBoard) w.InsertBoard(w.BoardCount() + 1, clsZZTBoard());
    w.SetHeader(s.header);
    // Boards appended blank above get their content here, because a board that only this side has
    // is always in its list.
    for (const auto& [b, board] : s.boards) doc_.SetBoard(b, board);
    doc_.RestoreCurrent(s.current);
    doc_.NotifyBoardList();
    doc_.NotifyWorldInfo();
}

void ReplaceWorldCommand::undo() { Apply(before_); }

void ReplaceWorldCommand::redo() { Apply(after_); }

size_t ReplaceWorldCommand::BytesKept() const {
    size_t n = sizeof(*this);
    // Counts only the stored boards, so a replacement that changes little costs little.
    for (const Side* s : {&before_, &after_})
        for (const auto& [b, board] : s->boards) n += sizeof(int) + BoardBytes(board);
    return n;
}
