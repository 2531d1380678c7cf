/*
 * Opens the stat editor for a board cell and writes its result back, shows the list of stats, and
 * offers the loaded code libraries as a menu. A stat placed by painting is noted by
 * RequestStatEditor and waits for OpenPendingStatEditor; other routes call OpenStatEditor
 * directly. The dialog does not block, so an edit ends in Closed, reached from its finished
 * signal. The window's statEditor_ keeps a second editor from opening, and the BeginModal of
 * OpenStatEditor is matched by the EndModal of Closed.
 */
#include "editor/statcommands.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QMenu>
#include <QTabWidget>
#include <algorithm>

#include "dialogs/boardsize.h"
#include "dialogs/clsCodeBox.h"
#include "dialogs/clsZZTLibrary.h"
#include "dialogs/frmStatInfo.h"
#include "editor/frmEdit.h"
#include "editor/statslist.h"
#include "editor/worldcheckwindow.h"
#include "platform/modCOMDLG32.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

namespace {

const QString kLibraryFilter = QStringLiteral(
    "All Openable Files|*.ZZM;*.ZZL;*.TXT|ZZM Music Library (*.ZZM)|*.ZZM|ZZL Object Library (*.ZZL)|*.ZZL|Text "
    "File (*.TXT)|*.TXT|All Files|*.*");

}  // namespace

void StatCommands::EditTile() { OpenStatEditor(state_.cursor.X, state_.cursor.Y); }

void StatCommands::ToggleStatsList() {
    frmEdit& w = window_;
    QWidget* made = context_.ToolWindow(QStringLiteral("stats"), [&w](QWidget* parent) {
        auto* dock = new QDockWidget(QStringLiteral("Stats of the Board"), parent);
        dock->setObjectName(QStringLiteral("stats"));
        auto* list = new StatsList(
            w.Doc, [&w](int x, int y) { w.PutCursorOn(x, y); },
            [&w](int x, int y) {
                w.PutCursorOn(x, y);
                // The list outlives the StatCommands that made it, so the callback captures the
                // window and builds its own context.
                commands::CommandContext c = w.Context();
                StatCommands(c).OpenStatEditor(x, y);
            },
            dock);
        dock->setWidget(list);
        w.addDockWidget(Qt::RightDockWidgetArea, dock);
        // It starts as a window of its own beside the board.
        dock->setFloating(true);
        dock->resize(420, 360);
        const QRect frame = w.frameGeometry();
        dock->move(frame.right() + 8, frame.top() + 40);
        return dock;
    });
    made->setVisible(!made->isVisible());
    if (made->isVisible()) made->raise();
}

bool StatCommands::StatsListShown() const {
    // Passes an empty factory, so asking does not make the window; null means there is none yet.
    QWidget* w = context_.ToolWindow(QStringLiteral("stats"), {});
    return w && w->isVisible();
}

// The board is kept with the cell so that a change of board can be noticed later.
void frmEdit::RequestStatEditor(int x, int y) {
    // The first stat a stroke placed is edited once the stroke is over.
    if (!pendingStatEditor_) pendingStatEditor_ = PendingStatEditor{CurrentBoard(), x, y};
}

// While a stroke or another editor is open the request is left waiting, so this can be called
// again until it is taken.
void frmEdit::OpenPendingStatEditor() {
    if (!pendingStatEditor_ || Doc.StrokeOpen() || statEditor_) return;
    // Cleared before it is used: a request is tried once, even when the board has changed and it
    // is dropped.
    const PendingStatEditor p = *std::exchange(pendingStatEditor_, std::nullopt);
    // Painting over it in the same stroke, or leaving the board, leaves nothing to edit.
    if (p.board != CurrentBoard()) return;
    commands::CommandContext c = Context();
    StatCommands(c).OpenStatEditor(p.x, p.y);
}

// Does nothing when an editor is already open or the cell has no stat. `appendCode` is put into
// the dialog, not the board, so it is stored only if the user's result comes back as Written.
void StatCommands::OpenStatEditor(int x, int y, const std::string& appendCode) {
    frmEdit& w = window_;
    if (w.statEditor_) return;
    const clsZZTWorld& world = doc_.World();
    const int b = doc_.CurrentBoard();
    const int n = world.ObjectAt(b, x, y);
    // Has to come before BeginModal, as no dialog would follow to end the modal state.
    if (n < 0) return;
    w.BeginModal();
    auto* d = new frmStatInfo(clsZZTLibrary::Store(), &w);
    // The dialog frees itself when closed, so no one else may delete it.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->SetMusicPlayer(w.Music);
    d->SetObjectNumber(ReadStatInfo(world, b, n));
    d->txtCode1->MarkLines(FindingLines(world, b, n));
    d->RefreshLibraries();
    if (!appendCode.empty()) {
        d->TabStrip->setCurrentIndex(1);
        d->InsertCode(appendCode);
    }
    w.statEditor_ = d;
    QObject::connect(d, &QDialog::finished, &w, [&w, d, b, n] {
        // Cleared before Closed runs, so the finished dialog no longer counts as open.
        if (w.statEditor_ == d) w.statEditor_ = nullptr;
        commands::CommandContext c = w.Context();
        StatCommands(c).Closed(b, n, d->Result());
    });
    d->show();
    d->activateWindow();
}

