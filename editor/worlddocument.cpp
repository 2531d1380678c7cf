#include "editor/worlddocument.h"

#include <QFileInfo>

#include <algorithm>

#include "editor/undocommands.h"

// ---- WorldDocument ----

WorldDocument::WorldDocument(QObject* parent) : QObject(parent), world_(std::make_unique<clsZZTWorld>(false)) {
    stack_.setUndoLimit(UndoLimit);
    connect(&stack_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        SyncUnsavedFlag();
        emit cleanChanged(clean);
    });
    connect(&stack_, &QUndoStack::indexChanged, this, [this] { SyncUnsavedFlag(); });
    SelectBoard(0);
}

WorldDocument::~WorldDocument() {
    // The commands refer to the document; they go before it does.
    stack_.clear();
}

void WorldDocument::SyncUnsavedFlag() { world_->SetUnsavedChanges(!stack_.isClean()); }

bool WorldDocument::SelectBoard(int b) {
    if (!BoardExists(b)) return false;
    SplitStroke();
    const bool changed = b != current_;
    current_ = b;
    BoardInfo& i = currentInfo_;
    world_->GetBoardInfo(b, i.Shots, i.Dark, i.Restart, i.BoardN, i.BoardS, i.BoardW, i.BoardE, i.Time);
    if (changed) emit currentBoardChanged(b);
    return true;
}

void WorldDocument::RestoreCurrent(int b) {
    if (!BoardExists(b)) b = std::clamp(b, 0, static_cast<int>(world_->BoardCount()));
    const int stroke = stroke_;
    SelectBoard(b);
    stroke_ = stroke;  // undo and redo do not split a stroke going on
}

void WorldDocument::SetFilePath(const QString& path) {
    // Kept whole, so that a name given relative to the folder of the moment stays right.
    const QString whole = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (whole == filePath_) return;
    filePath_ = whole;
    emit filePathChanged(whole);
}

void WorldDocument::AfterReplace(const QString& file) {
    SetFilePath(file);  // before the world's signals, which redraw the caption
    SplitStroke();
    stack_.clear();
    stack_.setClean();  // clear() keeps a clean state that resetClean() dropped
    const int start = world_->StartBoard();
    current_ = -1;  // the board list changed under it: always announce the selection
    SelectBoard(BoardExists(start) ? start : 0);
    SyncUnsavedFlag();
    emit worldReplaced();
    emit cleanChanged(stack_.isClean());
}

void WorldDocument::NewWorld(bool bSuperZZT) {
    world_->NewWorld(bSuperZZT);
    AfterReplace({});
}

bool WorldDocument::LoadWorld(const std::string& path, std::string& retError, std::string& retWarning,
                              const clsZZTWorld::Ask& ask) {
    const bool ok = world_->LoadWorld(path, retError, retWarning, ask);
    // A declined unidentified file leaves an empty world behind: the old one is gone either way.
    if (ok || retError.empty()) AfterReplace(ok ? QString::fromStdString(path) : QString());
    return ok;
}

void WorldDocument::WorldReplaced(bool unsaved, const QString& file) {
    AfterReplace(file);
    if (unsaved) stack_.resetClean();
    SyncUnsavedFlag();
}

bool WorldDocument::SaveWorld(const std::string& path, std::string& retError) {
    SplitStroke();
    const int oldStart = world_->StartBoard();
    world_->SetStartBoard(current_);
    if (!world_->SaveWorld(path, false, retError)) {
        world_->SetStartBoard(oldStart);
        SyncUnsavedFlag();
        return false;
    }
    SetFilePath(QString::fromStdString(path));
    MarkSaved();
    SyncUnsavedFlag();
    emit worldInfoChanged();  // the world is named after the file now
    return true;
}

void WorldDocument::MarkSaved() {
    stack_.setClean();
    SyncUnsavedFlag();
}

// ---- steps ----

void WorldDocument::BeginStroke() {
    if (stroke_ == 0) stroke_ = ++lastStroke_;
}

void WorldDocument::EndStroke() {
    stroke_ = 0;
    declinedInStroke_ = false;
}

void WorldDocument::SplitStroke() {
    if (stroke_ != 0) stroke_ = ++lastStroke_;
}

