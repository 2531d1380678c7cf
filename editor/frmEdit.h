// frmEdit: the editor's main window — the board view picMain with its scroll bars, the
// "Tools" frame, the menu bar, the two timers, and the state that every editor command shares.
#pragma once
#include "editor/layer.h"
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "dialogs/frmStatInfo.h"
#include "editor/boardedit/brush.h"
#include "editor/boardedit/copiedblock.h"
#include "editor/boardedit/fillregion.h"
#include "editor/commands.h"
#include "editor/editorstate.h"
#include "editor/filecommands.h"
#include "editor/toolselection.h"
#include "editor/worlddocument.h"
#include "platform/toolkit.h"

class QDialog;
class QDockWidget;
class QGroupBox;
class QLabel;
class QScrollBar;
class QTimer;
class clsBoardView;
class clsToolPanel;
class frmHelp;
class BoardRoom;
class CommandHost;
class ModeHandler;

class frmEdit : public QMainWindow {
    Q_OBJECT
public:
    // The mode numbers of EditorState, by their names.
    enum EditorModes {
        Edit = EditorState::Edit, TextEntry = EditorState::TextEntry, Overview = EditorState::Overview,
        Paste = EditorState::Paste, Viewport = EditorState::Viewport,
    };
    // The view at factor 1, and always for a ZZT board.
    static constexpr int BaseCols = 60, BaseRows = 25;
    // After a damaged board's name in the board menu.
    static constexpr const char* DamagedMark = " (damaged)";
    // Asked before the first change to a damaged board; %1 is its number.
    static constexpr const char* DamagedEditQuestion =
        "Board %1 could not be read completely. Editing it replaces what could not be read. Edit anyway?";
    static constexpr int ToolsHeight = 92;  // height of Frame1: the tool panel and its bottom border

    // The window shows and edits doc, which outlives it.
    explicit frmEdit(WorldDocument& doc, QWidget* parent = nullptr);
    ~frmEdit() override;

    // ---- the document ----
    WorldDocument& Doc;
    const clsZZTWorld& World() const { return Doc.World(); }
    int CurrentBoard() const { return Doc.CurrentBoard(); }
    const BoardInfo& CurrentBoardInfo() const { return Doc.CurrentBoardInfo(); }
    // Makes a board current (boards that do not exist are refused); the view follows.
    bool SelectBoard(int b) { return Doc.SelectBoard(b); }

    // ---- controls ----
    toolkit::clsPictureBox* picMain = nullptr;    // the board view; keyboard focus of the editor
    QScrollBar* HScroll = nullptr;                // board column in the view's left column
    QScrollBar* VScroll = nullptr;                // board row in the view's top row
    QGroupBox* Frame1 = nullptr;                  // "Tools": holds the tool panel
    QLabel* lblCoord = nullptr;                   // "(x, y)" and " [stat]" of the cursor
    QPushButton* lblObjCount = nullptr;           // "objects" toggle showing the free stat slots
    QTimer* tmrCursor = nullptr;                  // 5 ms: cursor outline, pending draw
    QTimer* tmrMain = nullptr;                    // 80 ms: animation, blinking, stat markers

    // ---- menus ----
    QMenu* mnuFile = nullptr;
    QAction* mnuFileExit = nullptr;  // "[&X] Exit"; further File items go before it
    QMenu* mnuOptions = nullptr;
    QAction* mnuOptionsGraphics2X = nullptr;
    QAction* mnuOptionsGrid = nullptr;
    QAction* mnuOptionsSZTView = nullptr;
    QAction* mnuOptionsAnimate = nullptr;
    QAction* mnuOptionsCoords = nullptr;
    QAction* mnuOptionsContinuous = nullptr;
    QMenu* mnuOptimize = nullptr;
    QMenu* mnuBoardTitle = nullptr;
    toolkit::clsMenuArray* mnuBoards = nullptr;  // the board list under mnuBoardTitle
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpEditor = nullptr;   // "[&E] Editor"
    QAction* mnuHelpLangRef = nullptr;  // "[&R] Language Reference"
    QAction* mnuHelpOOP = nullptr;      // "[&O] ZZT OOP"
    QAction* mnuAbout = nullptr;        // "[&A] About..."
    // Pop-up menus, never in the bar.
    QMenu* mnuPaste = nullptr;
    QMenu* mnuFunctions = nullptr;

