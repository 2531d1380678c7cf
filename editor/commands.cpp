/*
 * Holds the editor's commands as one table of rows, and answers key lookups and writes key and
 * menu texts from it. The rows store small functions that get a CommandContext when they run, so
 * the table refers to no window and can stay constant once it is built. Find, FindKey and
 * FindShortcut scan the rows in order and give a pointer to the first that fits. KeyListText and
 * MenuPath read the same rows, so a key or caption changed in the table changes in those texts
 * too.
 */
#include "editor/commands.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QScrollBar>
#include <QStringList>

#include "editor/areacommands.h"
#include "editor/boardcommands.h"
#include "editor/filecommands.h"
#include "editor/fillcommands.h"
#include "editor/findcommands.h"
#include "editor/fontcommands.h"
#include "editor/frmEdit.h"
#include "editor/helpcommands.h"
#include "editor/infocommands.h"
#include "editor/modecommands.h"
#include "editor/optimizecommands.h"
#include "editor/playerviewwindow.h"
#include "editor/statcommands.h"
#include "editor/testcommands.h"
#include "editor/viewcommands.h"
#include "editor/toolpanel.h"
#include "editor/worldmapwindow.h"
#include "editor/worldcheckwindow.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

namespace commands {

// Const although the main window may change: Window is a reference, and the constness of the
// context does not reach through it.
QWidget* CommandContext::ToolWindow(const QString& id, const std::function<QWidget*(QWidget*)>& make) const {
    return Window.ToolWindow(id, make);
}

namespace {

// Shorthands for the rows.
Runner On(void (frmEdit::*method)()) {
    // Only the pointer to the method is captured. The window comes from the context at each run,
    // so the row can be made before there is a window and works with whichever one runs it.
    return [method](CommandContext& c) { (c.Window.*method)(); };
}
using Option = EditorState::Option;
// A row that uses Toggle gives IsOn the same option for its check mark; with two different ones
// the mark would show something other than what the item flips.
Runner Toggle(Option o) {
    return [o](CommandContext& c) { c.Window.State.Toggle(o); };
}
// The option is read anew at each call, so the mark is also right after the option was changed by
// other means than the menu item.
Predicate IsOn(Option o) {
    return [o](CommandContext& c) { return c.Window.State.Is(o); };
}
// A command of a group: the group is made for the context and the command runs on it.
template <class G>
Runner Group(void (G::*command)()) {
    // The group object lives for this one call. What a command has to remember for the next one
    // must be kept in the window, the document or the state, not in a field of its group.
    return [command](CommandContext& c) {
        G group(c);
        (group.*command)();
    };
}
// Without `shift` the key stands for the bare key, which lets N be file.new while Shift+N is
// file.newsuper. Letters are given as capitals, since KeyName shows the code itself as the
// character.
Key EditKey(int code, int shift = NoMods) { return {InEdit, code, shift}; }
// Makes a sequence of a single key press. FindShortcut builds its own sequence from one press as
// well, so a shortcut of several presses in a row would not be found there.
QKeySequence Keys(QKeyCombination k) { return QKeySequence(k); }

// Changes the cursor's place in the view and does not touch the scroll bars itself. With HScroll
// at 10, a dx of -1 takes ViewCursorX from 5 to 4, and so the board column from 15 to 14.
void MoveCursor(frmEdit& w, int dx, int dy) {
    w.ViewCursorX += dx;
    w.ViewCursorY += dy;
}

// Empties the outline's cell, or in EDIT mode the whole selected area when there is one.
void Erase(frmEdit& w) {
    // The mode is tested as well because Delete and Backspace also come here from TEXT ENTRY mode,
    // where an area may still be selected; there only the one cell is emptied.
    if (w.State.EditorMode() == frmEdit::Edit && w.AreaSelected()) {
        // The copied context still refers to the same window, so the group works on `w` itself.
        CommandContext c = w.Context();
        AreaCommands(c).EraseSelectedArea();
    } else {
        // PlaceTile is given board coordinates, so the scroll positions are added to the cursor's
        // place in the view.
        const int x = w.ViewCursorX + w.HScroll->value(), y = w.ViewCursorY + w.VScroll->value();
        w.PlaceTile(x, y, 0, 0, true);
    }
}

// The order of the rows matters. CommandHost::Build makes the items in this order and looks for a
// row's parent among the menus already made, so a menu's own row must come before the rows placed
// in it: "file", then "file.transfer", then "transfer.import", then "transfer.boardfile". Ids must
// differ, since Find gives the first match and the hashes of CommandHost keep one entry for an id.
std::vector<Command> MakeTable() {
    // C++ wants the named fields in the order in which Command declares them, so a new row has to
    // follow the field order of its neighbours. A row without .Menu gets no item and is reached by
    // its keys or its id. FindKey compares .Keys together with the editor mode; .Shortcuts are put
    // on the menu item and are compared by FindShortcut without a mode.
    std::vector<Command> t = {
        // ---- File ----
        {.Id = "file", .Menu = "bar", .Caption = "&File", .IsMenu = true},
        {.Id = "file.new", .Menu = "file", .Caption = "[&N] New ZZT World", .Keys = {EditKey('N')},
         .Shortcuts = {Keys(Qt::CTRL | Qt::Key_N)}, .Run = Group<FileCommands>(&FileCommands::NewWorld), .Step = AfterKey::NoDrawing,
         .Help = "new ZZT world"},
        {.Id = "file.newsuper", .Menu = "file", .Caption = "[&U] New Super ZZT World", .Keys = {EditKey('N', WithShift)},
         .Run = Group<FileCommands>(&FileCommands::NewSuperWorld), .Step = AfterKey::NoDrawing, .Help = "new Super ZZT world"},
        {.Id = "file.load", .Menu = "file", .Caption = "[&L] Load World", .Keys = {EditKey('L')},
         .Shortcuts = {Keys(Qt::CTRL | Qt::Key_O)}, .Run = Group<FileCommands>(&FileCommands::LoadWorld), .Step = AfterKey::NoDrawing,
         .Help = "load a world"},
        {.Id = "file.quicksave", .Menu = "file", .Caption = "[&V] Save", .Shortcuts = {Keys(Qt::CTRL | Qt::Key_S)},
         .Run = Group<FileCommands>(&FileCommands::QuickSave), .Help = "save it to its own file"},
        {.Id = "file.save", .Menu = "file", .Caption = "[&S] Save World", .Keys = {EditKey('S')},
         .Shortcuts = {Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, .Run = Group<FileCommands>(&FileCommands::SaveWorld),
         .Step = AfterKey::NoDrawing, .Help = "save the world as..."},
        {.Id = "file.recent", .Menu = "file", .Caption = "[&C] Recent Files", .Help = "the files opened last",
         .IsMenu = true},
        {.Id = "file.test", .Menu = "file", .Caption = "[&E] Test World", .Shortcuts = {Keys(Qt::CTRL | Qt::Key_T)},
         .Run = Group<TestRunCommands>(&TestRunCommands::TestWorld), .SeparatorBefore = true, .Help = "test the world in the game"},
        {.Id = "file.testwithfont", .Menu = "file", .Caption = "[&R] Test World (with font+palette)",
         .Run = Group<TestRunCommands>(&TestRunCommands::TestWorldWithFontAndPalette), .Help = "test it with the loaded font and palette"},
        {.Id = "world.map", .Menu = "file", .Caption = "[&M] World Map", .Shortcuts = {Keys(Qt::CTRL | Qt::Key_M)},
         .Run = ShowWorldMap, .SeparatorBefore = true, .Help = "every board and the links between them"},
        {.Id = "world.check", .Menu = "file", .Caption = "[&K] World Check",
         .Shortcuts = {Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_K)},
         .Run = [](CommandContext& c) { ShowWorldCheck(c.Window, c.Doc); },
         .Help = "what the game will stumble on: limits, links, code"},
        {.Id = "file.fonts", .Menu = "file", .Caption = "[&F] Fonts...", .SeparatorBefore = true, .IsMenu = true},
        {.Id = "font.load", .Menu = "file.fonts", .Caption = "[&L] Load Font", .Run = Group<FontCommands>(&FontCommands::LoadFont),
         .Help = "load a font"},
        {.Id = "font.unload", .Menu = "file.fonts", .Caption = "[&U] Unload Font",
         .Run = Group<FontCommands>(&FontCommands::UnloadFont), .Help = "back to the built-in font"},
        {.Id = "file.palettes", .Menu = "file", .Caption = "[&P] Palettes...", .IsMenu = true},
        {.Id = "palette.load", .Menu = "file.palettes", .Caption = "[&L] Load Palette",
         .Run = Group<FontCommands>(&FontCommands::LoadPalette), .Help = "load a palette"},
        {.Id = "palette.unload", .Menu = "file.palettes", .Caption = "[&U] Unload Palette",
         .Run = Group<FontCommands>(&FontCommands::UnloadPalette), .Help = "back to the default palette"},
        {.Id = "file.transfer", .Menu = "file", .Caption = "[&T] Transfer Board", .Keys = {EditKey('T')},
         .SeparatorBefore = true, .Help = "Transfer Board menu", .IsMenu = true},
        {.Id = "transfer.import", .Menu = "file.transfer", .Caption = "[&I] Import", .IsMenu = true},
        {.Id = "transfer.boardfile", .Menu = "transfer.import", .Caption = "[&B] from Board File",
         .Run = Group<BoardCommands>(&BoardCommands::ImportBoardFile), .Help = "board from a .BRD file"},
        {.Id = "transfer.world", .Menu = "transfer.import", .Caption = "[&W] from Another World",
         .Run = Group<BoardCommands>(&BoardCommands::ImportFromWorld), .Help = "board from another world"},
        {.Id = "transfer.image", .Menu = "transfer.import", .Caption = "[&I] from 60x25 Image",
         .Run = Group<BoardCommands>(&BoardCommands::ImportImage), .Help = "board from a 60x25 picture"},
        {.Id = "transfer.export", .Menu = "file.transfer", .Caption = "[&E] Export", .IsMenu = true},
        {.Id = "transfer.toboardfile", .Menu = "transfer.export", .Caption = "[&B] to Board File",
         .Run = Group<BoardCommands>(&BoardCommands::ExportBoardFile), .Help = "board to a .BRD file"},
        {.Id = "transfer.screenshot", .Menu = "transfer.export", .Caption = "[&S] to Screenshot",
         .Run = Group<BoardCommands>(&BoardCommands::ExportScreenshot), .Help = "screenshot of the view"},
        {.Id = "file.exit", .Menu = "file", .Caption = "[&X] Exit", .Shortcuts = {Keys(Qt::CTRL | Qt::Key_Q)},
         .Run = Group<FileCommands>(&FileCommands::Exit), .SeparatorBefore = true, .Help = "exit"},

        // ---- Edit: the undo stack's own actions, named after the step ----
        {.Id = "edit", .Menu = "bar", .Caption = "&Edit", .IsMenu = true},
        {.Id = "edit.undo", .Menu = "edit", .Caption = "Undo", .Shortcuts = {Keys(Qt::CTRL | Qt::Key_Z)},
         // A stroke going on continues as a new step after an undo or redo.
         .Run = [](CommandContext& c) { c.Doc.SplitStroke(); }, .Help = "undo",
         .MakeAction = [](CommandContext& c, QObject* parent) {
             // This action calls undo() on the stack by itself, takes its text from the step and
             // is disabled when there is nothing to undo, which is why the row has no .Enabled.
             // The stack's connection is made before the one in CommandHost::Build, so the undo
             // comes first and SplitStroke after it. Calling the row's .Run alone would undo
             // nothing; a run by id therefore has to trigger the item.
             return c.Doc.UndoStack().createUndoAction(parent, QStringLiteral("Undo"));
         }},
        {.Id = "edit.redo", .Menu = "edit", .Caption = "Redo",
         .Shortcuts = {Keys(Qt::CTRL | Qt::Key_Y), Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         .Run = [](CommandContext& c) { c.Doc.SplitStroke(); }, .Help = "redo",
         .MakeAction = [](CommandContext& c, QObject* parent) {
             // Works as the undo action does, for the step undone last. Both shortcuts of the row
             // are set on this one action, so Ctrl+Y and Ctrl+Shift+Z do the same.
             return c.Doc.UndoStack().createRedoAction(parent, QStringLiteral("Redo"));
         }},
        {.Id = "find.world", .Menu = "edit", .Caption = "[&F] Find in World...",
         .Shortcuts = {Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}, .Run = findcommands::ShowFindInWorld,
         .SeparatorBefore = true, .Help = "find text in code, names, scrolls, titles and flags; replace it"},
        {.Id = "stats.list", .Menu = "edit", .Caption = "[&S] Stats of the Board", .Run = Group<StatCommands>(&StatCommands::ToggleStatsList),
         .Checked = [](CommandContext& c) { return StatCommands(c).StatsListShown(); }, .Help = "the list of the board's stats"},

        // ---- Options ----
        {.Id = "options", .Menu = "bar", .Caption = "&Options", .IsMenu = true},
        {.Id = "options.graphics", .Menu = "options", .Caption = "[&G] Graphics", .IsMenu = true},
        {.Id = "options.double", .Menu = "options.graphics", .Caption = "[&2] 2x Graphics Mode (slower)",
         .Run = Group<ViewCommands>(&ViewCommands::DoubleSize), .Checked = [](CommandContext& c) { return c.Window.State.Graphics2X(); },
         .Help = "the view at twice its size"},
        {.Id = "options.fit", .Menu = "options.graphics", .Caption = "[&F] Fit to Window",
         .Run = Group<ViewCommands>(&ViewCommands::FitToWindow), .Checked = [](CommandContext& c) { return c.Window.State.FitToWindow(); },
         .Help = "the view grows with the window"},
        {.Id = "options.grid", .Menu = "options.graphics", .Caption = "[&G] Show Grid",
         .Run = Toggle(Option::ShowGrid), .Checked = IsOn(Option::ShowGrid), .Help = "grid lines through the cursor"},
        {.Id = "options.viewport", .Menu = "options", .Caption = "[&V] Show player viewport for Super ZZT",
         .Run = Toggle(Option::PlayerViewport), .Checked = IsOn(Option::PlayerViewport),
         .Help = "the part of a Super ZZT board the player sees"},
        {.Id = "options.playerview", .Menu = "options", .Caption = "[&P] Player View",
         .Shortcuts = {Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}, .Run = TogglePlayerView,
         // Open, it can be closed in any world.
         .Enabled = [](CommandContext& c) { return PlayerViewAvailable(c) || c.State.Is(Option::PlayerView); },
         .Checked = IsOn(Option::PlayerView), .Help = "a window with the Super ZZT player's view as the game draws it"},
        {.Id = "options.overview", .Menu = "options", .Caption = "[&O] Overview",
         .Shortcuts = {Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
         .Run = [](CommandContext& c) {
             EditorState& s = c.State;
             // Leaving the overview leads to EDIT mode, whatever the mode was before: from TEXT
             // ENTRY mode, two runs go to the overview and then to EDIT.
             s.SetEditorMode(s.EditorMode() == frmEdit::Overview ? frmEdit::Edit : frmEdit::Overview);
         },
         .Checked = [](CommandContext& c) { return c.State.EditorMode() == frmEdit::Overview; },
         .Help = "the whole board at once; a click goes to the cell"},
        {.Id = "options.animate", .Menu = "options", .Caption = "[&N] Animate scrolls, conveyors, etc",
         .Run = Toggle(Option::Animate), .Checked = IsOn(Option::Animate),
         .SeparatorBefore = true, .Help = "animate the board"},
        {.Id = "options.baseone", .Menu = "options", .Caption = "[&1] Base one coordinates",
         .Run = Toggle(Option::BaseOne), .Checked = IsOn(Option::BaseOne), .Help = "coordinates count from 1"},
        {.Id = "options.continuous", .Menu = "options", .Caption = "[&C] Continuous drawing",
         .Run = Toggle(Option::ContinuousLines), .Checked = IsOn(Option::ContinuousLines),
         .Help = "a fast drag draws joined lines"},
        {.Id = "options.gamefolder", .Menu = "options", .Caption = "[&F] Game Folder...",
         .Run = Group<TestRunCommands>(&TestRunCommands::ChooseGameFolder), .SeparatorBefore = true,
         .Help = "the folder of ZZT.EXE and SUPERZ.EXE"},

        // ---- Optimize ----
        {.Id = "optimize", .Menu = "bar", .Caption = "O&ptimize", .IsMenu = true},
        {.Id = "optimize.board", .Menu = "optimize", .Caption = "[&B] Board (this board only)", .IsMenu = true},
        {.Id = "optimize.board.empties", .Menu = "optimize.board", .Caption = "[&1] Convert empties to color 00",
         .Run = Group<OptimizeCommands>(&OptimizeCommands::EmptiesOnBoard), .Help = "empties to colour 00 on this board"},
        {.Id = "optimize.board.binds", .Menu = "optimize.board", .Caption = "[&2] Simplify #BINDs",
         .Run = Group<OptimizeCommands>(&OptimizeCommands::BindsOnBoard), .Help = "#BIND lines to binds on this board"},
        {.Id = "optimize.board.pointers", .Menu = "optimize.board", .Caption = "[&3] Convert stat 'pointers' to 0",
         .Run = Group<OptimizeCommands>(&OptimizeCommands::PointersOnBoard), .Help = "stat pointers to 0 on this board"},
        {.Id = "optimize.world", .Menu = "optimize", .Caption = "[&W] Board (worldwide)", .IsMenu = true},
        {.Id = "optimize.world.empties", .Menu = "optimize.world", .Caption = "[&1] Convert empties to color 00",
         .Run = Group<OptimizeCommands>(&OptimizeCommands::EmptiesEverywhere), .Help = "empties to colour 00 on every board"},
        {.Id = "optimize.world.binds", .Menu = "optimize.world", .Caption = "[&2] Simplify #BINDs",
         .Run = Group<OptimizeCommands>(&OptimizeCommands::BindsEverywhere), .Help = "#BIND lines to binds on every board"},
        {.Id = "optimize.world.pointers", .Menu = "optimize.world", .Caption = "[&3] Convert stat 'pointers' to 0",
         .Run = Group<OptimizeCommands>(&OptimizeCommands::PointersEverywhere), .Help = "stat pointers to 0 on every board"},
        {.Id = "optimize.delete", .Menu = "optimize", .Caption = "[&D] Delete unused boards",
         .Run = Group<OptimizeCommands>(&OptimizeCommands::DeleteUnusedBoards), .Help = "delete the boards nothing leads to"},
        {.Id = "optimize.all", .Menu = "optimize", .Caption = "[&A] Perform All Optimizations",
         .Run = Group<OptimizeCommands>(&OptimizeCommands::PerformAll), .Help = "all of the optimizations"},

        // ---- the board list; its caption names the current board ----
        {.Id = "boards", .Menu = "bar", .Caption = "Untitled", .Keys = {EditKey('B')}, .Help = "list of boards",
         .IsMenu = true},

        // ---- Help, at the right end of the bar ----
        {.Id = "help", .Menu = "bar", .Caption = "&Help", .SeparatorBefore = true, .IsMenu = true},
        {.Id = "help.editor", .Menu = "help", .Caption = "[&E] Editor", .Keys = {EditKey('H')},
         .Run = Group<HelpCommands>(&HelpCommands::EditorTopic), .Help = "this help"},
        {.Id = "help.langref", .Menu = "help", .Caption = "[&R] Language Reference",
         .Run = Group<HelpCommands>(&HelpCommands::LanguageReference), .Help = "the ZZT-OOP reference"},
        {.Id = "help.oop", .Menu = "help", .Caption = "[&O] ZZT OOP", 
         .Run = Group<HelpCommands>(&HelpCommands::OopContents),
         .Help = "the ZZT-OOP contents"},
        {.Id = "help.shortcuts", .Menu = "help", .Caption = "[&K] Keyboard Shortcuts",
         .Run = Group<HelpCommands>(&HelpCommands::KeyboardShortcuts), .Help = "every command with its keys"},
        {.Id = "help.about", .Menu = "help", .Caption = "[&A] About...", .Run = Group<HelpCommands>(&HelpCommands::About),
         .SeparatorBefore = true, .Help = "about Kov"},

        // ---- the Paste pop-up of PASTE mode ----
        {.Id = "paste", .Menu = "popup", .Caption = "Paste", .IsMenu = true},
        {.Id = "paste.fliph", .Menu = "paste", .Caption = "[&H] Flip Horizontally", .Keys = {{InPaste, 'H', AnyModifiers}},
         .Run = Group<AreaCommands>(&AreaCommands::FlipSelectionH), .Help = "mirror the area left to right"},
        {.Id = "paste.flipv", .Menu = "paste", .Caption = "[&V] Flip Vertically", .Keys = {{InPaste, 'V', AnyModifiers}},
         .Run = Group<AreaCommands>(&AreaCommands::FlipSelectionV), .Help = "mirror the area top to bottom"},
        {.Id = "paste.here", .Menu = "paste", .Caption = "[&P] Paste Here",
         .Run = Group<AreaCommands>(&AreaCommands::PasteHere),
         .SeparatorBefore = true, .Help = "paste the area at the cursor"},

        // ---- the Functions pop-up (Enter, right button) ----
        {.Id = "functions", .Menu = "popup", .Caption = "Functions", .Keys = {EditKey(VkEnter)},
         .Help = "the Functions menu", .IsMenu = true},
        {.Id = "elements.items", .Menu = "functions", .Caption = "[&1] Elements: Items", .Keys = {EditKey(VkF1)}, .Help = "items", .IsMenu = true,
         .OwnMenu = [](CommandContext& c) { return c.Window.Tools->ElementMenu(0); }},
        {.Id = "elements.creatures", .Menu = "functions", .Caption = "[&2] Elements: Creatures", .Keys = {EditKey(VkF2)}, .Help = "creatures", .IsMenu = true,
         .OwnMenu = [](CommandContext& c) { return c.Window.Tools->ElementMenu(1); }},
        {.Id = "elements.terrain", .Menu = "functions", .Caption = "[&3] Elements: Terrain", .Keys = {EditKey(VkF3)}, .Help = "terrain", .IsMenu = true,
         .OwnMenu = [](CommandContext& c) { return c.Window.Tools->ElementMenu(2); }},
        {.Id = "tile.copy", .Menu = "functions", .Caption = "[&C] Copy this tile to Buffer",
         .Keys = {EditKey('C', ShiftCtrl)},
         .Run = Group<AreaCommands>(&AreaCommands::CopyTile),
         .Help = "copy the tile at the cursor into the buffer"},
        {.Id = "tile.edit", .Menu = "functions", .Caption = "[&E] Edit Tile...",
         .Run = Group<StatCommands>(&StatCommands::EditTile), .Help = "the stat under the cursor"},
        {.Id = "fill.flood", .Menu = "functions", .Caption = "[&X] Flood fill", .Keys = {EditKey('X')},
         .Run = Group<FillCommands>(&FillCommands::Flood), .SeparatorBefore = true, .Help = "flood fill from the cursor"},
        {.Id = "fill.floodpattern", .Menu = "functions", .Caption = "[&L] Flood fill pattern",
         .Run = Group<FillCommands>(&FillCommands::FloodPattern), .Help = "flood fill with the pattern"},
        {.Id = "area", .Menu = "functions", .Caption = "[&A] Area...", .IsMenu = true},
        {.Id = "fill.area", .Menu = "area", .Caption = "[&X] Fill Area Rectangle",
         .Run = Group<FillCommands>(&FillCommands::FillArea), .Help = "fill the selected area"},
        {.Id = "fill.areapattern", .Menu = "area", .Caption = "[&L] Fill Pattern Rectangle",
         .Run = Group<FillCommands>(&FillCommands::FillPatternArea), .Help = "fill it with the pattern"},
        {.Id = "fill.outline", .Menu = "area", .Caption = "[&S] Outline Area Rectangle",
         .Run = Group<FillCommands>(&FillCommands::Outline), .Help = "outline it"},
        {.Id = "area.cut", .Menu = "area", .Caption = "[&Z] Cut Area Rectangle", .Keys = {EditKey('X', WithCtrl)},
         .Run = Group<AreaCommands>(&AreaCommands::Cut), .SeparatorBefore = true,
         .Help = "cut the selected area"},
        {.Id = "area.copy", .Menu = "area", .Caption = "[&C] Copy Area Rectangle", .Keys = {EditKey('C', WithCtrl)},
         .Run = Group<AreaCommands>(&AreaCommands::Copy),
         .Help = "copy the selected area"},
        {.Id = "area.paste", .Menu = "area", .Caption = "[&V] Paste Area Rectangle", .Keys = {EditKey('V', WithCtrl)},
         .Run = Group<AreaCommands>(&AreaCommands::PutSelection), .Help = "paste the copied area"},
        {.Id = "area.move", .Menu = "area", .Caption = "[&M] Move Area Rectangle", .Keys = {EditKey('X', ShiftCtrl)},
         .Run = Group<AreaCommands>(&AreaCommands::Move), .Help = "cut it and move it with the mouse"},
        {.Id = "area.deselect", .Menu = "area", .Caption = "[&D] Deselect Area Rectangle",
         .Keys = {EditKey(VkEsc, AnyModifiers)},
         .Run = Group<AreaCommands>(&AreaCommands::Deselect),
         .Help = "clear the selection"},
        {.Id = "area.deleteobjects", .Menu = "area", .Caption = "[&R] Delete All Objects in Rectangle",
         .Run = Group<AreaCommands>(&AreaCommands::DeleteObjects), .Help = "delete the stats in the area"},
        {.Id = "area.selectsame", .Menu = "area", .Caption = "[&A] Select Same", .Keys = {EditKey('A')},
         .Run = [](CommandContext& c) { findcommands::SelectSame(c, false); }, .SeparatorBefore = true,
         .Help = "select every cell of the element at the cursor"},
        {.Id = "area.selectsamecolour", .Menu = "area", .Caption = "[&B] Select Same Colour",
         .Keys = {EditKey('A', WithShift)}, .Run = [](CommandContext& c) { findcommands::SelectSame(c, true); },
         .Help = "select every cell of the element and colour at the cursor"},
        {.Id = "fill.board", .Menu = "functions", .Caption = "[&Z] Fill Entire Board",
         .Run = Group<FillCommands>(&FillCommands::FillBoard), .Help = "fill the whole board"},
        {.Id = "tiles.replace", .Menu = "functions", .Caption = "[&T] Replace Tiles on Board",
         .Run = [](CommandContext& c) { findcommands::ReplaceTiles(c, false); },
         .Help = "every tile like the one at the cursor becomes the drawing tile"},
        {.Id = "tiles.replaceworld", .Menu = "functions", .Caption = "[&O] Replace Tiles in World",
         .Run = [](CommandContext& c) { findcommands::ReplaceTiles(c, true); },
         .Help = "the same on every board"},
        {.Id = "fill.editpattern", .Menu = "functions", .Caption = "[&P] Edit pattern...",
         .Run = Group<FillCommands>(&FillCommands::EditPattern), .Help = "the pattern of the pattern fills"},
        {.Id = "info.board", .Menu = "functions", .Caption = "[&I] Board Information", .Keys = {EditKey('I')},
         .Run = Group<InfoCommands>(&InfoCommands::BoardInfo), .Help = "board information"},
        {.Id = "info.world", .Menu = "functions", .Caption = "[&W] World Information",
         .Keys = {EditKey('I', WithShift)}, .Run = Group<InfoCommands>(&InfoCommands::WorldInfo), .Help = "world information"},

        // ---- pop-ups of their own ----
        {.Id = "libraries", .Menu = "popup", .Caption = "[&5] Object Libraries", .Keys = {EditKey(VkF5)},
         .Run = Group<StatCommands>(&StatCommands::PopupObjectLibraries), .Help = "code libraries", .IsMenu = true},
        {.Id = "text", .Menu = "popup", .Caption = "T&ext", .IsMenu = true},

        // ---- keys of the board view only ----
        {.Id = "paint", .Keys = {EditKey(VkSpace, AnyModifiers)},
         .Run = [](CommandContext& c) {
             frmEdit& w = c.Window;
             // A selected area takes precedence over the cursor, so with one selected Space does
             // the same as the menu's Fill Area Rectangle.
             if (w.AreaSelected()) FillCommands(c).FillArea();
             else w.PlaceTile(w.CursorX, w.CursorY, -1, -1, false);
         },
         .Help = "paint at the cursor (all of a selected area)"},
        {.Id = "paint.outline", .Keys = {EditKey('V', ShiftCtrl)},
         .Run = [](CommandContext& c) {
             frmEdit& w = c.Window;
             // The cell is worked out from the view cursor and the scroll positions, as in Erase,
             // where the "paint" row uses CursorX and CursorY. A selected area is not looked at,
             // so this paints one cell even when there is one.
             w.PlaceTile(w.ViewCursorX + w.HScroll->value(), w.ViewCursorY + w.VScroll->value(), -1, -1, false);
         },
         .Help = "paint under the cursor"},
        // Delete and Backspace come after the mode's own step (in EDIT mode after the drawing step).
        {.Id = "erase",
         .Keys = {{InEdit | InTextEntry, VkDelete, AnyModifiers}, {InEdit, VkBack, AnyModifiers}},
         .Run = [](CommandContext& c) { Erase(c.Window); }, .Step = AfterKey::StepFirst,
         .Help = "erase under the cursor (all of a selected area)"},
        {.Id = "text.backspace", .Keys = {{InTextEntry, VkBack, AnyModifiers}},
         .Run = [](CommandContext& c) {
             // The step to the left must come before the erasing, because Erase reads the view
             // cursor afresh: from view column 5 the cursor goes to 4, and the cell there is
             // emptied. In the other order the cell under the cursor would go instead of the one
             // before it.
             MoveCursor(c.Window, -1, 0);
             c.Window.TextCursorFollow(VkBack);
             // Comes after TextCursorFollow, so it takes the cursor and scroll positions as that
             // call leaves them. In TEXT ENTRY mode Erase empties one cell, even with an area
             // selected.
             Erase(c.Window);
         },
         .Help = "erase the cell before the cursor"},
        {.Id = "cursor.left", .Keys = {EditKey(VkLeft), {InTextEntry, VkLeft, AnyModifiers}},
         .Run = [](CommandContext& c) { MoveCursor(c.Window, -1, 0); }, .Help = "cursor left"},
        {.Id = "cursor.up", .Keys = {EditKey(VkUp), {InTextEntry, VkUp, AnyModifiers}},
         .Run = [](CommandContext& c) { MoveCursor(c.Window, 0, -1); }, .Help = "cursor up"},
        {.Id = "cursor.right", .Keys = {EditKey(VkRight), {InTextEntry, VkRight, AnyModifiers}},
         .Run = [](CommandContext& c) { MoveCursor(c.Window, 1, 0); }, .Help = "cursor right"},
        {.Id = "cursor.down", .Keys = {EditKey(VkDown), {InTextEntry, VkDown, AnyModifiers}},
         .Run = [](CommandContext& c) { MoveCursor(c.Window, 0, 1); }, .Help = "cursor down"},
        {.Id = "drawing", .Keys = {EditKey(VkTab, AnyModifiers)},
         .Run = Group<ModeCommands>(&ModeCommands::ToggleDrawing),
         .Help = "drawing on/off: every key and move then paints"},
        {.Id = "colour.nextfore", .Keys = {EditKey('C')},
         .Run = [](CommandContext& c) {
             c.Window.Tool.NextFore();
         },
         .Help = "next foreground colour"},
        {.Id = "colour.nextback", .Keys = {EditKey('C', WithShift)},
         .Run = [](CommandContext& c) {
             c.Window.Tool.NextBack();
         },
         .Help = "next background colour"},
        {.Id = "colour.default", .Keys = {EditKey('D')},
         .Run = [](CommandContext& c) { c.Window.Tool.SetDefaultColor(!c.Window.Tool.CurrentBrush().DefaultColor); },
         .Help = "flip \"D\" (element's own colour)"},
        {.Id = "colour.blinks", .Keys = {EditKey('V')}, .Run = [](CommandContext& c) { c.Window.Tool.SetBlinks(!c.Window.Tool.CurrentBrush().Blinks); },
         .Help = "flip \"B\" (allow blinking)"},
        {.Id = "board.clear", .Keys = {EditKey('Z')}, .Run = Group<BoardCommands>(&BoardCommands::ClearAsked), .Step = AfterKey::NoDrawing,
         .Help = "clear the board (asks)"},
        {.Id = "board.start", .Keys = {EditKey('B', WithShift)},
         .Run = Group<BoardCommands>(&BoardCommands::StartBoard), .Help = "the start board"},
        {.Id = "board.previous", .Keys = {EditKey(VkPageUp)},
         .Run = Group<BoardCommands>(&BoardCommands::PreviousBoard), .Help = "previous board"},
        {.Id = "board.next", .Keys = {EditKey(VkPageDown)},
         .Run = Group<BoardCommands>(&BoardCommands::NextBoard), .Help = "next board"},
        {.Id = "exit.west", .Keys = {EditKey(VkLeft, WithAlt)},
         .Run = Group<BoardCommands>(&BoardCommands::West), .Help = "the board west of this"},
        {.Id = "exit.north", .Keys = {EditKey(VkUp, WithAlt)},
         .Run = Group<BoardCommands>(&BoardCommands::North), .Help = "the board north of this"},
        {.Id = "exit.east", .Keys = {EditKey(VkRight, WithAlt)},
         .Run = Group<BoardCommands>(&BoardCommands::East), .Help = "the board east of this"},
        {.Id = "exit.south", .Keys = {EditKey(VkDown, WithAlt)},
         .Run = Group<BoardCommands>(&BoardCommands::South), .Help = "the board south of this"},
        {.Id = "view.redraw", .Keys = {EditKey(VkBackquote)}, .Run = On(&frmEdit::RefreshBoard),
         .Help = "redraw the board"},
        // F4 and Esc come after the mode's own step, as the mode changes.
        {.Id = "mode.textentry", .Keys = {{InAnyMode, VkF4, AnyModifiers}}, .Run = Group<ModeCommands>(&ModeCommands::ToggleTextEntry),
         .Step = AfterKey::StepFirst, .Help = "text entry mode on/off"},
        {.Id = "mode.edit", .Keys = {{InOtherModes, VkEsc, AnyModifiers}},
         .Run = Group<ModeCommands>(&ModeCommands::BackToEdit), .Step = AfterKey::StepFirst,
         .Help = "back to edit mode"},
        {.Id = "text.done", .Keys = {{InTextEntry, VkTab, AnyModifiers}},
         .Run = Group<ModeCommands>(&ModeCommands::EndTextEntry), .Help = "back to edit mode"},
    };
    return t;
}

}  // namespace

// The table is built at the first call and does not change afterwards. The pointers that Find,
// FindKey and FindShortcut return, and the row references held by the connections of CommandHost,
// therefore stay valid while the program runs. Making the table changeable, or returning it by
// value, would leave them dangling.
const std::vector<Command>& Table() {
    static const std::vector<Command> table = MakeTable();
    return table;
}

// Compares whole ids, so "file.test" does not find "file.testwithfont". An id that no row has
// gives nullptr, which callers have to test for, as CommandHost::Run does.
const Command* Find(std::string_view id) {
    for (const Command& c : Table())
        if (id == c.Id) return &c;
    return nullptr;
}

// The first row with a matching key wins, so a row would hide a later one that has the same key
// for the same mode. The table keeps such rows apart by mode or modifiers: Backspace belongs to
// "erase" in EDIT mode and to "text.backspace" in TEXT ENTRY mode, and X alone is the flood fill
// while Ctrl+X cuts the area. nullptr means that no row takes the key.
const Command* FindKey(int mode, int code, int shift) {
    for (const Command& c : Table())
        for (const Key& k : c.Keys)
            if (k.Matches(mode, code, shift)) return &c;
    return nullptr;
}

namespace {
// Each bit is carried over on its own, so Shift and Ctrl together give both Qt flags, and no bits
// give no modifier.
Qt::KeyboardModifiers Modifiers(int shift) {
    Qt::KeyboardModifiers m;
    if (shift & WithShift) m |= Qt::ShiftModifier;
    if (shift & WithCtrl) m |= Qt::ControlModifier;
    if (shift & WithAlt) m |= Qt::AltModifier;
    return m;
}
}  // namespace

// Turns a virtual key code and modifier bits into a Qt key sequence and looks for it in the rows'
// .Shortcuts. Z with Ctrl and Shift becomes Ctrl+Shift+Z, the second shortcut of edit.redo, so
// that row is returned. Rows that have .Keys only are not found here.
const Command* FindShortcut(int code, int shift) {
    const int qtKey = toolkit::QtKeyFromVirtual(code);
    // 0 means that the code has no Qt key. Without this return a sequence without a real key would
    // be compared with the rows.
    if (!qtKey) return nullptr;
    // Two sequences are equal only with the same modifiers, which keeps Ctrl+S (file.quicksave)
    // apart from Ctrl+Shift+S (file.save).
    const QKeySequence pressed(QKeyCombination(Modifiers(shift), static_cast<Qt::Key>(qtKey)));
    for (const Command& c : Table())
        for (const QKeySequence& s : c.Shortcuts)
            if (s == pressed) return &c;
    return nullptr;
}

// Names the special keys one by one, counts the function keys from VkF1 and takes any other code
// as the character itself, so 'N' gives "N". A new key whose code is not its own character needs a
// case here, or an unrelated character would be shown for it.
QString KeyName(int code) {
    switch (code) {
        case VkBack: return QStringLiteral("Backspace");
        case VkTab: return QStringLiteral("Tab");
        case VkEnter: return QStringLiteral("Enter");
        case VkEsc: return QStringLiteral("Esc");
        case VkSpace: return QStringLiteral("Space");
        case VkPageUp: return QStringLiteral("Page Up");
        case VkPageDown: return QStringLiteral("Page Down");
        case VkLeft: return QStringLiteral("Left");
        case VkUp: return QStringLiteral("Up");
        case VkRight: return QStringLiteral("Right");
        case VkDown: return QStringLiteral("Down");
        case VkDelete: return QStringLiteral("Delete");
        case VkBackquote: return QStringLiteral("`");
        default: break;
    }
    // The twelve codes from VkF1 on are F1 to F12: VkF1 + 4 gives 4 + 1 = 5, so "F5". This test
    // has to come before the last line, which would show these codes as single characters.
    if (code >= VkF1 && code <= VkF1 + 11) return QStringLiteral("F%1").arg(code - VkF1 + 1);
    return QString(QChar(code));
}

// Modifiers are written in the fixed order Shift, Ctrl, Alt, so the key of area.move reads
// "Shift+Ctrl+X". Qt writes the menu shortcuts itself and puts Ctrl before Shift, so both orders
// can appear in one list.
QString KeyText(const Key& k) {
    QString text;
    // A key that works with any modifiers is shown by its bare name, as "Space" for the "paint"
    // row. The test keeps AnyModifiers from being read as a set of Shift, Ctrl and Alt bits.
    if (k.Shift != AnyModifiers) {
        if (k.Shift & WithShift) text += QStringLiteral("Shift+");
        if (k.Shift & WithCtrl) text += QStringLiteral("Ctrl+");
        if (k.Shift & WithAlt) text += QStringLiteral("Alt+");
    }
    return text + KeyName(k.Code);
}

// `mode` is the number of one mode while Key::Modes is a set of bits, so mode 1 is tested as 1 <<
// 1 = 2 and mode 3 as 1 << 3 = 8. A key for several modes is therefore listed for each of them. A
// row with no key in the mode gives an empty list, which KeyListText takes as the sign to leave
// the row out.
QStringList KeysIn(const Command& c, int mode) {
    QStringList keys;
    for (const Key& k : c.Keys)
        if (k.Modes & (1 << mode)) keys << KeyText(k);
    // Shortcuts have no mode of their own and are listed with mode 0 only; otherwise KeyListText
    // would repeat them under its other headings. For file.new the list is "N", then "Ctrl+N".
    // PortableText spells them the same on every system.
    if (mode == 0)
        for (const QKeySequence& s : c.Shortcuts) keys << s.toString(QKeySequence::PortableText);
    return keys;
}

namespace {
// "  Keys        help that wraps" with the help from column 14, lines of at most 40 characters.
void AddKeyLine(QStringList& lines, const QString& keys, const QString& help) {
    // The indent of two and the keys share the first 14 characters, which leaves 40 - 14 = 26 for
    // the help on each line.
    constexpr int kHelpColumn = 14, kWidth = 40;
    QString line = QStringLiteral("  ") + keys;
    // Keys that reach the help column get a line of their own, or they would run into the help. "N
    // Ctrl+N" has 9 characters, 11 with the indent, and shares its line with the help;
    // "Ctrl+Shift+F" has 12, which makes 14, and does not.
    if (line.size() >= kHelpColumn) {
        lines << line;
        line.clear();
    }
    // Pads the keys up to the help column, or makes 14 spaces of the line just cleared, so the
    // help starts in the same column either way.
    line = line.leftJustified(kHelpColumn);
    const QStringList words = help.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool first = true;
    for (const QString& w : words) {
        // The 1 counts the space before the word. In the help of find.world, "find text in code,
        // names," ends at 14 + 25 = 39; "scrolls," would make it 39 + 1 + 8 = 48 and so starts a
        // new line. That line goes on to "flags;" and ends at exactly 40, which still fits. The
        // first word stays where it is, since wrapping it would leave an empty help column above;
        // a single word of more than 26 characters goes past the width.
        if (!first && line.size() + 1 + w.size() > kWidth) {
            lines << line;
            line = QString(kHelpColumn, QLatin1Char(' ')) + w;
        } else {
            line += (first ? QString() : QStringLiteral(" ")) + w;
        }
        first = false;
    }
    // The loop stores a line only when the next one begins, so the last line is still to be added
    // here. Help without words leaves just the keys, padded.
    lines << line;
}
}  // namespace

QString KeyListText() {
    QStringList lines;
    // The numbers are the modes handed to KeysIn, and the first section has no heading. A row
    // appears in each section where it has a key: cursor.left comes in the first and again under
    // TEXT ENTRY. A key that works in none of these three modes is not in the text.
    const std::pair<int, const char*> sections[] = {{0, nullptr}, {1, "In TEXT ENTRY mode:"}, {3, "In PASTE mode:"}};
    for (const auto& [mode, heading] : sections) {
        if (heading) lines << QString::fromLatin1(heading);
        for (const Command& c : Table()) {
            const QStringList keys = KeysIn(c, mode);
            // Several keys of a row are joined with two spaces, and AddKeyLine measures the joined
            // text, so a second key can push the help to the next line: "S  Ctrl+Shift+S" has 15
            // characters and does so for file.save.
            if (!keys.isEmpty()) AddKeyLine(lines, keys.join(QStringLiteral("  ")), QString::fromUtf8(c.Help));
        }
    }
    // The line breaks stand between the lines only; there is none after the last.
    return lines.join(QStringLiteral("\r\n"));
}

QString KeyWithModes(const Key& k) {
    QString modes;
    // The two named sets are compared as a whole before the single bits are looked at; taken
    // apart, they would come out as a list of mode names.
    if (k.Modes == InAnyMode) modes = QStringLiteral("any mode");
    else if (k.Modes == InOtherModes) modes = QStringLiteral("other modes");
    else if (k.Modes != InEdit) {
        QStringList names;
        // The names follow the order of this array, however the row combines its bits. The Delete
        // key of the "erase" row has InEdit and InTextEntry and gives "Delete (EDIT, TEXT ENTRY)".
        // A new mode needs an entry here, or its keys would be shown without it.
        const std::pair<int, const char*> bits[] = {{InEdit, "EDIT"}, {InTextEntry, "TEXT ENTRY"}, {InOverview, "OVERVIEW"},
                                                    {InPaste, "PASTE"}, {InViewport, "VIEWPORT"}};
        for (const auto& [bit, name] : bits)
            if (k.Modes & bit) names << QString::fromLatin1(name);
        modes = names.join(QStringLiteral(", "));
    }
    return modes.isEmpty() ? KeyText(k) : KeyText(k) + QStringLiteral(" (") + modes + QLatin1Char(')');
}

// The bracketed letter is cut off only where "] " follows the opening bracket. In "[&N] New ZZT
// World" that is at position 3, so the text is kept from 3 + 2 = 5 on. A caption that begins with
// a bracket but has no "] " keeps it.
QString PlainCaption(const char* caption) {
    QString s = QString::fromUtf8(caption);
    // "[&N] New ZZT World" is "New ZZT World"; "&File" is "File".
    if (s.startsWith(QLatin1Char('[')) && s.indexOf(QLatin1String("] ")) > 0) s = s.mid(s.indexOf(QLatin1String("] ")) + 2);
    // Applies to both kinds of caption and takes out every &, wherever it stands: "O&ptimize"
    // becomes "Optimize" and "T&ext" becomes "Text".
    return s.remove(QLatin1Char('&'));
}

// Climbs from the row to its menu, then to that menu's own menu, putting each caption in front of
// those found so far. For transfer.boardfile it passes transfer.import, file.transfer and file,
// and gives "File > Transfer Board > Import > from Board File". A row without a menu place, such
// as "paint", gives an empty string.
QString MenuPath(const Command& c) {
    QStringList parts;
    for (const Command* row = &c; row && *row->Menu;) {
        // Where OwnMenu makes the menu, CommandHost::Build does not use the row's caption, so the
        // path leaves it out as well: elements.items gives just "Functions".
        QString caption = row->OwnMenu || !*row->Caption ? QString() : PlainCaption(row->Caption);
        if (!caption.isEmpty()) parts.prepend(caption);
        const std::string_view menu = row->Menu;
        // "bar" and "popup" are places and not ids of rows, so the climb ends there. It ends too
        // when Find knows no such menu. As a menu's row stands before the rows placed in it, each
        // step goes further up the table and the loop cannot go round in a circle.
        row = menu == "bar" || menu == "popup" ? nullptr : Find(menu);
    }
    return parts.join(QStringLiteral(" > "));
}

}  // namespace commands
