// The stat editor and the code libraries in the main window: "[&E] Edit Tile...", the stat editor
// that opens once a stroke that placed a stat has ended, writing its result back as one undo
// step, the F5 "Object Libraries" menu, and library files opened by name.
#include <QCheckBox>
#include <QMenu>
#include <QTabWidget>
#include <algorithm>

#include "dialogs/boardsize.h"
#include "dialogs/clsCodeBox.h"
#include "dialogs/clsZZTLibrary.h"
#include "dialogs/frmStatInfo.h"
#include "editor/frmEdit.h"
#include "editor/toolpanel.h"
#include "editor/worldcheckwindow.h"
#include "platform/modCOMDLG32.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

namespace {

const QString kLibraryFilter = QStringLiteral(
    "All Openable Files|*.ZZM;*.ZZL;*.TXT|ZZM Music Library (*.ZZM)|*.ZZM|ZZL Object Library (*.ZZL)|*.ZZL|Text "
    "File (*.TXT)|*.TXT|All Files|*.*");

}  // namespace

void frmEdit::mnuFunctionsEditStats_Click() { OpenStatEditor(CursorX, CursorY); }

void frmEdit::RequestStatEditor(int x, int y) {
    // The first stat a stroke placed is edited once the stroke is over.
    if (!pendingStatEditor_) pendingStatEditor_ = PendingStatEditor{CurrentBoard(), x, y};
}

void frmEdit::OpenPendingStatEditor() {
    if (!pendingStatEditor_ || Doc.StrokeOpen() || statEditor_) return;
    const PendingStatEditor p = *std::exchange(pendingStatEditor_, std::nullopt);
    // Painting over it in the same stroke, or leaving the board, leaves nothing to edit.
    if (p.board == CurrentBoard()) OpenStatEditor(p.x, p.y);
}

void frmEdit::OpenStatEditor(int x, int y, const std::string& appendCode) {
    if (statEditor_) return;
    const int b = CurrentBoard();
    const int n = World().ObjectAt(b, x, y);
    if (n < 0) return;
    BeginModal();
    auto* d = new frmStatInfo(clsZZTLibrary::Store(), this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->SetMusicPlayer(Music);
    d->SetObjectNumber(ReadStatInfo(World(), b, n));
    d->txtCode1->MarkLines(FindingLines(World(), b, n));
    d->RefreshLibraries();
    if (!appendCode.empty()) {
        d->TabStrip->setCurrentIndex(1);
        d->InsertCode(appendCode);
    }
    statEditor_ = d;
    connect(d, &QDialog::finished, this, [this, d, b, n] {
        if (statEditor_ == d) statEditor_ = nullptr;
        StatEditorClosed(b, n, d->Result());
    });
    d->show();
    d->activateWindow();
}

void frmEdit::StatEditorClosed(int b, int n, const StatInfoResult& r) {
    EndModal();
    if (r.Written) {
        clsZZTBoard after = World().board(b);
        WriteStatInfo(after, n, r);
        Doc.ReplaceBoard(b, std::move(after), QStringLiteral("Edit Stat"));
        WarnBoardSize(b);
    }
    // The stat just edited becomes the drawing tile, whatever became of the edit.
    Tool.SetTemplate(r.Template);
    int x = 0, y = 0;
    World().GetStatLocation(b, n, x, y);
    --x;
    --y;
    const int e = World().BoardID(b, x, y), c = World().BoardCol(b, x, y);
    const int g = World().ObjectCharAt(b, x, y, 1);
    Tool.SetWithStats(true);
    Tool.AddToBuffer(e, c, g);
}

void frmEdit::WarnBoardSize(int b, size_t sizeBefore) {
    if (sizeBefore > clsZZTWorld::GameBoardLimit) return;
    const QString warning = BoardSizeWarning(World(), b);
    if (!warning.isEmpty()) toolkit::MsgBox(warning, toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
}

// ---- code libraries ----

bool frmEdit::LoadLibraryFile(const QString& path) {
    std::string problem;
    const std::string name = clsZZTLibrary::Store().OpenLibrary(path.toStdString(), problem);
    if (name.empty()) return false;
    const QString shown = QString::fromStdString(name);
    if (problem.empty())
        toolkit::MsgBox(QStringLiteral("Code library '%1' has been loaded.").arg(shown));
    else
        toolkit::MsgBox(QStringLiteral("Code library '%1' has been loaded, but it did not read cleanly:\n%2")
                            .arg(shown, QString::fromStdString(problem)),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
    return true;
}

void frmEdit::FillObjLibMenu() {
    mnuObjLib->clear();
    QAction* load = toolkit::AddMenuItem(mnuObjLib, QStringLiteral("[&L] Load Library..."));
    connect(load, &QAction::triggered, this, [this] {
        const QString path = ShowOpenDialog(this, QStringLiteral("Load Code Library"), kLibraryFilter);
        if (!path.isEmpty()) LoadLibraryFile(path);
    });
    toolkit::AddMenuItem(mnuObjLib, QStringLiteral("-"));
    const clsZZTLibrary& lib = clsZZTLibrary::Store();
    std::vector<std::string> names;
    for (const std::string& name : lib.GetLibList())
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    if (names.empty()) {
        QAction* none = toolkit::AddMenuItem(mnuObjLib, QStringLiteral("(no library loaded)"));
        none->setEnabled(false);
        return;
    }
    for (const std::string& name : names) {
        QMenu* sub = mnuObjLib->addMenu(toolkit::MenuLiteral(QString::fromStdString(name)));
        for (const std::string& item : lib.GetEntryList(name)) {
            const size_t nul = item.find('\0');
            if (nul == std::string::npos) continue;
            const int entry = std::stoi(item.substr(nul + 1));
            QString caption = toolkit::FromCP437(item.substr(0, nul));
            if (caption.isEmpty()) caption = QStringLiteral("(untitled)");
            QAction* a = sub->addAction(toolkit::MenuLiteral(caption));
            connect(a, &QAction::triggered, this, [this, entry] { InsertLibraryEntry(entry); });
        }
    }
}

void frmEdit::InsertLibraryEntry(int entry) {
    if (World().ObjectAt(CurrentBoard(), CursorX, CursorY) < 0) {
        toolkit::MsgBox(QStringLiteral("Put the cursor on an object or another stat to insert library code into its "
                                       "code."));
        return;
    }
    OpenStatEditor(CursorX, CursorY, clsZZTLibrary::Store().EntryData(entry));
}

void frmEdit::PopupObjectLibraries() {
    FillObjLibMenu();
    toolkit::PopupMenu(mnuObjLib);
}
