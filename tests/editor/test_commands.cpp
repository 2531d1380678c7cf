// The command table against the window it builds: every menu item comes from a row and every
// row with a menu place has its item; no key is bound twice; shortcuts sit on their items.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QSet>
#include <QTreeWidget>
#include <algorithm>
#include <set>
#include <string>

#include "editor/commands.h"
#include "editor/test_frmEdit_fixture.h"
#include "editor/shortcutswindow.h"
#include "help/frmHelp.h"

using kovtest::EditorTest;
using namespace commands;

namespace {

// Menus whose items the window makes at run time (board list, recent files, libraries) or
// another part owns (the element menus): their items are no rows.
bool FilledElsewhere(const Command& row) {
    const std::string id = row.Id;
    return row.OwnMenu || id == "boards" || id == "file.recent" || id == "libraries";
}

bool MenuFilledElsewhere(frmEdit* f, QMenu* menu) {
    for (const Command& row : Table())
        if (row.IsMenu && f->Commands().Menu(QString::fromUtf8(row.Id)) == menu && FilledElsewhere(row)) return true;
    return false;
}

// Every item of `menu` and its submenus, with the menus filled elsewhere left out.
void CollectItems(frmEdit* f, QMenu* menu, QSet<QAction*>& items) {
    if (MenuFilledElsewhere(f, menu)) return;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (QMenu* sub = a->menu()) CollectItems(f, sub, items);
        else items.insert(a);
    }
}

}  // namespace

TEST_F(EditorTest, EveryMenuItemHasARowAndEveryRowItsItem) {
    QSet<QAction*> shown;
    for (QAction* a : f->menuBar()->actions())
        if (QMenu* m = a->menu()) CollectItems(f, m, shown);
    for (const Command& row : Table())
        if (std::string_view(row.Menu) == "popup") CollectItems(f, f->Commands().Menu(QString::fromUtf8(row.Id)), shown);

    QSet<QAction*> fromRows;
    for (const Command& row : Table()) {
        SCOPED_TRACE(row.Id);
        if (!*row.Menu) {
            EXPECT_EQ(f->Commands().Action(QString::fromUtf8(row.Id)), nullptr);
            continue;
        }
        if (row.IsMenu) {
            QMenu* m = f->Commands().Menu(QString::fromUtf8(row.Id));
            ASSERT_NE(m, nullptr);
            const std::string_view place = row.Menu;
            if (place == "bar") {
                EXPECT_TRUE(f->menuBar()->actions().contains(m->menuAction()));
            } else if (place != "popup") {
                EXPECT_TRUE(f->Commands().Menu(QString::fromUtf8(row.Menu))->actions().contains(m->menuAction()));
            }
            if (!row.OwnMenu && place != "bar" && std::string_view(row.Id) != "boards") {
                EXPECT_EQ(m->title(), QString::fromUtf8(row.Caption));
            }
            continue;
        }
        QAction* a = f->Commands().Action(QString::fromUtf8(row.Id));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(f->Commands().Menu(QString::fromUtf8(row.Menu))->actions().contains(a));
        if (!row.MakeAction) {
            EXPECT_EQ(a->text(), QString::fromUtf8(row.Caption));
        }
        fromRows.insert(a);
    }
    for (QAction* a : shown - fromRows) ADD_FAILURE() << "no row: " << a->text().toStdString();
    for (QAction* a : fromRows - shown) ADD_FAILURE() << "not in a menu: " << a->text().toStdString();
}

// A key with its modifiers and mode belongs to one row; a desktop shortcut to one row, and no
// other row takes it as a key of the key map.
// Running a row by its id is what its menu item or key does: an item made by the undo stack
// does its own work, a checked item shows the state, a key-only row runs without an item.
TEST_F(EditorTest, RunningARowByIdDoesWhatItsItemOrKeyDoes) {
    WorldDocument& doc = f->Doc;
    const int boards = doc.World().BoardCount();
    ASSERT_GE(doc.AddBoard(QStringLiteral("Add Board")), 0);
    ASSERT_EQ(doc.World().BoardCount(), boards + 1);
    EXPECT_TRUE(f->Commands().Run("edit.undo"));
    EXPECT_EQ(doc.World().BoardCount(), boards);
    EXPECT_TRUE(f->Commands().Run("edit.redo"));
    EXPECT_EQ(doc.World().BoardCount(), boards + 1);

    const bool grid = f->State.ShowGrid();
    EXPECT_TRUE(f->Commands().Run("options.grid"));
    EXPECT_NE(f->State.ShowGrid(), grid);
    EXPECT_EQ(f->Commands().Action(QStringLiteral("options.grid"))->isChecked(), !grid);

    ASSERT_EQ(f->Commands().Action(QStringLiteral("board.next")), nullptr);
    const int board = doc.CurrentBoard();
    EXPECT_TRUE(f->Commands().Run("board.next"));
    EXPECT_EQ(doc.CurrentBoard(), board < doc.World().BoardCount() ? board + 1 : 0);

    EXPECT_FALSE(f->Commands().Run("no.such.command"));
}

