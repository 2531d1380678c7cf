// BoardCommands: the board list's "Add new Board" and "Delete this Board" and its boards, the
// keys that go to another board (the start board, the previous and next, the four exits), Z's
// "Really clear board?", and the File menu's "[&T] Transfer Board" items: boards to and from
// .BRD files, a screenshot of the view, a board made from a small image. Given the document and
// the window that redraws and owns the dialogs.
#pragma once
#include "editor/layer.h"

#include "editor/commands.h"
#include "world/zztworld.h"

class BoardCommands {
public:
    explicit BoardCommands(commands::CommandContext& c) : doc_(c.Doc), window_(c.Window) {}

    // Item `index` of the board list (mnuBoards): board index - 1, or after the boards and a
    // separator "Add new Board" and "Delete this Board".
    void ChooseFromList(int index);
    void ClearAsked();
    void StartBoard();
    void PreviousBoard();  // before the title screen comes the last board
    void NextBoard();      // after the last board comes the title screen
    // Follows the exit of the current board on one side; an exit naming no board is not followed.
    void FollowExit(decltype(BoardInfo::BoardW) BoardInfo::*side);
    void West() { FollowExit(&BoardInfo::BoardW); }
    void North() { FollowExit(&BoardInfo::BoardN); }
    void East() { FollowExit(&BoardInfo::BoardE); }
    void South() { FollowExit(&BoardInfo::BoardS); }

    void ImportBoardFile();   // "[&B] from Board File"
    void ImportFromWorld();   // "[&W] from Another World"
    void ImportImage();       // "[&I] from 60x25 Image"
    void ExportBoardFile();   // "[&B] to Board File"
    void ExportScreenshot();  // "[&S] to Screenshot"

private:
    WorldDocument& doc_;
    frmEdit& window_;
};
