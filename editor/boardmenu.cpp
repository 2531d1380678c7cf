// The board title menu: the list of the world's boards with "Add new Board" and
// "Delete this Board", rebuilt whenever the boards or their names may have changed.
#include <QAction>

#include "editor/frmEdit.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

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

void frmEdit::mnuBoards_Click(int Index) {
    const int N = World().BoardCount();
    if (Index == N + 3) {
        if (Doc.AddBoard(QStringLiteral("Add Board")) < 0)
            toolkit::MsgBox(QStringLiteral("The world already holds 256 boards, the most a world can hold."),
                            toolkit::MsgButtons::OK, toolkit::MsgIcon::Information, QStringLiteral("Add Board"));
    } else if (Index == N + 4) {
        if (CurrentBoard() <= 0) {
            toolkit::MsgBox(QStringLiteral("The title screen cannot be deleted."), toolkit::MsgButtons::OK,
                            toolkit::MsgIcon::Information, QStringLiteral("Delete Board"));
        } else {
            const int cleared = Doc.DeleteBoard(CurrentBoard());
            if (cleared > 0)
                toolkit::MsgBox(cleared == 1 ? QStringLiteral("1 exit or passage led to the deleted board; it now leads nowhere.")
                                             : QStringLiteral("%1 exits and passages led to the deleted board; they now lead nowhere.").arg(cleared),
                                toolkit::MsgButtons::OK, toolkit::MsgIcon::Information, QStringLiteral("Delete Board"));
        }
    } else if (Index >= 1 && Index <= N + 1) {
        SelectBoard(Index - 1);
    }
    RefreshBoard();
}