TEST(CommandTable, NoKeyIsBoundTwice) {
    std::set<std::string> ids;
    for (const Command& row : Table()) EXPECT_TRUE(ids.insert(row.Id).second) << "id twice: " << row.Id;

    struct Bound {
        const Command* row;
        Key key;
    };
    std::vector<Bound> keys;
    for (const Command& row : Table())
        for (const Key& k : row.Keys) keys.push_back({&row, k});
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j) {
            const Key &a = keys[i].key, &b = keys[j].key;
            const bool overlap = (a.Modes & b.Modes) && a.Code == b.Code &&
                                 (a.Shift == b.Shift || a.Shift == AnyModifiers || b.Shift == AnyModifiers);
            EXPECT_FALSE(overlap) << KeyText(a).toStdString() << " in " << keys[i].row->Id << " and "
                                  << keys[j].row->Id;
        }

    for (const Command& row : Table())
        for (const QKeySequence& s : row.Shortcuts) {
            SCOPED_TRACE(s.toString().toStdString());
            int rows = 0;
            for (const Command& other : Table()) rows += other.Shortcuts.contains(s) ? 1 : 0;
            EXPECT_EQ(rows, 1);
            // The shortcut as a key of EDIT mode names no other row.
            const QKeyCombination k = s[0];
            const Qt::KeyboardModifiers m = k.keyboardModifiers();
            const int shift = (m & Qt::ShiftModifier ? WithShift : 0) | (m & Qt::ControlModifier ? WithCtrl : 0) |
                              (m & Qt::AltModifier ? WithAlt : 0);
            const Command* keyRow = FindKey(0, toolkit::VirtualKey(k.key()), shift);
            EXPECT_TRUE(keyRow == nullptr || keyRow == &row) << keyRow->Id;
        }
}

TEST_F(EditorTest, EveryShortcutSitsOnItsMenuItem) {
    for (const Command& row : Table()) {
        if (row.Shortcuts.isEmpty()) continue;
        SCOPED_TRACE(row.Id);
        QAction* a = f->Commands().Action(QString::fromUtf8(row.Id));
        ASSERT_NE(a, nullptr) << "a shortcut needs a menu item to show it";
        EXPECT_EQ(a->shortcuts(), row.Shortcuts);
        EXPECT_EQ(a->shortcut(), row.Shortcuts.first());
    }
}

// Each key of the key map finds its own row in each mode it names, and no row elsewhere.
TEST(CommandTable, KeyLookupFindsTheRowOfEachKeyInItsModes) {
    for (const Command& row : Table())
        for (const Key& k : row.Keys)
            for (int mode = 0; mode < 5; ++mode) {
                const int shift = k.Shift == AnyModifiers ? WithShift : k.Shift;
                const Command* found = FindKey(mode, k.Code, shift);
                bool rowHasIt = false;
                for (const Key& other : row.Keys) rowHasIt = rowHasIt || other.Matches(mode, k.Code, shift);
                EXPECT_EQ(found == &row, rowHasIt) << KeyText(k).toStdString() << " in mode " << mode;
                if (k.Modes & (1 << mode)) {
                    EXPECT_EQ(found, &row) << KeyText(k).toStdString() << " in mode " << mode;
                }
            }
    // Keys the key map leaves free find nothing.
    EXPECT_EQ(FindKey(0, 'Q', NoMods), nullptr);
    EXPECT_EQ(FindKey(3, 'C', NoMods), nullptr);
    EXPECT_EQ(FindKey(1, 'H', NoMods), nullptr);
}

