// The undo commands of the world document, one small class per kind of step. Each keeps what
// it needs to go both ways exactly and writes the world only through the document.
#pragma once
#include "editor/layer.h"
#include <QUndoCommand>
#include <functional>
#include <optional>
#include <vector>

#include "editor/boardedit/boarddeletion.h"
#include "editor/worlddocument.h"

// One board before and after a change of any kind; the board that was current comes back too.
class ReplaceBoardCommand : public QUndoCommand {
public:
    ReplaceBoardCommand(WorldDocument& doc, int board, clsZZTBoard after, const QString& text);
    void undo() override;
    void redo() override;
    int Board() const { return board_; }
    size_t BytesKept() const;

private:
    WorldDocument& doc_;
    int board_;
    int currentBefore_;
    clsZZTBoard before_, after_;
};

// A stroke of painting as one step. The board as it was before the stroke is kept once; the
// placements then write the world's board in place, and the board as the stroke left it is kept
// only once the step is undone, so that a placement costs no copy of the board.
class PaintStrokeCommand : public QUndoCommand {
public:
    // `first` is the stroke's first placement, made by the first redo.
    PaintStrokeCommand(WorldDocument& doc, int board, int stroke, const QString& text,
                       std::function<void(PaintStrokeCommand&)> first);
    void undo() override;
    void redo() override;
    int Board() const { return board_; }
    int Stroke() const { return stroke_; }
    size_t BytesKept() const;

    // Placements of the stroke while it is the newest step (done, nothing above it).
    void PlaceBoard(clsZZTBoard after);
    // A placement that writes nothing but the tile of cell (x, y).
    void PlaceTile(int x, int y, Tile tile);

private:
    void Continue();
    WorldDocument& doc_;
    int board_;
    int stroke_;
    int currentBefore_;
    clsZZTBoard before_;
    std::optional<clsZZTBoard> after_;  // taken from the world when the step is undone
    std::function<void(PaintStrokeCommand&)> first_;
};

// A board appended after the last one (empty or with content), made current.
class AddBoardCommand : public QUndoCommand {
public:
    AddBoardCommand(WorldDocument& doc, clsZZTBoard content, const QString& text, bool makeCurrent);
    void undo() override;
    void redo() override;
    int Board() const { return board_; }

private:
    WorldDocument& doc_;
    clsZZTBoard content_;
    int board_ = -1;
    int currentBefore_;
    bool makeCurrent_;
};

// A board deleted, with the links that named it cleared and later ones moved down.
class DeleteBoardCommand : public QUndoCommand {
public:
    DeleteBoardCommand(WorldDocument& doc, int board);
    void undo() override;
    void redo() override;
    int Cleared() const { return record_.Cleared; }

private:
    WorldDocument& doc_;
    int board_;
    int currentBefore_;
    boardedit::BoardDeletion record_;
};

// The world header's values (name, player state, flags) before and after.
class ChangeWorldInfoCommand : public QUndoCommand {
public:
    ChangeWorldInfoCommand(WorldDocument& doc, const WorldInformation& after, const QString& text);
    void undo() override;
    void redo() override;

private:
    WorldDocument& doc_;
    clsZZTWorld::Header before_;
    std::optional<clsZZTWorld::Header> after_;  // known after the first redo
    WorldInformation value_;
};

// Several boards or the whole world at once: the header and every board that differs, both ways.
class ReplaceWorldCommand : public QUndoCommand {
public:
    // afterCurrent: the board current once the step is done (and each time it is redone).
    ReplaceWorldCommand(WorldDocument& doc, const clsZZTWorld& after, const QString& text, int afterCurrent);
    void undo() override;
    void redo() override;
    size_t BytesKept() const;

private:
    struct Side {
        clsZZTWorld::Header header;
        int lastBoard = 0;
        std::vector<std::pair<int, clsZZTBoard>> boards;  // the boards that differ
        int current = 0;
    };
    void Apply(const Side& s);
    WorldDocument& doc_;
    Side before_, after_;
};