// `b` and `n` are the board and stat noted when the editor opened, so the result goes back there
// and not to wherever the cursor is now.
void StatCommands::Closed(int b, int n, const StatInfoResult& r) {
    window_.EndModal();
    if (r.Written) {
        // The change is made on a copy and handed over whole, so the document takes it as one
        // "Edit Stat" step.
        clsZZTBoard after = doc_.World().board(b);
        WriteStatInfo(after, n, r);
        doc_.ReplaceBoard(b, std::move(after), QStringLiteral("Edit Stat"));
        WarnBoardSize(window_.World(), b);
    }
    // The stat just edited becomes the drawing tile, whatever became of the edit.
    const clsZZTWorld& world = doc_.World();
    ToolSelection& tool = window_.Tool;
    tool.SetTemplate(r.Template);
    int x = 0, y = 0;
    world.GetStatLocation(b, n, x, y);
    // Stat locations count from 1 and the cell functions from 0: a stat at (30, 12) lies in cell
    // (29, 11).
    --x;
    --y;
    // Read after the board was replaced, so the buffer gets the tile as the edit left it.
    const int e = world.BoardID(b, x, y), c = world.BoardCol(b, x, y);
    const int g = world.ObjectCharAt(b, x, y, 1);
    tool.SetWithStats(true);
    tool.AddToBuffer(e, c, g);
}

// ---- code libraries ----

bool StatCommands::LoadLibraryFile(const QString& path) {
    std::string problem;
    // An empty name means nothing was loaded; that returns false without a message here. A name
    // together with a problem still counts as loaded, and the user gets a warning.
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

// Builds the menu from nothing each time, so libraries loaded since the last popup appear.
void StatCommands::FillObjLibMenu() {
    frmEdit& w = window_;
    QMenu* mnuObjLib = w.mnuObjLib;
    mnuObjLib->clear();
    QAction* load = toolkit::AddMenuItem(mnuObjLib, QStringLiteral("[&L] Load Library..."));
    QObject::connect(load, &QAction::triggered, &w, [&w] {
        const QString path = ShowOpenDialog(&w, QStringLiteral("Load Code Library"), kLibraryFilter);
        commands::CommandContext c = w.Context();
        // An empty path, as after a cancelled dialog, loads nothing.
        if (!path.isEmpty()) StatCommands(c).LoadLibraryFile(path);
    });
    toolkit::AddMenuItem(mnuObjLib, QStringLiteral("-"));
    const clsZZTLibrary& lib = clsZZTLibrary::Store();
    // Entries are fetched by library name, so a repeated name would show the same submenu twice.
    // The first appearance of each name sets the order.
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
            // Each item is a caption, a NUL and the entry's number: "Door", NUL, "12" gives the
            // caption Door and entry 12. Items without a NUL are skipped, and stoi throws if no
            // number follows.
            const size_t nul = item.find('\0');
            if (nul == std::string::npos) continue;
            const int entry = std::stoi(item.substr(nul + 1));
            QString caption = toolkit::FromCP437(item.substr(0, nul));
            if (caption.isEmpty()) caption = QStringLiteral("(untitled)");
            QAction* a = sub->addAction(toolkit::MenuLiteral(caption));
            // The number is captured by value, since the loop's variables are gone when the item
            // is chosen.
            QObject::connect(a, &QAction::triggered, &w, [&w, entry] {
                commands::CommandContext c = w.Context();
                StatCommands(c).InsertLibraryEntry(entry);
            });
        }
    }
}

void StatCommands::InsertLibraryEntry(int entry) {
    const int x = state_.cursor.X, y = state_.cursor.Y;
    // Checked here to tell the user why; OpenStatEditor would return silently.
    if (doc_.World().ObjectAt(doc_.CurrentBoard(), x, y) < 0) {
        toolkit::MsgBox(QStringLiteral("Put the cursor on an object or another stat to insert library code into its "
                                       "code."));
        return;
    }
    OpenStatEditor(x, y, clsZZTLibrary::Store().EntryData(entry));
}

void StatCommands::PopupObjectLibraries() {
    FillObjLibMenu();
    toolkit::PopupMenu(window_.mnuObjLib);
}
