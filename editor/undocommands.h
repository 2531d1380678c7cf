// The undo commands of the world document, one small class per kind of step. Each keeps what
// it needs to go both ways exactly and writes the world only through the document.
#pragma once
#include "editor/layer.h"
#include <QUndoCommand>
#include <optional>
#include <vector>

#include "editor/boardedit/boarddeletion.h"
#include "editor/worlddocument.h"

// Ids for mergeWith: only paint strokes merge.
enum UndoCommandId { PaintStrokeId = 1 };

// One board before and after a change of any kind; the board that was current comes back too.
class ReplaceBoardCommand : public QUndoCommand {
public:
    ReplaceBoardCommand(WorldDocument& doc, int board, clsZZTBoard after, const QString& text);
    void undo() override;
    void redo() override;
    int Board() const { return board_; }
    size_t BytesKept() const;

protected:
    WorldDocument& doc_;
    int board_;
    int currentBefore_;
    clsZZTBoard before_, after_;
};

// A stroke of painting: grows by merging the placements of one stroke into one step.
class PaintStrokeCommand : public ReplaceBoardCommand {
public:
    PaintStrokeCommand(WorldDocument& doc, int board, clsZZTBoard after, const QString& text, int stroke);
    int id() const override { return PaintStrokeId; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    int stroke_;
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