    // ---- shared state ----
    // Mode, Tab drawing, cursor, line lock and options; the caption and the menus follow it.
    EditorState State;
    // What painting puts down: the brush, the tile buffer and the shortcuts; Tools shows it.
    ToolSelection Tool;
    // The cursor's cells, by the names the editor's code uses (they are State's).
    int& ViewCursorX = State.cursor.ViewX;
    int& ViewCursorY = State.cursor.ViewY;
    int& PrevViewX = State.cursor.PrevViewX;
    int& PrevViewY = State.cursor.PrevViewY;
    int& CursorX = State.cursor.X;  // board cell of the cursor
    int& CursorY = State.cursor.Y;
    int& LastCursorX = State.cursor.LastX;
    int& LastCursorY = State.cursor.LastY;
    int BoardWidth = 60, BoardHeight = 25;
    // The cells the view shows: 60 x 25, more of a Super ZZT board when it fits the window.
    int ViewCols = BaseCols, ViewRows = BaseRows;
    int MaxStats = 150;
    QWidget* ForegroundWindow = nullptr;  // read at every main tick
    bool ShowObjects = false;             // the "objects" toggle: outline every stat
    // ToolElement, ToolFore, ToolBack, ToolColor, ToolChar, the tile buffer and shortcuts: see Tools.
    QString LoadedFontName, LoadedPaletteName;
    QString FontCommand, PaletteCommand;
    int ChromeWidth = 0, ChromeHeight = 0;  // window size minus the board view's
    int ModalDepth = 0;                     // modal dialogs open now
    std::unique_ptr<clsBoardView> View;      // draws the current board into the frames

    // ---- commands (the rows of editor/commands.h) ----
    // The menu items and menus the command table made, and the running of its rows.
    CommandHost& Commands() const { return *commands_; }
    commands::CommandContext Context() { return {*this, Doc, State}; }
    // A feature's tool window kept under id, made by `make` when there is none (CommandContext).
    // A dock among them keeps the board's room when docked beside it (BoardRoom).
    QWidget* ToolWindow(const QString& id, const std::function<QWidget*(QWidget* parent)>& make);
    // The one cursor: its board cell is the outline's view cell plus the scroll values.
    void SyncCursorFromView();
    // The cursor on board cell (x, y) of the current board; the view scrolls only when the cell
    // is out of sight, and then puts it near the middle.
    void PutCursorOn(int x, int y);
    // The paste preview starts afresh at the cursor (PASTE mode entered, or the area put again).
    void BeginPastePreview();
    // The text cursor after a key of TEXT ENTRY mode: it runs through the view like text,
    // wrapping at its edges; a jump ends the run of typed text (Backspace keeps it going).
    void TextCursorFollow(int KeyCode);