bool WorldDocument::MayEdit(int b, clsZZTBoard& after) {
    if (!world_->IsBoardDamaged(b)) return true;
    // One question per stroke: a drag across a damaged board does not ask at every cell.
    if (stroke_ != 0 && declinedInStroke_) return false;
    if (askDamaged_ && !askDamaged_(b)) {
        declinedInStroke_ = stroke_ != 0;
        return false;
    }
    // An edited copy of the board drops the record it was read from; a board that is itself
    // kept as read (an imported damaged board) stays so.
    if (!after.IsDamaged()) after.MarkEdited();
    return true;
}

PaintStrokeCommand* WorldDocument::GrowingStroke(int b, int stroke) {
    // A step done after it, undone, or saved ends the growing: painting goes on as a new step.
    const int top = stack_.index();
    if (top == 0 || top != stack_.count() || top == stack_.cleanIndex()) return nullptr;
    auto* cmd = dynamic_cast<PaintStrokeCommand*>(const_cast<QUndoCommand*>(stack_.command(top - 1)));
    return cmd && cmd->Stroke() == stroke && cmd->Board() == b ? cmd : nullptr;
}

bool WorldDocument::Paint(int b, clsZZTBoard after, const QString& text) {
    if (!BoardExists(b)) return false;
    if (after == world_->board(b)) return false;  // nothing changed: no step
    if (!MayEdit(b, after)) return false;
    const int stroke = stroke_ != 0 ? stroke_ : ++lastStroke_;
    if (PaintStrokeCommand* open = GrowingStroke(b, stroke)) {
        open->PlaceBoard(std::move(after));
        return true;
    }
    auto first = [after = std::move(after)](PaintStrokeCommand& c) mutable { c.PlaceBoard(std::move(after)); };
    stack_.push(new PaintStrokeCommand(*this, b, stroke, text, std::move(first)));
    return true;
}

bool WorldDocument::PaintTile(int b, int x, int y, const std::function<void(clsZZTBoard&)>& place,
                              const QString& text) {
    if (!BoardExists(b) || x < 0 || y < 0 || x >= world_->board(b).Width() || y >= world_->board(b).Height())
        return false;
    if (world_->IsBoardDamaged(b)) {
        // Asking first needs the board as it would be.
        clsZZTBoard after = world_->board(b);
        place(after);
        return Paint(b, std::move(after), text);
    }
    // The placement is tried on the cell and taken back at once: the step writes it.
    clsZZTBoard& board = world_->board(b);
    const auto tileAt = [&] {
        return Tile{static_cast<uint8_t>(board.BoardCol(x, y)), static_cast<uint8_t>(board.BoardID(x, y))};
    };
    const Tile was = tileAt();
    place(board);
    const Tile now = tileAt();
    if (now == was) return false;  // nothing changed: no step
    board.SetBoardID(x, y, was.ID);
    board.SetBoardCol(x, y, was.Color);
    const int stroke = stroke_ != 0 ? stroke_ : ++lastStroke_;
    if (PaintStrokeCommand* open = GrowingStroke(b, stroke)) {
        open->PlaceTile(x, y, now);
        return true;
    }
    stack_.push(new PaintStrokeCommand(*this, b, stroke, text,
                                       [x, y, now](PaintStrokeCommand& c) { c.PlaceTile(x, y, now); }));
    return true;
}

bool WorldDocument::ReplaceBoard(int b, clsZZTBoard after, const QString& text) {
    if (!BoardExists(b)) return false;
    SplitStroke();
    if (after == world_->board(b)) return false;
    if (!MayEdit(b, after)) return false;
    stack_.push(new ReplaceBoardCommand(*this, b, std::move(after), text));
    return true;
}

int WorldDocument::AddBoard(const QString& text, const clsZZTBoard* content, bool makeCurrent) {
    SplitStroke();
    if (world_->BoardCount() >= 255) return -1;
    clsZZTBoard board;
    if (content) {
        board = *content;
    } else {
        board.ResetBoard(world_->IsSuperZZT());
    }
    auto* cmd = new AddBoardCommand(*this, std::move(board), text, makeCurrent);
    stack_.push(cmd);
    return world_->BoardCount();
}

int WorldDocument::DeleteBoard(int b) {
    SplitStroke();
    if (b <= 0 || !BoardExists(b)) return -1;
    auto* cmd = new DeleteBoardCommand(*this, b);
    stack_.push(cmd);
    // The stack may have dropped the oldest step, never the newest one.
    return cmd->Cleared();
}

void WorldDocument::ChangeWorldInfo(const WorldInformation& after, const QString& text) {
    SplitStroke();
    if (after == WorldInformation::Read(*world_)) return;
    stack_.push(new ChangeWorldInfoCommand(*this, after, text));
}

