// The command table against the window it builds: every menu item comes from a row and every
// row with a menu place has its item; no key is bound twice; shortcuts sit on their items.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <set>
#include <string>

#include "editor/commands.h"
#include "editor/test_frmEdit_fixture.h"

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
        if (row.IsMenu && f->Menu(QString::fromUtf8(row.Id)) == menu && FilledElsewhere(row)) return true;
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
        if (std::string_view(row.Menu) == "popup") CollectItems(f, f->Menu(QString::fromUtf8(row.Id)), shown);

    QSet<QAction*> fromRows;
    for (const Command& row : Table()) {
        SCOPED_TRACE(row.Id);
        if (!*row.Menu) {
            EXPECT_EQ(f->Action(QString::fromUtf8(row.Id)), nullptr);
            continue;
        }
        if (row.IsMenu) {
            QMenu* m = f->Menu(QString::fromUtf8(row.Id));
            ASSERT_NE(m, nullptr);
            const std::string_view place = row.Menu;
            if (place == "bar") {
                EXPECT_TRUE(f->menuBar()->actions().contains(m->menuAction()));
            } else if (place != "popup") {
                EXPECT_TRUE(f->Menu(QString::fromUtf8(row.Menu))->actions().contains(m->menuAction()));
            }
            if (!row.OwnMenu && place != "bar" && std::string_view(row.Id) != "boards") {
                EXPECT_EQ(m->title(), QString::fromUtf8(row.Caption));
            }
            continue;
        }
        QAction* a = f->Action(QString::fromUtf8(row.Id));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(f->Menu(QString::fromUtf8(row.Menu))->actions().contains(a));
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
        QAction* a = f->Action(QString::fromUtf8(row.Id));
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
