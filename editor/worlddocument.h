// WorldDocument: the open world and everything about it that is not the window — the current
// board and the undo stack. Every change a user makes reaches the world as
// an undo command pushed here; the document then says what changed through its signals, and
// the window, the board menu, the caption and the labels redraw from those.
//
// How a feature pushes a change (all of these are one undo step, named by `text` in the Edit
// menu: "Undo <text>"):
//   - one board, any change (dialogs, fills, paste, clear, imports): copy the board, change the
//     copy, hand it over:
//         clsZZTBoard after = doc.World().board(b);
//         ... edit `after` (boardedit:: functions or the board's own methods) ...
//         doc.ReplaceBoard(b, std::move(after), QStringLiteral("Flood Fill"));
//   - painting while a stroke is open (mouse button down, Tab drawing, typing): Paint() with
//     the board after one placement, or PaintTile() for one that writes only its cell's tile;
//     placements of one stroke grow one step. BeginStroke /
//     EndStroke bracket a stroke; a Paint outside a stroke is a step of its own.
//   - boards: AddBoard (empty or with content), DeleteBoard.
//   - world information (the header values the world dialog edits): ChangeWorldInfo.
//   - several boards or the whole world at once (optimizations): copy the world, change the
//     copy, ReplaceWorld(std::move(copy), text). Only boards that differ are kept. A change that
//     deletes or moves boards goes through ChangeWorld, which knows where each board came from.
//   - several steps as one: doc.UndoStack().beginMacro(text) ... endMacro().
//   - a command class of one's own: derive from QUndoCommand, write the world only through
//     EditWorld() inside redo()/undo() (SetBoard for a whole board reports what changed by
//     itself), report the rest with the Notify* functions, and put back the board that was
//     current with RestoreCurrent.
// A change that equals the world as it is pushes nothing. Any other step, a board switch or a
// load splits the open stroke: painting goes on as a new step. Loading, New and switching boards are not steps; loading clears the history. The
// window redraws from the signals: a feature draws nothing itself.
// The world is unsaved exactly when the stack is not at its clean index (IsModified); the
// world's own UnsavedChanges() flag is kept equal to it, for the recovery file.
#pragma once
#include "editor/layer.h"
#include <QObject>
#include <QRect>
#include <QString>
#include <QUndoStack>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/boardedit/worldinfo.h"
#include "world/types.h"
#include "world/zztboard.h"
#include "world/zztworld.h"

class WorldDocument : public QObject {
    Q_OBJECT
public:
    static constexpr int UndoLimit = 200;

    explicit WorldDocument(QObject* parent = nullptr);  // an empty ZZT world, board 0
    ~WorldDocument() override;

    // ---- reading ----
    const clsZZTWorld& World() const { return *world_; }
    int CurrentBoard() const { return current_; }
    // Shots, Dark, Restart, exits and Time of the current board, as cached when it was selected.
    const BoardInfo& CurrentBoardInfo() const { return currentInfo_; }
    bool BoardExists(int b) const { return b >= 0 && b <= world_->BoardCount(); }
    QUndoStack& UndoStack() { return stack_; }
    bool IsModified() const { return !stack_.isClean(); }
    // The world file the world was loaded from or last saved to; empty for a new or recovered
    // world, which has none yet.
    const QString& FilePath() const { return filePath_; }

    // ---- not steps ----
    // Makes b current; a board that does not exist is refused (false, nothing changes).
    bool SelectBoard(int b);
    void NewWorld(bool bSuperZZT);
    // As clsZZTWorld::LoadWorld; on success the history is cleared and the start board selected.
    bool LoadWorld(const std::string& path, std::string& retError, std::string& retWarning,
                   const clsZZTWorld::Ask& ask = {});
    // The world was filled from elsewhere (the recovery file): history cleared, the start board
    // selected, the world unsaved when `unsaved`, and `file` its file (empty: none).
    void WorldReplaced(bool unsaved, const QString& file = {});
    // Makes the current board the start board and saves; a successful save marks the world saved.
    // On failure the world is as before.
    bool SaveWorld(const std::string& path, std::string& retError);
    // The stack's present state is the saved one.
    void MarkSaved();

