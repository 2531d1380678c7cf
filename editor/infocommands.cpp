// The board and world information dialogs in the main window: I, the "B" button and
// "[&I] Board Information" open the one, Shift+I, "W" and "[&W] World Information" the other.
// Each is shown modal over the window; closing it with a change is one undo step.
#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "dialogs/frmBoardInfo.h"
#include "dialogs/frmWorldInfo.h"
#include "editor/frmEdit.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

void frmEdit::cmdBoardInfo_Click() {
    if (infoDialog_) return;
    const int b = CurrentBoard();
    std::vector<std::string> names;
    for (int n = 0; n <= World().BoardCount(); ++n) names.push_back(World().BoardName(n));
    auto* d = new frmBoardInfo(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->Fill(World().board(b).Info(), names, b, World().IsSuperZZT());
    infoDialog_ = d;
    BeginModal();
    connect(d, &QDialog::finished, this, [this, d, b](int result) {
        infoDialog_ = nullptr;
        EndModal();
        if (result == QDialog::Accepted && Doc.BoardExists(b)) {
            clsZZTBoard after = World().board(b);
            // Storing a name pads it anew; an unchanged one keeps its bytes.
            if (d->Title() != after.BoardName()) after.SetBoardName(d->Title());
            const BoardInfo i = d->Info();
            after.SetBoardInfo(i.Shots, i.Dark, i.Restart, i.BoardN, i.BoardS, i.BoardW, i.BoardE, i.Time);
            Doc.ReplaceBoard(b, std::move(after), QStringLiteral("Board Information"));
        }
        ConstructMenus();
        SetMode(QString());
    });
    d->open();
}

void frmEdit::cmdWorldInfo_Click() {
    if (infoDialog_) return;
    auto* d = new frmWorldInfo(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->Fill(WorldInformation::Read(World()), World().IsSuperZZT());
    infoDialog_ = d;
    BeginModal();
    connect(d, &QDialog::finished, this, [this, d](int result) {
        infoDialog_ = nullptr;
        EndModal();
        if (result == QDialog::Accepted) Doc.ChangeWorldInfo(d->Values(), QStringLiteral("World Information"));
        SetMode(QString());
    });
    d->open();
}
