// The Transfer Board submenu: single boards to and from .BRD files, a screenshot of the view,
// and a board made from a small image.
#include <QAction>
#include <QMenu>

#include "editor/frmEdit.h"
#include "editor/modBMPtoBRD.h"
#include "platform/modCOMDLG32.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

void frmEdit::mnuFileTransferIB_Click() {
    const QString path = ShowOpenDialog(this, QStringLiteral("Load BRD Board from File"), BoardFileFilter);
    if (!path.isEmpty()) LoadFile(path, false);
    ConstructMenus();
    RefreshBoard();
}

void frmEdit::mnuFileTransferIW_Click() { toolkit::MsgBox(QStringLiteral("Still under construction...")); }

void frmEdit::mnuFileTransferII_Click() {
    // The conversion runs on a copy of the board; the result is one step.
    clsZZTWorld scratch(World().IsSuperZZT());
    scratch.board(1) = World().board(CurrentBoard());
    ImportImageCommand(this, scratch, 1);
    Doc.ReplaceBoard(CurrentBoard(), scratch.board(1), QStringLiteral("Import Image"));
    RefreshBoard();
}

void frmEdit::mnuFileTransferEB_Click() {
    const QString path = ShowSaveDialog(this, QStringLiteral("Save BRD Board to File"), BoardFileFilter);
    if (path.isEmpty()) return;
    std::string error;
    // Writing a record settles fields of the board it is made from; a copy keeps the world as it is.
    clsZZTBoard board = World().board(CurrentBoard());
    const bool ok = World().IsSuperZZT() ? board.SaveSuperBoardFile(path.toStdString(), error)
                                         : board.SaveBoardFile(path.toStdString(), error);
    if (!ok)
        toolkit::MsgBox(QStringLiteral("The board could not be saved as ") + path + QStringLiteral("\r\n") +
                            QString::fromStdString(error),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Critical, QStringLiteral("Cannot save this file."));
}

void frmEdit::mnuFileTransferES_Click() {
    ExportScreenshotCommand(this, toolkit::FromCP437(World().BoardName(CurrentBoard())));
}

void frmEdit::PopupTransferMenu() { toolkit::PopupMenu(mnuFileTransfer); }