    // ---- steps ----
    void BeginStroke();
    void EndStroke();
    // A stroke going on continues as a new step (after any other step, a board switch, a load).
    void SplitStroke();
    bool StrokeOpen() const { return stroke_ != 0; }
    // The board after one placement, as a step of its own or merged into the open stroke.
    // False when nothing was pushed (no change, or the user kept a damaged board as it is).
    bool Paint(int b, clsZZTBoard after, const QString& text = QStringLiteral("Paint"));
    // As Paint, for a placement that writes nothing but the tile of cell (x, y)
    // (boardedit::WritesOnlyTile): `place` writes the board in place, and no copy of it is made.
    bool PaintTile(int b, int x, int y, const std::function<void(clsZZTBoard&)>& place,
                   const QString& text = QStringLiteral("Paint"));
    bool ReplaceBoard(int b, clsZZTBoard after, const QString& text);
    // Asked before the first change to a board that could not be read completely and is kept as
    // it was read (clsZZTBoard::IsDamaged); true lets the change replace what could not be read.
    // No keeps the board as it is; within a stroke the answer holds until the stroke ends.
    // Unset, such changes go ahead.
    void SetDamagedEditQuestion(std::function<bool(int board)> ask) { askDamaged_ = std::move(ask); }
    // Appends a board (empty, or a copy of `content`) and makes it current unless told not to.
    // Returns its number; -1 when the world already holds 256 boards (nothing is pushed).
    int AddBoard(const QString& text = QStringLiteral("Add Board"), const clsZZTBoard* content = nullptr,
                 bool makeCurrent = true);
    // Deletes board b (not 0) and makes the board before it current. Returns the number of
    // exits and passages that named it and were cleared; -1 when b cannot be deleted.
    int DeleteBoard(int b);
    void ChangeWorldInfo(const WorldInformation& after, const QString& text = QStringLiteral("World Information"));
    // The world after a change that leaves every board at its number.
    void ReplaceWorld(clsZZTWorld after, const QString& text);
    // A world-wide change: edits `copy` (a copy of the world) and returns, for each board of the
    // copy, the number it had before (empty: every board kept its number). It leaves the boards
    // numbered in `keep` as they are, but for links it sets through clsZZTBoard::SetLink.
    using WorldChange = std::function<std::vector<int>(clsZZTWorld& copy, const std::set<int>& keep)>;
    // Runs `change`; a damaged board it edits asks first, by the number it has now, and a board
    // the user declines is kept by running the change again. When the change cannot leave a
    // declined board as it is, nothing changes (false). The board that was current stays current
    // where the change put it, or the board before it when it is gone.
    bool ChangeWorld(const QString& text, const WorldChange& change);

    // ---- for undo commands ----
    clsZZTWorld& EditWorld() { return *world_; }
    // Puts `content` in board b and reports the cells, information and name that changed.
    void SetBoard(int b, clsZZTBoard content);
    // The tiles inside `cells` of board b were written in place.
    void NotifyCells(int b, QRect cells) { emit boardChanged(b, cells); }
    // Selects b when it exists, without ending the open stroke.
    void RestoreCurrent(int b);
    void NotifyBoardList() { emit boardListChanged(); }
    void NotifyWorldInfo() { emit worldInfoChanged(); }
    void NotifyBoardInfo(int b) { emit boardInfoChanged(b); }

signals:
    // Tiles or stats of board b changed inside `cells` (board cells; the whole board when null).
    void boardChanged(int board, QRect cells);
    // A board's name, exits or settings changed.
    void boardInfoChanged(int board);
    // Boards were added, removed or renumbered.
    void boardListChanged();
    void worldInfoChanged();
    void currentBoardChanged(int board);
    // New, Load or recovery replaced the world (kind, size, every board).
    void worldReplaced();
    // The world became saved (true) or unsaved (false).
    void cleanChanged(bool clean);
    // FilePath changed (load, save under another name, new world).
    void filePathChanged(const QString& path);

private:
    void AfterReplace(const QString& file);
    void SetFilePath(const QString& path);
    void SyncUnsavedFlag();
    // Whether `after` may replace board b: a damaged board asks first, and on Yes `after` is
    // marked edited.
    bool MayEdit(int b, clsZZTBoard& after);
    // The step of the open stroke on board b when it is the newest step and may grow; else null.
    class PaintStrokeCommand* GrowingStroke(int b, int stroke);

    std::unique_ptr<clsZZTWorld> world_;
    int current_ = 0;
    BoardInfo currentInfo_;
    QString filePath_;
    QUndoStack stack_;
    int stroke_ = 0;      // open stroke's number; 0 none
    int lastStroke_ = 0;  // numbers of strokes, and of single placements, never repeat
    std::function<bool(int)> askDamaged_;
    // Editing a damaged board was declined in the gesture going on (until BeginStroke or
    // EndStroke: a split stroke is still the same drag).
    bool declinedInStroke_ = false;
};
