// frmEdit: the editor's main window — the board view picMain with its scroll bars, the
// "Tools" frame, the menu bar, the two timers, and the state that every editor command shares.
#pragma once
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/toolkit.h"

class QGroupBox;
class QLabel;
class QScrollBar;
class QTimer;
class clsBoardView;

// The area selection: state 0 none, 1 being dragged (view cells), 2 set (board cells).
struct SelectionRect {
    int Left = -1, Right = -1, Top = -1, Bottom = -1;
    int AnchorX = -1, AnchorY = -1;
    int State = 0;
};

class frmEdit : public QMainWindow {
    Q_OBJECT
public:
    enum EditorModes { Edit = 0, TextEntry = 1, Overview = 2, Paste = 3, Viewport = 4 };
    static constexpr int ViewCols = 60, ViewRows = 25;
    static constexpr int ToolsHeight = 150;  // height of Frame1, the tool panel

    explicit frmEdit(QWidget* parent = nullptr);
    ~frmEdit() override;

    // ---- controls ----
    toolkit::clsPictureBox* picMain = nullptr;    // the board view; keyboard focus of the editor
    toolkit::clsPictureBox* picExport = nullptr;  // hidden 480 x 400 surface for screenshots
    QScrollBar* HScroll = nullptr;                // board column in the view's left column
    QScrollBar* VScroll = nullptr;                // board row in the view's top row
    QGroupBox* Frame1 = nullptr;                  // "Tools": holds the tool panel
    QLabel* lblCoord = nullptr;                   // "(x, y)" and " [stat]" of the cursor
    QLabel* lblObjCount = nullptr;                // free stat slots of the board
    QTimer* tmrCursor = nullptr;                  // 5 ms: cursor outline, pending draw
    QTimer* tmrMain = nullptr;                    // 80 ms: animation, blinking, stat markers

    // ---- menus ----
    QMenu* mnuFile = nullptr;
    QAction* mnuFileExit = nullptr;  // "[&X] Exit"; further File items go before it
    QMenu* mnuOptions = nullptr;
    QMenu* mnuOptionsGraphicsMenu = nullptr;  // "[&G] Graphics"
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
    // Pop-up menus, never in the bar.
    QMenu* mnuPaste = nullptr;
    QMenu* mnuFunctions = nullptr;
    QMenu* mnuText = nullptr;

    // ---- shared state ----
    int EditorMode = Edit;
    QString ModeName = QStringLiteral("EDIT");
    bool DrawingOn = false;    // Tab toggles; placing follows the cursor while set
    bool PendingDraw = false;  // a click asks the next cursor tick to draw
    int ViewCursorX = 0, ViewCursorY = 0;
    int PrevViewX = 0, PrevViewY = 0;
    int CursorX = 0, CursorY = 0;  // board cell of the cursor
    int LastCursorX = 0, LastCursorY = 0;
    int BoardWidth = 60, BoardHeight = 25;
    bool BaseOne = false;
    bool ContinuousLines = false;
    int MaxStats = 150;
    QWidget* ForegroundWindow = nullptr;  // read at every main tick
    bool ShowObjects = false;             // the "objects" toggle: outline every stat
    SelectionRect Selection;
    int ToolElement = 22, ToolFore = 15, ToolBack = 0, ToolColor = 15, ToolChar = 0;
    QString LoadedFontName, LoadedPaletteName;
    QString FontCommand, PaletteCommand;
    int ChromeWidth = 0, ChromeHeight = 0;  // window size minus the board view's
    std::unique_ptr<clsBoardView> View;      // draws the current board into the frames

    // ---- operations ----
    void SetMode(const QString& xmodeName);
    void ShowMode();
    void RefreshBoard();
    void DrawMethod();
    // Presents board cell (bx, by) from the frames and puts it on the screen.
    void PresentTileAt(int bx, int by);
    void RefreshCursor();
    void SimulateKey(int KeyCode, int Shift);
    void DrawAtCursor();
    void ConstructMenus();
    void LoadFile(const QString& fname, bool MakeNewBoards);
    void ApplyWorldType();
    // Copies the window's view state (board, scroll values, sizes, scale) into View.
    void SyncView();
    // Whether the window takes mouse and keyboard input (BeginModal turns it off).
    void SetInputEnabled(bool enabled);
    bool InputEnabled() const;
    static QString ModeText(int mode);  // "EDIT" ... "VIEWPORT"; empty for others

    // ---- form events ----
    void Form_Load();
    void Form_Resize();
    void Form_Unload();

    // ---- handlers ----
    void picMain_KeyDown(int KeyCode, int Shift);
    void picMain_KeyPress(int KeyAscii);
    void picMain_KeyUp(int KeyCode, int Shift);
    void picMain_MouseDown(int Button, int Shift, double X, double Y);
    void picMain_MouseMove(int Button, int Shift, double X, double Y);
    void picMain_OLEDragDrop(const QStringList& files);
    void tmrCursor_Timer();
    void tmrMain_Timer();
    void mnuBoards_Click(int Index);
    void mnuFileExit_Click();
    void mnuOptionsGraphics2X_Click();
    void mnuOptionsAnimate_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The cursor and selection outlines in view units; null rectangles when not shown.
    struct Outlines {
        QRect cursor, selection;
        QRgb selectionColor = 0;
    };
    Outlines CurrentOutlines() const;
    // Draws the cursor and selection outlines into picMain's image (no repaint).
    void DrawOutlines();
    void UpdateOutline(const QRect& unitsRect, bool edgesOnly);
    void BuildMenus();
    Outlines shown_;  // the outlines as last put on the screen by the cursor tick
    bool unloaded_ = false;
};