    // ---- operations ----
    void SetMode(const QString& xmodeName);
    void ShowMode();
    void RefreshBoard();
    // While held, whole-board redraws only mark the board for the one redraw the release does
    // (start-up changes the world, board and scroll range several times before the first frame).
    void HoldRefresh(bool hold);
    void DrawMethod();
    void RefreshCursor();
    void SimulateKey(int KeyCode, int Shift);
    void DrawAtCursor();
    void ConstructMenus();
    // Opens any file the editor knows by its extension (FileCommands::LoadFile).
    using LoadResult = FileCommands::LoadResult;
    LoadResult LoadFile(const QString& fname, bool MakeNewBoards);
    void ApplyWorldType();
    // Scale > -1 becomes ViewScale; -1 keeps it. Remakes the view and its frames; callers redraw
    // afterwards. Without Fit to Window the window is sized around the view (and may not get
    // smaller); with it the scale is the largest whole factor the window holds for 60 x 25
    // cells, and a Super ZZT board fills the rest of the window (FitCells).
    void SetViewScale(float scale);
    // The largest whole factor (at least 1) at which the view, room for its scroll bars and the
    // Tools frame fit in a client area of this size.
    int FitFactor(const QSize& client) const;
    // The default palette, with the tool panel's colour boxes and the image import's colours.
    void SetDefaultPalette();
    // Called by each modal dialog as it loads and unloads: the window takes no input while
    // any of them is open.
    void BeginModal();
    void EndModal();
    // Whether the window takes mouse and keyboard input (BeginModal turns it off).
    bool InputEnabled() const;

    // ---- form events ----
    void Form_Load();
    void Form_Unload();

    // ---- handlers ----
    void picMain_OLEDragDrop(const QStringList& files);
    void tmrCursor_Timer();
    void tmrMain_Timer();

    // ---- File menu (filecommands.cpp, fontcommands.cpp, boardtransfer.cpp) ----
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileNewSZT = nullptr;
    QAction* mnuFileLoad = nullptr;
    QAction* mnuFileSave = nullptr;       // "[&S] Save World" (Ctrl+Shift+S): asks for a file
    QMenu* mnuFileRecent2 = nullptr;                  // "[&C] Recent Files"
    toolkit::clsMenuArray* mnuFileRecent = nullptr;  // its items, one per recent file
    QAction* mnuFileTest = nullptr;
    QAction* mnuFileTest2 = nullptr;
    QMenu* mnuFileFont = nullptr;
    QAction* mnuFileLoadFont = nullptr;
    QAction* mnuFileUnloadFont = nullptr;
    QMenu* mnuFilePalette = nullptr;
    QAction* mnuFileLoadPalette = nullptr;
    QAction* mnuFileUnloadPalette = nullptr;
    QMenu* mnuFileTransfer = nullptr;   // also popped up by T
    QMenu* mnuFileTransfer1 = nullptr;  // "[&I] Import"
    QAction* mnuFileTransferIB = nullptr;
    QAction* mnuFileTransferIW = nullptr;
    QAction* mnuFileTransferII = nullptr;
    QMenu* mnuFileTransfer2 = nullptr;  // "[&E] Export"
    QAction* mnuFileTransferEB = nullptr;
    QAction* mnuFileTransferES = nullptr;

    // ---- painting (toolsframe.cpp, placement.cpp, keys.cpp) ----
    clsToolPanel* Tools = nullptr;  // the content of Frame1: shows and edits Tool
    bool BulkFill = false;          // set while a fill runs: placing opens no stat editor
    int& LineLockX = State.lock.X;  // view cell where Shift was first held while drawing; -1 none
    int& LineLockY = State.lock.Y;
    int& LineLockAxis = State.lock.Axis;  // 0 free, 1 the row is locked, 2 the column is locked
    QAction* mnuFunctionsEditStats = nullptr;  // "[&E] Edit Tile..."
    // Places a tile at board cell (x, y); -1 stands for the selected element or colour.
    // Returns the element and colour it stood for.
    std::pair<int, int> PlaceTile(int x, int y, int element, int colour, bool plain);
    // The brush a placement uses: the tool panel's, or a random pick among the tile buffer's
    // first RandomBufferUse slots.
    Brush PlacingBrush() const;

    // ---- fills (FillCommands) ----
    boardedit::FillStyle FillPattern;  // the pattern of the pattern fills; undefined at start
    QAction* mnuFunctionsFloodPattern = nullptr;  // "[&L] Flood fill pattern"
    QAction* mnuFunctionsOutline = nullptr;       // "[&S] Outline Area Rectangle"
    QAction* mnuFunctionsFillAll = nullptr;       // "[&Z] Fill Entire Board"

