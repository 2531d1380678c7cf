// The board title menu: the list of the world's boards with "Add new Board" and
// "Delete this Board", rebuilt whenever the boards or their names may have changed; and the
// keys that go to another board.
#include <QAction>

#include "editor/boardcommands.h"
#include "editor/frmEdit.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

// Builds the items in the numbering that ChooseFromList decodes: board b sits at b + 1, followed
// by a separator, the add item and the delete item. With BoardCount 2 the boards take 1 to 3, the
// separator 4, adding 5 and deleting 6. A change to the order here needs the same change there.
void frmEdit::ConstructMenus() {
    // Item 0 is the template the array grows from; it is never shown.
    if (!mnuBoards->Item(0)) mnuBoards->Load(0, QStringLiteral("-"));
    mnuBoards->Item(0)->setVisible(true);
    for (int i = mnuBoards->UBound(); i >= 1; --i) mnuBoards->Unload(i);

    const int N = World().BoardCount();
    for (int b = 1; b <= N + 4; ++b) {
        QString caption;
        if (b <= N + 1)
            caption = QString::number(b - 1) + QStringLiteral(": ") +
                      toolkit::MenuLiteral(toolkit::FromCP437(World().BoardName(b - 1))) +
                      (World().IsBoardDamaged(b - 1) ? QString::fromLatin1(DamagedMark) : QString());
        else if (b == N + 2)
            caption = QStringLiteral("-");
        else if (b == N + 3)
            caption = QStringLiteral("Add new Board");
        else
            caption = QStringLiteral("Delete this Board");
        mnuBoards->Load(b, caption);
    }
    mnuBoards->Item(0)->setVisible(false);
    ConstructRecentMenu();
}

// N is read before anything is added or deleted, since it must match the menu the index came from.
// The separator, N + 2, matches no branch, so that index would only refresh the window.
void BoardCommands::ChooseFromList(int Index) {
    const int N = doc_.World().BoardCount();
    if (Index == N + 3) {
        if (doc_.AddBoard(QStringLiteral("Add Board")) < 0)
            toolkit::MsgBox(QStringLiteral("The world already holds 256 boards, the most a world can hold."),
                            toolkit::MsgButtons::OK, toolkit::MsgIcon::Information, QStringLiteral("Add Board"));
    } else if (Index == N + 4) {
        if (doc_.CurrentBoard() <= 0) {
            toolkit::MsgBox(QStringLiteral("The title screen cannot be deleted."), toolkit::MsgButtons::OK,
                            toolkit::MsgIcon::Information, QStringLiteral("Delete Board"));
        } else {
            const int cleared = doc_.DeleteBoard(doc_.CurrentBoard());
            if (cleared > 0)
                toolkit::MsgBox(cleared == 1 ? QStringLiteral("1 exit or passage led to the deleted board; it now leads nowhere.")
                                             : QStringLiteral("%1 exits and passages led to the deleted board; they now lead nowhere.").arg(cleared),
                                toolkit::MsgButtons::OK, toolkit::MsgIcon::Information, QStringLiteral("Delete Board"));
        }
    } else if (Index >= 1 && Index <= N + 1) {
        doc_.SelectBoard(Index - 1);
    }
    window_.RefreshBoard();
}

void BoardCommands::ClearAsked() {
    if (toolkit::MsgBox(QStringLiteral("Really clear board?"), toolkit::MsgButtons::YesNo) != toolkit::MsgResult::Yes)
        return;
    const int b = doc_.CurrentBoard();
    // The reset works on a copy, so the world's own board is replaced in one step by ReplaceBoard,
    // which also gets the name of the action.
    clsZZTBoard cleared = doc_.World().board(b);
    cleared.ResetBoard(doc_.World().IsSuperZZT());
    doc_.ReplaceBoard(b, std::move(cleared), QStringLiteral("Clear Board"));
}

void BoardCommands::StartBoard() { doc_.SelectBoard(doc_.World().StartBoard()); }

// BoardCount is the highest board number, not how many boards there are, so going back from board
// 0 wraps to it. With BoardCount 5 this leads from 0 to 5, and NextBoard leads from 5 to 0.
void BoardCommands::PreviousBoard() {
    const int b = doc_.CurrentBoard();
    doc_.SelectBoard(b < 1 ? doc_.World().BoardCount() : b - 1);
}

void BoardCommands::NextBoard() {
    const int b = doc_.CurrentBoard();
    doc_.SelectBoard(b < doc_.World().BoardCount() ? b + 1 : 0);
}

void BoardCommands::FollowExit(decltype(BoardInfo::BoardW) BoardInfo::*side) {
    const int exit = doc_.CurrentBoardInfo().*side;
    // An exit of 0 means there is none, so the title screen, board 0, cannot be reached this way.
    if (exit != 0) doc_.SelectBoard(exit);
}
