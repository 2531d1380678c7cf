// The command table: one row per user command of the main window. The menus (bar, pop-ups and
// sub-menus, in the table's order), the key map of the board view, the desktop shortcuts on
// the menu items, the Keyboard Shortcuts window and the EDITOR help topic's key list are all
// made from it, so a command's caption, keys and help line live in its row and nowhere else.
//
// Adding a command for a feature: write its work in the feature's own files, then add one row
// to the table in commands.cpp, where it should sit in its menu:
//     {.Id = "world.check", .Menu = "file", .Caption = "[&K] Check World",
//      .Shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)},
//      .Run = [](CommandContext& c) { ShowWorldCheck(c); }, .Help = "check the world"},
// The context gives the document, the editor state, the window and a home for the feature's own tool window
// (ToolWindow), so a feature needs no member of frmEdit. Keys of the board view go in Keys
// (mode, virtual key code, modifier sum); a key is bound in one row only (the tests check).
#pragma once
#include "editor/layer.h"
#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QObject;
class QWidget;
class EditorState;
class WorldDocument;
class frmEdit;

namespace commands {

// Virtual key codes of the key map (letters and digits are their ASCII capitals).
enum Vk : int {
    VkBack = 8, VkTab = 9, VkEnter = 13, VkShift = 16, VkCtrl = 17, VkAlt = 18, VkEsc = 27, VkSpace = 32,
    VkPageUp = 33, VkPageDown = 34, VkLeft = 37, VkUp = 38, VkRight = 39, VkDown = 40, VkDelete = 46,
    VkF1 = 112, VkF2 = 113, VkF3 = 114, VkF4 = 115, VkF5 = 116, VkBackquote = 192,
};
// Modifier sums as the board view reports them; AnyModifiers does not look at them.
enum Mods : int { NoMods = 0, WithShift = 1, WithCtrl = 2, ShiftCtrl = 3, WithAlt = 4, AnyModifiers = -1 };
// The editor modes a key works in, one bit per mode number (1 << EditorMode).
enum ModeMask : int {
    InEdit = 1 << 0, InTextEntry = 1 << 1, InOverview = 1 << 2, InPaste = 1 << 3, InViewport = 1 << 4,
    InAnyMode = 0x1f, InOtherModes = InAnyMode & ~InEdit,
};

// A key of the board view's key map.
struct Key {
    int Modes = InEdit;
    int Code = 0;
    int Shift = NoMods;
    bool Matches(int mode, int code, int shift) const {
        return (Modes & (1 << mode)) && Code == code && (Shift == AnyModifiers || Shift == shift);
    }
};

// How a key's command stands to the step its mode takes after every key: the cursor step and
// the Tab drawing step in EDIT mode, the text cursor's wrap in TEXT ENTRY, the cursor label in
// PASTE mode.
enum class AfterKey {
    Step,       // the command, then the step
    StepFirst,  // the step, then the command
    NoDrawing,  // the command, then the cursor step without the drawing step: commands that
                // replace or write the world as a whole, so a world just loaded stays as it was
};

// What a command is given when it runs.
struct CommandContext {
    frmEdit& Window;
    WorldDocument& Doc;
    EditorState& State;  // mode, cursor, line lock and options
    // A tool window of a feature, kept by the main window under `id`: made by `make` the first
    // time (or after it was deleted), the same one afterwards.
    QWidget* ToolWindow(const QString& id, const std::function<QWidget*(QWidget* parent)>& make) const;
};

using Runner = std::function<void(CommandContext&)>;
using Predicate = std::function<bool(CommandContext&)>;

struct Command {
    const char* Id = "";
    // Id of the menu row it sits in; "bar" for the menu bar, "popup" for a pop-up menu of its
    // own. Empty: no menu item (a key of the key map only).
    const char* Menu = "";
    const char* Caption = "";  // as shown in the menu ("[&N] New ZZT World")
    std::vector<Key> Keys = {};            // in the board view's key map
    QList<QKeySequence> Shortcuts = {};   // desktop shortcuts on the menu item; the first is shown
    Runner Run = {};
    Predicate Enabled = {};  // empty: always enabled
    Predicate Checked = {};  // set: the menu item carries a check mark showing it
    AfterKey Step = AfterKey::Step;
    bool SeparatorBefore = false;  // a separator line before the item
    const char* Help = "";         // one line, as the key list and the shortcuts window show it
    // A menu row: rows naming it as their Menu sit in it; its keys pop it up (unless it has a Run).
    bool IsMenu = false;
    // A menu row whose menu some other part of the window owns and fills (the element menus).
    std::function<QMenu*(CommandContext&)> OwnMenu = {};
    // A menu item made by something else (the undo stack's Undo and Redo); Run follows its own work.
    std::function<QAction*(CommandContext&, QObject* parent)> MakeAction = {};
};

// The table, in menu order.
const std::vector<Command>& Table();
const Command* Find(std::string_view id);
// The row whose key map key this is in editor mode `mode`, or nullptr.
const Command* FindKey(int mode, int code, int shift);
// The row whose first desktop shortcut this key is, or nullptr.
const Command* FindShortcut(int code, int shift);

// "Shift+Ctrl+C", "Page Up", "any+Tab" style names of keys, as the key list shows them.
QString KeyName(int code);
QString KeyText(const Key& k);
// The keys of a row in one mode (EDIT, TEXT ENTRY or PASTE), as the key list shows them:
// its key map keys in that mode and, in EDIT mode, its desktop shortcuts.
QStringList KeysIn(const Command& c, int mode);
// The EDITOR help topic's key list, in help markup: one line per row with keys in EDIT mode,
// then the rows of TEXT ENTRY and PASTE mode under headings, each help line wrapped to fit.
QString KeyListText();
// A key map key for the shortcuts window: "Left (TEXT ENTRY)", "Esc (other modes)".
QString KeyWithModes(const Key& k);

// The menu path of a row ("File > Fonts... > Load Font"), captions without their "[&X] ".
QString MenuPath(const Command& c);
QString PlainCaption(const char* caption);

}  // namespace commands
