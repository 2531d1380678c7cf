/*
 * Edits board and world information through dialogs that do not block: each is filled from the
 * document, opened, and read back when it finishes. OpenDialog finds a dialog still open by a
 * property on the window's children, which stops a second one from opening. Show does the marking
 * and the BeginModal and EndModal pair; its callers supply the step that turns accepted values
 * into a document change, then connect a refresh of their own.
 */
#include "editor/infocommands.h"

#include <string>
#include <vector>

#include "dialogs/frmBoardInfo.h"
#include "dialogs/frmWorldInfo.h"
#include "editor/frmEdit.h"
#include "world/zztworld.h"

namespace {
// Marks the open dialog; it loses the mark as it closes (its deletion comes later).
constexpr const char* kOpen = "kovOpenInfoDialog";
}  // namespace

QDialog* InfoCommands::OpenDialog(const frmEdit& window) {
    // Direct children are enough because both dialogs are created with the window as parent.
    for (QDialog* d : window.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (d->property(kOpen).toBool()) return d;
    return nullptr;
}

template <class Dialog, class Accepted>
void InfoCommands::Show(Dialog* d, Accepted accepted) {
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setProperty(kOpen, true);
    window_.BeginModal();
    frmEdit& w = window_;
    QObject::connect(d, &QDialog::finished, &w, [&w, d, accepted](int result) {
        // Runs for OK and Cancel alike, so each BeginModal gets its EndModal before accepted
        // changes the document. The dialog can still be read here, as its deletion waits for the
        // event loop.
        d->setProperty(kOpen, false);
        w.EndModal();
        if (result == QDialog::Accepted) accepted(d);
    });
    // Returns at once, so a caller can still connect to finished afterwards, and accepted must not
    // refer to the caller's locals.
    d->open();
}

void InfoCommands::BoardInfo() {
    if (OpenDialog(window_)) return;
    const clsZZTWorld& world = doc_.World();
    const int b = doc_.CurrentBoard();
    std::vector<std::string> names;
    // BoardCount is the highest board number, not the number of boards: 2 gives three names, for
    // boards 0 to 2, and names[n] belongs to board n.
    for (int n = 0; n <= world.BoardCount(); ++n) names.push_back(world.BoardName(n));
    auto* d = new frmBoardInfo(&window_);
    d->Fill(world.board(b).Info(), names, b, world.IsSuperZZT());
    WorldDocument& doc = doc_;
    frmEdit& w = window_;
    Show(d, [&doc, b](frmBoardInfo* d) {
        // The number was taken when the dialog opened, so it is checked again before use.
        if (!doc.BoardExists(b)) return;
        clsZZTBoard after = doc.World().board(b);
        // Storing a name pads it anew; an unchanged one keeps its bytes.
        if (d->Title() != after.BoardName()) after.SetBoardName(d->Title());
        const ::BoardInfo i = d->Info();
        after.SetBoardInfo(i.Shots, i.Dark, i.Restart, i.BoardN, i.BoardS, i.BoardW, i.BoardE, i.Time);
        doc.ReplaceBoard(b, std::move(after), QStringLiteral("Board Information"));
    });
    // Closed either way: the board menu and the caption show the names again.
    QObject::connect(d, &QDialog::finished, &w, [&w] {
        // Qt calls slots in the order they were connected, so Show's handler has already replaced
        // the board when the menus are rebuilt.
        w.ConstructMenus();
        w.SetMode(QString());
    });
}

void InfoCommands::WorldInfo() {
    if (OpenDialog(window_)) return;
    auto* d = new frmWorldInfo(&window_);
    d->Fill(WorldInformation::Read(doc_.World()), doc_.World().IsSuperZZT());
    WorldDocument& doc = doc_;
    frmEdit& w = window_;
    Show(d, [&doc](frmWorldInfo* d) { doc.ChangeWorldInfo(d->Values(), QStringLiteral("World Information")); });
    QObject::connect(d, &QDialog::finished, &w, [&w] { w.SetMode(QString()); });
}

QDialog* frmEdit::InfoDialog() const { return InfoCommands::OpenDialog(*this); }