    // ---- area selection and paste (AreaCommands; the preview is the window's) ----
    boardedit::CopiedBlock AreaBuffer;  // the copied area; lives across boards and worlds
    QAction* mnuFunctionDeleteObjectsRect = nullptr;   // "[&R] Delete All Objects in Rectangle"
    // The selection in board cells (while it is dragged its sides are view cells).
    boardedit::Area SelectionArea() const;
    // An area is selected: being dragged or fixed, not yet used by a paste.
    bool AreaSelected() const;
    // The paste preview at the cursor in PASTE mode, the cells of the last one drawn afresh.
    void RefreshPaste();

    // ---- board and world information, optimizations (infocommands.cpp, optimizecommands.cpp) ----
    QAction* mnuFunctionsBoardInfo = nullptr;  // "[&I] Board Information"
    QAction* mnuFunctionsWorldInfo = nullptr;  // "[&W] World Information"
    QMenu* mnuOptimizeLocal = nullptr;         // "[&B] Board (this board only)"
    QAction* mnuOptimizeEmptiesLocal = nullptr;
    QAction* mnuOptimizeBindsLocal = nullptr;
    QAction* mnuOptimizePointersLocal = nullptr;
    QMenu* mnuOptimizeWorldwide = nullptr;  // "[&W] Board (worldwide)"
    QAction* mnuOptimizeEmpties = nullptr;
    QAction* mnuOptimizeBinds = nullptr;
    QAction* mnuOptimizePointers = nullptr;
    QAction* mnuOptimizeDelete = nullptr;
    QAction* mnuOptimizeAll = nullptr;
    // The board or world information dialog open now (InfoCommands), or nullptr.
    QDialog* InfoDialog() const;

    // ---- stat editor and code libraries (StatCommands) ----
    StatInfoMusic Music;         // the music player, for the stat editor's music buttons
    QMenu* mnuObjLib = nullptr;  // "[&5] Object Libraries", popped up by F5
    frmStatInfo* StatEditor() const { return statEditor_; }  // the stat editor open now, or nullptr
    // A stat was placed at (x, y) whose values are still to be chosen: the stat editor opens
    // once the stroke has ended (the cursor tick looks).
    void RequestStatEditor(int x, int y);
    void OpenPendingStatEditor();

