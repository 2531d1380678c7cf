/*
 * Turns the command table into menus and items in one pass, keeping both in hashes by row id, so
 * that later rows find their parent menu and later calls their item. A used item leads to Run with
 * its row, which calls the row's function and then sets the items' states anew. Running by id goes
 * through the item where there is one, so both ways have the same effect.
 */
#include "editor/commandhost.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/toolkit.h"

CommandHost::CommandHost(QMainWindow& window, const commands::CommandContext& context)
    : QObject(&window), window_(window), context_(context) {}

void CommandHost::Build() {
    QMenuBar* bar = window_.menuBar();
    for (const commands::Command& row : commands::Table()) {
        const std::string_view place = row.Menu;
        if (place.empty()) continue;  // a key of the key map only
        const bool inBar = place == "bar", popup = place == "popup";
        QMenu* parent = inBar || popup ? nullptr : menus_.value(QString::fromUtf8(row.Menu));
        Q_ASSERT_X(inBar || popup || parent, row.Id, "a row sits in a menu that comes later in the table");
        if (row.SeparatorBefore) {
            if (inBar) bar->addSeparator();  // not drawn; it only moves Help to the right end
            else if (parent) parent->addSeparator();
        }
        const QString caption = QString::fromUtf8(row.Caption);
        if (row.IsMenu) {
            QMenu* m = row.OwnMenu ? row.OwnMenu(context_)
                                   : new QMenu(caption, inBar ? static_cast<QWidget*>(bar)
                                                              : parent ? static_cast<QWidget*>(parent) : &window_);
            if (inBar) bar->addMenu(m);
            else if (parent) parent->addMenu(m);
            menus_.insert(QString::fromUtf8(row.Id), m);
            connect(m, &QMenu::aboutToShow, this, &CommandHost::RefreshStates);
            continue;
        }
        if (!parent) continue;
        QAction* a = row.MakeAction ? row.MakeAction(context_, parent) : new QAction(caption, parent);
        a->setShortcuts(row.Shortcuts);
        // Qt flips the mark of a checkable item by itself when it is triggered; the refresh at the
        // end of Run then sets it from the row's Checked.
        a->setCheckable(static_cast<bool>(row.Checked));
        parent->addAction(a);
        actions_.insert(QString::fromUtf8(row.Id), a);
        // The row is held by reference, which lasts because the table is static and does not
        // change.
        connect(a, &QAction::triggered, this, [this, &row] { Run(row); });
    }
    RefreshStates();
}

void CommandHost::Run(const commands::Command& row) {
    if (row.Run) row.Run(context_);
    else if (row.IsMenu) toolkit::PopupMenu(Menu(QString::fromUtf8(row.Id)));
    RefreshStates();
}

// trigger() does nothing on a disabled item, yet the result is still true: it tells that the row
// exists, not that it ran.
bool CommandHost::Run(std::string_view id) {
    const commands::Command* row = commands::Find(id);
    if (!row) return false;
    // As its menu item does, where it has one (Undo and Redo do the undo stack's own work).
    if (QAction* a = Action(QString::fromUtf8(row->Id))) a->trigger();
    else Run(*row);
    return true;
}

// setChecked does not emit triggered, so setting a mark here does not run the row again.
void CommandHost::RefreshStates() {
    for (const commands::Command& row : commands::Table()) {
        if (!row.Enabled && !row.Checked) continue;
        QAction* a = Action(QString::fromUtf8(row.Id));
        if (!a) continue;
        if (row.Enabled) a->setEnabled(row.Enabled(context_));
        if (row.Checked) a->setChecked(row.Checked(context_));
    }
}
