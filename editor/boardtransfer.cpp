// The Transfer Board submenu: single boards to and from .BRD files, a screenshot of the view,
// and a board made from a small image.
#include "editor/boardcommands.h"
#include "editor/frmEdit.h"
#include "editor/modBMPtoBRD.h"
#include "platform/modCOMDLG32.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

void BoardCommands::ImportBoardFile() {
    const QString path = ShowOpenDialog(&window_, QStringLiteral("Load BRD Board from File"), BoardFileFilter);
    if (!path.isEmpty()) window_.LoadFile(path, false);
    window_.ConstructMenus();
    window_.RefreshBoard();
}

void BoardCommands::ImportFromWorld() { toolkit::MsgBox(QStringLiteral("Still under construction...")); }

void BoardCommands::ImportImage() {
    // The conversion runs on a copy of the board; the result is one step.
    const int b = doc_.CurrentBoard();
    clsZZTWorld scratch(doc_.World().IsSuperZZT());
    scratch.board(1) = doc_.World().board(b);
    ImportImageCommand(&window_, scratch, 1);
    doc_.ReplaceBoard(b, scratch.board(1), QStringLiteral("Import Image"));
    window_.RefreshBoard();
}

void BoardCommands::ExportBoardFile() {
    const QString path = ShowSaveDialog(&window_, QStringLiteral("Save BRD Board to File"), BoardFileFilter);
    if (path.isEmpty()) return;
    std::string error;
    // Writing a record settles fields of the board it is made from; a copy keeps the world as it is.
    clsZZTBoard board = doc_.World().board(doc_.CurrentBoard());
    const bool ok = doc_.World().IsSuperZZT() ? board.SaveSuperBoardFile(path.toStdString(), error)
                                              : board.SaveBoardFile(path.toStdString(), error);
    if (!ok)
        toolkit::MsgBox(QStringLiteral("The board could not be saved as ") + path + QStringLiteral("\r\n") +
                            QString::fromStdString(error),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Critical, QStringLiteral("Cannot save this file."));
}

void BoardCommands::ExportScreenshot() {
    ExportScreenshotCommand(&window_, toolkit::FromCP437(doc_.World().BoardName(doc_.CurrentBoard())));
}
