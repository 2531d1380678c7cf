// CommandHost: the menu items and menus made from the command table, and the running of its
// rows. The main window holds one; it builds the menu bar and the pop-ups in the table's order,
// puts each row's desktop shortcuts on its item, runs a row when its item or key is used, and
// shows the rows' enabled state and check marks.
#pragma once
#include "editor/layer.h"
#include <QHash>
#include <QObject>
#include <QString>

#include "editor/commands.h"

class QAction;
class QMainWindow;
class QMenu;

class CommandHost : public QObject {
    Q_OBJECT
public:
    // Rows run in `context`; menus of no other parent are owned by `window`.
    CommandHost(QMainWindow& window, const commands::CommandContext& context);

    // Makes the menus and menu items of every row with a menu placement, in the window's bar.
    void Build();
    // The menu item or menu a row made; nullptr for none.
    QAction* Action(const QString& id) const { return actions_.value(id); }
    QMenu* Menu(const QString& id) const { return menus_.value(id); }
    // Runs a row's command (a menu row without one pops its menu up), then shows the state in
    // the menus' check marks.
    void Run(const commands::Command& row);
    // The row `id` as its menu item or key would run it; false when there is no such row.
    bool Run(std::string_view id);
    // The enabled state and check marks of the menu items, from their rows.
    void RefreshStates();
    commands::CommandContext& Context() { return context_; }

private:
    QMainWindow& window_;
    commands::CommandContext context_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
};
