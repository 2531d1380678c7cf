// StatCommands: the stat editor, the stats list and the code libraries: "[&E] Edit Tile...", the
// list of the board's stats, the stat editor
// for a cell (after a stroke that placed a stat, from a match, from the stats list), its result
// written back as one undo step and taken as the drawing tile, the F5 "Object Libraries" menu
// and library files opened by name. Given the document, the editor state (the cursor) and the
// window, which keeps the open stat editor, the music player and the libraries' menu.
#pragma once
#include "editor/layer.h"
#include <QString>
#include <string>

#include "editor/commands.h"

class EditorState;
struct StatInfoResult;

class StatCommands {
public:
    explicit StatCommands(commands::CommandContext& c) : context_(c), doc_(c.Doc), state_(c.State), window_(c.Window) {}

    // The stat under the cursor.
    void EditTile();
    // Edit > "[&S] Stats of the Board": the dockable list of the current board's stats shown,
    // or hidden when shown; a click puts the cursor on a stat, a double click edits it.
    void ToggleStatsList();
    bool StatsListShown() const;
    // Opens the stat editor for the stat at board cell (x, y) of the current board (nothing
    // opens where no stat stands, or while one is open); appendCode goes at the end of its code.
    void OpenStatEditor(int x, int y, const std::string& appendCode = {});
    // Refills the libraries' menu: "Load Library...", then one submenu per library with its
    // fragments; then pops it up.
    void PopupObjectLibraries();
    void FillObjLibMenu();
    // Appends library entry `entry` to the code of the stat at the cursor, through its stat editor.
    void InsertLibraryEntry(int entry);
    // Reads a code library into the program's store and says so; false when there is no file.
    bool LoadLibraryFile(const QString& path);

private:
    void Closed(int b, int n, const StatInfoResult& r);

    commands::CommandContext& context_;  // the stats list is a tool window
    WorldDocument& doc_;
    EditorState& state_;
    frmEdit& window_;
};