void WorldDocument::ReplaceWorld(clsZZTWorld after, const QString& text) {
    ChangeWorld(text, [&after](clsZZTWorld& copy, const std::set<int>&) {
        copy = std::move(after);
        return std::vector<int>{};
    });
}

bool WorldDocument::ChangeWorld(const QString& text, const WorldChange& change) {
    SplitStroke();
    std::set<int> keep, edit;  // damaged boards declined and accepted, by their numbers now
    for (;;) {
        clsZZTWorld after = *world_;
        std::vector<int> origin = change(after, keep);
        if (after.IsSuperZZT() != world_->IsSuperZZT()) return false;
        const int last = after.BoardCount();
        if (origin.empty())
            for (int i = 0; i <= last; ++i) origin.push_back(i <= world_->BoardCount() ? i : -1);
        origin.resize(static_cast<size_t>(last) + 1, -1);
        bool declined = false;
        for (int i = 0; i <= last; ++i) {
            const int o = origin[static_cast<size_t>(i)];
            if (!BoardExists(o) || !world_->IsBoardDamaged(o)) continue;
            clsZZTBoard& board = after.board(i);
            // Untouched, or only its links renumbered inside the record it keeps.
            if (board.IsDamaged()) continue;
            if (keep.count(o) != 0) {
                // A board at its own number goes back as it is; one that moved cannot.
                if (o != i) return false;
                board = world_->board(o);
                continue;
            }
            if (edit.count(o) != 0 || !askDamaged_ || askDamaged_(o)) {
                edit.insert(o);
                board.MarkEdited();
                continue;
            }
            keep.insert(o);
            declined = true;
        }
        if (declined) continue;  // once more, leaving the declined boards out
        if (after == *world_) return false;
        int current = 0;
        for (int i = 0; i <= last; ++i)
            if (origin[static_cast<size_t>(i)] >= 0 && origin[static_cast<size_t>(i)] <= current_) current = i;
        stack_.push(new ReplaceWorldCommand(*this, after, text, current));
        return true;
    }
}

// ---- for the commands ----

namespace {

// The bounding rectangle of the board cells whose tile or stat differ; null for boards of
// different sizes (all of it), empty (0, 0, 0 x 0 at -1) when nothing differs.
QRect ChangedCells(const clsZZTBoard& a, const clsZZTBoard& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return {};
    int x0 = a.Width(), y0 = a.Height(), x1 = -1, y1 = -1;
    auto add = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= a.Width() || y >= a.Height()) return;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    };
    const auto& ta = a.Tiles();
    const auto& tb = b.Tiles();
    for (size_t i = 0; i < ta.size() && i < tb.size(); ++i)
        if (!(ta[i] == tb[i])) add(static_cast<int>(i) % a.Width(), static_cast<int>(i) / a.Width());
    if (a.HasStatList() && b.HasStatList()) {
        for (int n = 0; n <= 150; ++n) {
            const Stat& sa = a.GetStat(n);
            const Stat& sb = b.GetStat(n);
            if (sa == sb) continue;
            add(sa.X - 1, sa.Y - 1);
            add(sb.X - 1, sb.Y - 1);
        }
    }
    if (x1 < 0) return QRect(-1, -1, 1, 0);  // nothing to redraw
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

}  // namespace

void WorldDocument::SetBoard(int b, clsZZTBoard content) {
    clsZZTBoard& target = world_->board(b);
    const QRect cells = ChangedCells(target, content);
    const bool infoChanged = !(target.Info() == content.Info()) || target.BoardName() != content.BoardName();
    // The board menu marks damaged boards: a board that becomes or stops being one rebuilds it.
    const bool nameChanged =
        target.BoardName() != content.BoardName() || target.IsDamaged() != content.IsDamaged();
    target = std::move(content);
    if (b == current_ && infoChanged) {
        // The cached exits follow a board that was replaced as a whole (undo, redo, imports).
        BoardInfo& i = currentInfo_;
        world_->GetBoardInfo(b, i.Shots, i.Dark, i.Restart, i.BoardN, i.BoardS, i.BoardW, i.BoardE, i.Time);
    }
    if (cells.isNull() || !cells.isEmpty()) emit boardChanged(b, cells);
    if (infoChanged) emit boardInfoChanged(b);
    if (nameChanged) emit boardListChanged();
}