    // The help window, made the first time a topic is shown (HelpCommands); nullptr until then.
    frmHelp* HelpWindow();

signals:
    // The window was unloaded (closed or File > Exit): the main loop ends.
    void unloaded();

private:
    friend class StatCommands;  // opens and closes the stat editor kept here
    // ---- the window's own: its surfaces, caption, layout and modes ----
    toolkit::clsPictureBox* picExport = nullptr;  // hidden 480 x 400 surface for screenshots
    QString ModeName = QStringLiteral("EDIT");
    // The handler of the mode now (the editor modes of editormodes.h); unknown numbers get an
    // idle one.
    ModeHandler& CurrentMode() const { return ModeFor(State.EditorMode()); }
    ModeHandler& ModeFor(int mode) const;
    // The cells a view at this factor shows in a client area of this size: as many of the
    // board's as fit beside the scroll bars and above the Tools frame, never fewer than 60 x 25.
    QSize FitCells(const QSize& client, int factor) const;
    // The view's size in pixels at factor 1 for the glyphs in force (60 x 25 cells).
    QSize BaseViewSize() const;
    // Copies the window's view state (board, scroll values, sizes, scale) into View.
    void SyncView();
    // Whether the window takes mouse and keyboard input (BeginModal turns it off).
    void SetInputEnabled(bool enabled);
    void Form_Resize();
    void ConstructRecentMenu();
    void PlaceLine(int x0, int y0, int x1, int y1);
    // Presents board cell (bx, by) from the frames and puts it on the screen.
    void PresentTileAt(int bx, int by);
    // The board view's keys and mouse; SimulateKey hands a key to KeyDown from outside.
    void picMain_KeyDown(int KeyCode, int Shift);
    void picMain_KeyPress(int KeyAscii);
    void picMain_KeyUp(int KeyCode, int Shift);
    void picMain_MouseDown(int Button, int Shift, double X, double Y);
    void picMain_MouseMove(int Button, int Shift, double X, double Y);
    void picMain_MouseUp(int Button, int Shift, double X, double Y);
    // Menu items of the table that only the window names.
    QMenu* mnuText = nullptr;
    QAction* mnuFunctionsCopy = nullptr;         // "[&C] Copy this tile to Buffer"
    QAction* mnuFunctionsFlood = nullptr;        // "[&X] Flood fill"
    QAction* mnuFunctionsFill = nullptr;         // "[&X] Fill Area Rectangle"
    QAction* mnuFunctionsFillPattern = nullptr;  // "[&L] Fill Pattern Rectangle"
    QAction* mnuFunctionsEditPattern = nullptr;  // "[&P] Edit pattern..."
    QAction* mnuFunctionsCutRect = nullptr;      // "[&Z] Cut Area Rectangle"
    QAction* mnuFunctionsCopyRect = nullptr;     // "[&C] Copy Area Rectangle"
    QAction* mnuFunctionsPasteRect = nullptr;    // "[&V] Paste Area Rectangle"
    QAction* mnuFunctionsMoveRect = nullptr;     // "[&M] Move Area Rectangle"
    QAction* mnuFunctionsDeselect = nullptr;     // "[&D] Deselect Area Rectangle"
    QAction* mnuPasteFlipH = nullptr;            // "[&H] Flip Horizontally"
    QAction* mnuPasteFlipV = nullptr;            // "[&V] Flip Vertically"
    QAction* mnuPasteExecute = nullptr;          // "[&P] Paste Here"

    struct PendingStatEditor {
        int board, x, y;
    };
    std::optional<PendingStatEditor> pendingStatEditor_;
    bool refreshHeld_ = false, refreshPending_ = false;
    class TimerWake* timerWake_ = nullptr;  // starts the timers again on input and changes
    frmStatInfo* statEditor_ = nullptr;

    void SetUpPainting();
    int pastePrevX_ = -1, pastePrevY_ = -1;  // view cell of the last paste preview; -1 none
    void ConnectDocument();
    // Redraws board cells (x0, y0) to (x1, y1) and their neighbours, and presents them.
    void RedrawCells(const QRect& cells);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The cursor and selection outlines in view units; null rectangles when not shown.
    struct Outlines {
        QRect cursor, selection;
        QRgb selectionColor = 0;
        // With "Show player viewport": the Super ZZT view as the board starts, and the one
        // its record keeps when that differs (dotted).
        QRect playerView, storedView;
        QRect paste;  // the paste preview's, where it stands in PASTE mode
    };
    Outlines CurrentOutlines() const;
    // Draws the cursor and selection outlines into picMain's image (no repaint).
    void DrawOutlines();
    void UpdateOutline(const QRect& unitsRect, bool edgesOnly);
    void BuildMenus();
    // The legacy pointers to the menus and items the table made (mnuFile, mnuFileNew...).
    void NameMenus();
    CommandHost* commands_ = nullptr;
    BoardRoom* boardRoom_ = nullptr;
    QHash<QString, QPointer<QWidget>> toolWindows_;
    std::array<std::unique_ptr<ModeHandler>, 5> modes_;  // by mode number
    // Sizes picMain's image for ViewScale and the view's cells and remakes the frames over it.
    void RemakeView();
    // Makes the view show cols x rows cells; the cursor's board cell stays in sight.
    void SetViewCells(int cols, int rows);
    // The scroll bars' range: the board's columns and rows the view does not show.
    void UpdateScrollRanges();
    Outlines shown_;  // the outlines as last put on the screen by the cursor tick
    bool keyUpMove_ = false;  // the mouse move that a released Shift or Ctrl stands for
    bool unloaded_ = false;
};
