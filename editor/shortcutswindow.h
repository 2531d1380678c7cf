// ShortcutsWindow: the "Keyboard Shortcuts" window of the Help menu. It lists every command of
// the command table with its keys, desktop shortcut and menu path, made from the table, and a
// filter box that keeps the rows containing its text.
#pragma once
#include "editor/layer.h"
#include <QWidget>

class QLineEdit;
class QTreeWidget;

class ShortcutsWindow : public QWidget {
    Q_OBJECT
public:
    enum Column { CommandColumn, KeysColumn, ShortcutColumn, MenuColumn };

    explicit ShortcutsWindow(QWidget* parent = nullptr);

    QLineEdit* Filter = nullptr;
    QTreeWidget* List = nullptr;

private:
    void ApplyFilter(const QString& text);
};