// The EDITOR topic's key list, as the help window shows it, is the table's: each row's keys of
// EDIT, TEXT ENTRY and PASTE mode (with its shortcuts in EDIT mode) begin one line, and no
// other line names keys.
TEST_F(EditorTest, EditorHelpListsExactlyTheTablesKeys) {
    f->mnuHelpEditor->trigger();
    ASSERT_NE(f->HelpWindow(), nullptr);
    const std::vector<QByteArray>& lines = f->HelpWindow()->Lines();
    size_t at = 0;
    while (at < lines.size() && !lines[at].startsWith(":keys;")) ++at;
    ASSERT_LT(at, lines.size());
    std::vector<QString> keyLines;  // lines that begin with keys: two spaces, then no more
    for (++at; at < lines.size() && !lines[at].startsWith(':'); ++at) {
        const QString line = QString::fromLatin1(lines[at]);
        if (line.startsWith(QLatin1String("  ")) && line.size() > 2 && line[2] != QLatin1Char(' ')) keyLines.push_back(line);
    }
    size_t entries = 0;
    for (int mode : {0, 1, 3}) {
        for (const Command& row : Table()) {
            const QStringList keys = KeysIn(row, mode);
            if (keys.isEmpty()) continue;
            ++entries;
            const QString shown = QStringLiteral("  ") + keys.join(QStringLiteral("  "));
            const bool listed = std::any_of(keyLines.begin(), keyLines.end(), [&](const QString& l) {
                return l == shown || (l.startsWith(shown + QLatin1Char(' ')) && !l.mid(shown.size()).trimmed().isEmpty() &&
                                      l.mid(shown.size()).startsWith(QLatin1String(" ")));
            });
            EXPECT_TRUE(listed) << row.Id << " in mode " << mode << ": " << shown.toStdString();
        }
    }
    EXPECT_EQ(keyLines.size(), entries);
    // Every key the table binds is among them.
    for (const Command& row : Table())
        for (const Key& k : row.Keys) EXPECT_TRUE(k.Modes & (InEdit | InTextEntry | InPaste)) << row.Id;
}

// Help > Keyboard Shortcuts lists every key and shortcut of the table once, with its command's
// help line and menu path; the filter keeps the rows that contain its text.
TEST_F(EditorTest, KeyboardShortcutsWindowListsTheTableAndFilters) {
    QAction* item = f->Commands().Action(QStringLiteral("help.shortcuts"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "[&K] Keyboard Shortcuts");
    EXPECT_TRUE(f->mnuHelp->actions().contains(item));
    item->trigger();
    auto* w = f->findChild<ShortcutsWindow*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Keyboard Shortcuts");
    item->trigger();
    EXPECT_EQ(f->findChildren<ShortcutsWindow*>().size(), 1) << "one window, shown again";

    QStringList listedKeys, listedShortcuts, tableKeys, tableShortcuts;
    for (int i = 0; i < w->List->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = w->List->topLevelItem(i);
        for (const QString& k : it->text(ShortcutsWindow::KeysColumn).split("; ", Qt::SkipEmptyParts)) listedKeys << k;
        for (const QString& s : it->text(ShortcutsWindow::ShortcutColumn).split("; ", Qt::SkipEmptyParts))
            listedShortcuts << s;
    }
    for (const Command& row : Table()) {
        for (const Key& k : row.Keys) tableKeys << KeyWithModes(k);
        for (const QKeySequence& s : row.Shortcuts) tableShortcuts << s.toString(QKeySequence::NativeText);
    }
    listedKeys.sort();
    tableKeys.sort();
    listedShortcuts.sort();
    tableShortcuts.sort();
    EXPECT_EQ(listedKeys.join(" | ").toStdString(), tableKeys.join(" | ").toStdString());
    EXPECT_EQ(listedShortcuts.join(" | ").toStdString(), tableShortcuts.join(" | ").toStdString());

    // A row as the table has it: Save World with S, its shortcut and its menu path.
    const auto save = w->List->findItems("save the world as...", Qt::MatchExactly, ShortcutsWindow::CommandColumn);
    ASSERT_EQ(save.size(), 1);
    EXPECT_EQ(save[0]->text(ShortcutsWindow::KeysColumn), "S");
    EXPECT_EQ(save[0]->text(ShortcutsWindow::ShortcutColumn),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S).toString(QKeySequence::NativeText));
    EXPECT_EQ(save[0]->text(ShortcutsWindow::MenuColumn), "File > Save World");

    QTest::keyClicks(w->Filter, "FLOOD");
    int shown = 0;
    for (int i = 0; i < w->List->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = w->List->topLevelItem(i);
        if (it->isHidden()) continue;
        ++shown;
        bool contains = false;
        for (int c = 0; c < w->List->columnCount(); ++c)
            contains = contains || it->text(c).contains("flood", Qt::CaseInsensitive);
        EXPECT_TRUE(contains) << it->text(0).toStdString();
    }
    EXPECT_EQ(shown, 2);  // Flood fill and Flood fill pattern
    w->Filter->clear();
    for (int i = 0; i < w->List->topLevelItemCount(); ++i) EXPECT_FALSE(w->List->topLevelItem(i)->isHidden());
}
