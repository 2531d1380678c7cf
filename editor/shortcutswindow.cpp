/*
 * Turns the command table into rows once, in the constructor; after that the filter only hides and
 * shows them. Rows are not rebuilt, so a later change of the table would not appear in a window
 * already made.
 */
#include "editor/shortcutswindow.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/commands.h"

ShortcutsWindow::ShortcutsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Keyboard Shortcuts"));
    Filter = new QLineEdit(this);
    Filter->setPlaceholderText(QStringLiteral("Filter"));
    Filter->setClearButtonEnabled(true);
    List = new QTreeWidget(this);
    List->setRootIsDecorated(false);
    // The labels must stand in the order of the Column enum, which the rows use to place their
    // texts.
    List->setHeaderLabels({QStringLiteral("Command"), QStringLiteral("Keys"), QStringLiteral("Shortcut"),
                           QStringLiteral("Menu")});
    for (const commands::Command& c : commands::Table()) {
        QStringList keys, shortcuts;
        for (const commands::Key& k : c.Keys) keys << commands::KeyWithModes(k);
        // Native text spells keys as the platform does, and the filter matches that spelling.
        for (const QKeySequence& s : c.Shortcuts) shortcuts << s.toString(QKeySequence::NativeText);
        const QString path = commands::MenuPath(c);
        // Menus that are only places for items are no commands.
        if (keys.isEmpty() && shortcuts.isEmpty() && (c.IsMenu || path.isEmpty())) continue;
        auto* item = new QTreeWidgetItem(List);
        item->setText(CommandColumn, QString::fromUtf8(c.Help));
        item->setText(KeysColumn, keys.join(QStringLiteral("; ")));
        item->setText(ShortcutColumn, shortcuts.join(QStringLiteral("; ")));
        item->setText(MenuColumn, path);
    }
    List->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Filter);
    layout->addWidget(List);
    connect(Filter, &QLineEdit::textChanged, this, &ShortcutsWindow::ApplyFilter);
    resize(720, 520);
}

// A row stays when one of its columns contains the text, in either letter case; text running
// across two columns finds nothing. An empty filter shows every row again.
void ShortcutsWindow::ApplyFilter(const QString& text) {
    for (int i = 0; i < List->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = List->topLevelItem(i);
        bool match = text.isEmpty();
        for (int col = 0; col < List->columnCount() && !match; ++col)
            match = item->text(col).contains(text, Qt::CaseInsensitive);
        item->setHidden(!match);
    }
}
