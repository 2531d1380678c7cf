#include "editor/frmEdit.h"

#include <QAction>
#include <algorithm>
#include <utility>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QGroupBox>
#include <QLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "display/boardview.h"
#include "display/fontfiles.h"
#include "display/modFont.h"
#include "editor/boardcommands.h"
#include "editor/boardedit/playerview.h"
#include "editor/boardroom.h"
#include "editor/commandhost.h"
#include "editor/editormodes.h"
#include "editor/modBMPtoBRD.h"
#include "editor/timerwake.h"
#include "editor/toolpanel.h"
#include "world/zztworld.h"

namespace {
// The menu bar's style: menus after the bar's separator go to its right end, so that Help
// sits there; the rest is the desktop's style.
class MenuBarStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DrawMenuBarSeparator) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kGrid = qRgb(102, 102, 102);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kPlayerView = qRgb(85, 255, 255);  // the Super ZZT player's view, solid or dotted
constexpr QRgb kMarkCode = qRgb(204, 68, 0);
constexpr QRgb kMarkNoCode = qRgb(255, 170, 0);
constexpr int kSuperCols = 96, kSuperRows = 80;  // a Super ZZT board
}  // namespace

frmEdit::frmEdit(WorldDocument& doc, QWidget* parent) : QMainWindow(parent), Doc(doc) {
    setWindowTitle(QStringLiteral("Kov editor"));
    // The window's own background is black; the menu bar and the Tools frame keep the
    // desktop's colours.
    auto* client = new QWidget(this);
    QPalette black = client->palette();
    black.setColor(QPalette::Window, Qt::black);
    client->setPalette(black);
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    client->installEventFilter(this);  // its resizes lay the view out

    picMain = new toolkit::clsPictureBox(client);
    picMain->setObjectName(QStringLiteral("picMain"));
    picMain->setCursor(Qt::CrossCursor);

    HScroll = new QScrollBar(Qt::Horizontal, client);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    HScroll->setRange(0, 36);
    HScroll->setPageStep(30);
    HScroll->setEnabled(false);
    VScroll = new QScrollBar(Qt::Vertical, client);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    VScroll->setRange(0, 55);
    VScroll->setPageStep(12);
    VScroll->setEnabled(false);
    // Change and Scroll (dragging) both redraw; valueChanged covers both with tracking on.
    // The cursor stays on its view cell, so its board cell moves with the view.
    connect(HScroll, &QScrollBar::valueChanged, this, [this] {
        SyncCursorFromView();
        RefreshBoard();
    });
    connect(VScroll, &QScrollBar::valueChanged, this, [this] {
        SyncCursorFromView();
        RefreshBoard();
    });

    Frame1 = new QGroupBox(QStringLiteral("Tools"), client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    QFont toolsFont(QStringLiteral("Arial"));
    toolsFont.setPointSizeF(8.25);
    toolsFont.setBold(true);
    Frame1->setFont(toolsFont);
    QPalette desktop = QApplication::palette();
    desktop.setResolveMask(~QPalette::ResolveMask(0));  // every role, not the parent's black
    Frame1->setPalette(desktop);
    Frame1->setAutoFillBackground(true);
    Frame1->setMouseTracking(true);
    Frame1->installEventFilter(this);

    picExport = new toolkit::clsPictureBox(client);
    picExport->setObjectName(QStringLiteral("picExport"));
    picExport->ResizeImage(480, 400);
    picExport->hide();

    connect(picMain, &toolkit::clsPictureBox::KeyDown, this, &frmEdit::picMain_KeyDown);
    connect(picMain, &toolkit::clsPictureBox::KeyPress, this, &frmEdit::picMain_KeyPress);
    connect(picMain, &toolkit::clsPictureBox::KeyUp, this, &frmEdit::picMain_KeyUp);
    connect(picMain, &toolkit::clsPictureBox::MouseDown, this, &frmEdit::picMain_MouseDown);
    connect(picMain, &toolkit::clsPictureBox::MouseMove, this, &frmEdit::picMain_MouseMove);
    connect(picMain, &toolkit::clsPictureBox::MouseUp, this, &frmEdit::picMain_MouseUp);
    connect(picMain, &toolkit::clsPictureBox::FilesDropped, this, &frmEdit::picMain_OLEDragDrop);

    tmrCursor = new QTimer(this);
    tmrCursor->setInterval(5);
    connect(tmrCursor, &QTimer::timeout, this, &frmEdit::tmrCursor_Timer);
    tmrMain = new QTimer(this);
    tmrMain->setInterval(80);
    connect(tmrMain, &QTimer::timeout, this, &frmEdit::tmrMain_Timer);
    // The timers stop while nothing moves; input and the document's changes start them again.
    tmrCursor->setSingleShot(true);
    timerWake_ = new TimerWake(this, {tmrCursor, tmrMain});
    for (auto signal : {&WorldDocument::boardListChanged, &WorldDocument::worldReplaced})
        connect(&Doc, signal, timerWake_, &TimerWake::Wake);
    connect(&Doc, &WorldDocument::boardChanged, timerWake_, &TimerWake::Wake);
    connect(&Doc, &WorldDocument::currentBoardChanged, timerWake_, &TimerWake::Wake);
    connect(&State, &EditorState::optionChanged, timerWake_, &TimerWake::Wake);

    // The caption shows the mode and Tab drawing; the menus show the options.
    connect(&State, &EditorState::modeChanged, this, [this] { ShowMode(); });
    connect(&State, &EditorState::drawingChanged, this, [this] { ShowMode(); });
    modes_ = {std::make_unique<EditMode>(*this), std::make_unique<TextEntryMode>(*this),
              std::make_unique<OverviewMode>(*this), std::make_unique<PasteMode>(*this),
              std::make_unique<ModeHandler>(*this)};
    connect(&State, &EditorState::modeChanged, this, [this](int mode, int before) {
        ModeFor(before).Leave();
        ModeFor(mode).Enter();
    });
    connect(&State, &EditorState::optionChanged, this, [this](EditorState::Option o, bool on) {
        if (o == EditorState::Option::Animate && View) View->Animate = on ? -1 : 0;
        if (o == EditorState::Option::ShowGrid && !on) RefreshBoard();  // wipe the last cross of grid lines
        if (commands_) commands_->RefreshStates();
    });
    SetUpPainting();  // the tool panel in Frame1: lblCoord, lblObjCount and the element menus
    BuildMenus();
    View = std::make_unique<clsBoardView>(World());
    picMain->ResizeImage(ViewCols * 8, ViewRows * 16);
    picMain->setFocus();
    ConnectDocument();
}

frmEdit::~frmEdit() {
    // The frames may still point at picMain's image; nothing may present into it from now on.
    if (modFont::Target() == &picMain->Image) modFont::FreeBackBuffers();
}

void frmEdit::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto* barStyle = new MenuBarStyle;
    barStyle->setParent(bar);
    bar->setStyle(barStyle);
    commands_ = new CommandHost(*this, Context());
    commands_->Build();
    NameMenus();
    mnuBoards = new toolkit::clsMenuArray(mnuBoardTitle, nullptr, this);
    connect(mnuBoards, &toolkit::clsMenuArray::Click, this, [this](int Index) {
        commands::CommandContext c = Context();
        BoardCommands(c).ChooseFromList(Index);
    });
    mnuFileRecent = new toolkit::clsMenuArray(mnuFileRecent2, nullptr, this);
    connect(mnuFileRecent, &toolkit::clsMenuArray::Click, this, [this](int Index) {
        commands::CommandContext c = Context();
        FileCommands(c).OpenRecent(Index);
    });
}

void frmEdit::NameMenus() {
    const CommandHost& c = *commands_;
    mnuFile = c.Menu("file");
    mnuFileExit = c.Action("file.exit");
    mnuOptions = c.Menu("options");
    mnuOptionsGraphics2X = c.Action("options.double");
    mnuOptionsGrid = c.Action("options.grid");
    mnuOptionsSZTView = c.Action("options.viewport");
    mnuOptionsAnimate = c.Action("options.animate");
    mnuOptionsCoords = c.Action("options.baseone");
    mnuOptionsContinuous = c.Action("options.continuous");
    mnuOptimize = c.Menu("optimize");
    mnuBoardTitle = c.Menu("boards");
    mnuHelp = c.Menu("help");
    mnuHelpEditor = c.Action("help.editor");
    mnuHelpLangRef = c.Action("help.langref");
    mnuHelpOOP = c.Action("help.oop");
    mnuAbout = c.Action("help.about");
    mnuPaste = c.Menu("paste");
    mnuFunctions = c.Menu("functions");
    mnuText = c.Menu("text");
    mnuObjLib = c.Menu("libraries");
    mnuFileNew = c.Action("file.new");
    mnuFileNewSZT = c.Action("file.newsuper");
    mnuFileLoad = c.Action("file.load");
    mnuFileSave = c.Action("file.save");
    mnuFileRecent2 = c.Menu("file.recent");
    mnuFileTest = c.Action("file.test");
    mnuFileTest2 = c.Action("file.testwithfont");
    mnuFileFont = c.Menu("file.fonts");
    mnuFileLoadFont = c.Action("font.load");
    mnuFileUnloadFont = c.Action("font.unload");
    mnuFilePalette = c.Menu("file.palettes");
    mnuFileLoadPalette = c.Action("palette.load");
    mnuFileUnloadPalette = c.Action("palette.unload");
    mnuFileTransfer = c.Menu("file.transfer");
    mnuFileTransfer1 = c.Menu("transfer.import");
    mnuFileTransferIB = c.Action("transfer.boardfile");
    mnuFileTransferIW = c.Action("transfer.world");
    mnuFileTransferII = c.Action("transfer.image");
    mnuFileTransfer2 = c.Menu("transfer.export");
    mnuFileTransferEB = c.Action("transfer.toboardfile");
    mnuFileTransferES = c.Action("transfer.screenshot");
    mnuFunctionsCopy = c.Action("tile.copy");
    mnuFunctionsEditStats = c.Action("tile.edit");
    mnuFunctionsFlood = c.Action("fill.flood");
    mnuFunctionsFloodPattern = c.Action("fill.floodpattern");
    mnuFunctionsFill = c.Action("fill.area");
    mnuFunctionsFillPattern = c.Action("fill.areapattern");
    mnuFunctionsOutline = c.Action("fill.outline");
    mnuFunctionsFillAll = c.Action("fill.board");
    mnuFunctionsEditPattern = c.Action("fill.editpattern");
    mnuFunctionsCutRect = c.Action("area.cut");
    mnuFunctionsCopyRect = c.Action("area.copy");
    mnuFunctionsPasteRect = c.Action("area.paste");
    mnuFunctionsMoveRect = c.Action("area.move");
    mnuFunctionsDeselect = c.Action("area.deselect");
    mnuFunctionDeleteObjectsRect = c.Action("area.deleteobjects");
    mnuPasteFlipH = c.Action("paste.fliph");
    mnuPasteFlipV = c.Action("paste.flipv");
    mnuPasteExecute = c.Action("paste.here");
    mnuFunctionsBoardInfo = c.Action("info.board");
    mnuFunctionsWorldInfo = c.Action("info.world");
    mnuOptimizeLocal = c.Menu("optimize.board");
    mnuOptimizeEmptiesLocal = c.Action("optimize.board.empties");
    mnuOptimizeBindsLocal = c.Action("optimize.board.binds");
    mnuOptimizePointersLocal = c.Action("optimize.board.pointers");
    mnuOptimizeWorldwide = c.Menu("optimize.world");
    mnuOptimizeEmpties = c.Action("optimize.world.empties");
    mnuOptimizeBinds = c.Action("optimize.world.binds");
    mnuOptimizePointers = c.Action("optimize.world.pointers");
    mnuOptimizeDelete = c.Action("optimize.delete");
    mnuOptimizeAll = c.Action("optimize.all");
}

ModeHandler& frmEdit::ModeFor(int mode) const {
    return *modes_[static_cast<size_t>(mode >= 0 && mode < static_cast<int>(modes_.size()) ? mode : Viewport)];
}

QWidget* frmEdit::ToolWindow(const QString& id, const std::function<QWidget*(QWidget*)>& make) {
    QPointer<QWidget>& w = toolWindows_[id];
    if (!w && make) {
        w = make(this);
        if (auto* dock = qobject_cast<QDockWidget*>(w.data())) {
            if (!boardRoom_) boardRoom_ = new BoardRoom(*this, State, ChromeWidth);
            boardRoom_->Keep(dock);
        }
    }
    return w;
}

void frmEdit::ConnectDocument() {
    connect(&Doc, &WorldDocument::boardChanged, this, [this](int b, const QRect& cells) {
        if (b != CurrentBoard()) return;
        if (cells.isNull()) RefreshBoard();
        else RedrawCells(cells);
    });
    connect(&Doc, &WorldDocument::boardInfoChanged, this, [this](int) { SetMode(QString()); });
    connect(&Doc, &WorldDocument::boardListChanged, this, [this] {
        ConstructMenus();
        RefreshBoard();
    });
    connect(&Doc, &WorldDocument::worldInfoChanged, this, [this] { SetMode(QString()); });
    // A selection belongs to the board it was made on.
    connect(&Doc, &WorldDocument::currentBoardChanged, this, [this](int) {
        State.ClearSelection();
        RefreshBoard();
    });
    connect(&Doc, &WorldDocument::worldReplaced, this, [this] {
        State.ClearSelection();
        ConstructMenus();
        ApplyWorldType();
        RefreshBoard();
        if (commands_) commands_->RefreshStates();  // items for one kind of world only
    });
    connect(&Doc, &WorldDocument::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    connect(&Doc, &WorldDocument::filePathChanged, this, [this] { SetMode(QString()); });
    Doc.SetDamagedEditQuestion([](int b) {
        return toolkit::MsgBox(QString::fromLatin1(DamagedEditQuestion).arg(b), toolkit::MsgButtons::YesNo,
                               toolkit::MsgIcon::None, QStringLiteral("Confirmation")) == toolkit::MsgResult::Yes;
    });
}

void frmEdit::RedrawCells(const QRect& cells) {
    if (!View || !modFont::Frame(0)) return;
    SyncView();
    const int H = HScroll->value(), V = VScroll->value();
    // The cells and their neighbours, as far as the view shows them.
    const QRect shown = cells.adjusted(-1, -1, 1, 1).intersected(QRect(H, V, ViewCols, ViewRows));
    if (shown.isEmpty()) return;
    if (shown.width() * shown.height() > ViewCols * ViewRows / 4) {
        View->DrawAllTiles();
        DrawMethod();
        return;
    }
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x) View->DrawTileAt(x - H, y - V);
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x) View->PresentTileAt(x, y);
    DrawOutlines();
    const int vx0 = shown.left() - H, vy0 = shown.top() - V, vx1 = shown.right() - H, vy1 = shown.bottom() - V;
    picMain->UpdateUnits(vx0 * 8, vy0 * 16, vx1 * 8 + 7, vy1 * 16 + 15);
}

// ---- modes and caption ----

void frmEdit::SetMode(const QString& xmodeName) {
    if (!xmodeName.isEmpty()) ModeName = xmodeName;
    QString caption = QStringLiteral("Kov editor :: ") + ModeName;
    if (State.DrawingOn()) caption += QStringLiteral(" (drawing)");
    // "[*]" shows while the world is unsaved.
    QString world = toolkit::FromCP437(World().WorldName());
    // The file the world came from or went to, by name; a new world has none yet.
    if (!Doc.FilePath().isEmpty()) world += QStringLiteral(" (") + QFileInfo(Doc.FilePath()).fileName() + QLatin1Char(')');
    caption += QStringLiteral(" :: ") + world.replace(QLatin1String("[*]"), QLatin1String("[*][*]")) + QStringLiteral("[*]");
    setWindowTitle(caption);
    setWindowModified(Doc.IsModified());
    mnuBoardTitle->setTitle(toolkit::MenuLiteral(QString::number(CurrentBoard()) + QStringLiteral(": ") +
                                    toolkit::FromCP437(World().BoardName(CurrentBoard()))));
    // Start-up shows the window once the world is in it (never shown or hidden yet: not before).
    if (!unloaded_ && !isVisible() && testAttribute(Qt::WA_WState_ExplicitShowHide)) show();
    // Help keeps the right end of the menu bar through the bar's style (BuildMenus).
}

void frmEdit::ShowMode() {
    const QString name = EditorState::ModeText(State.EditorMode());
    if (!name.isEmpty()) SetMode(name);
}

// ---- drawing ----

void frmEdit::SyncView() {
    if (!View) return;
    View->Board = CurrentBoard();
    View->HScroll = HScroll->value();
    View->VScroll = VScroll->value();
    View->BoardWidth = BoardWidth;
    View->BoardHeight = BoardHeight;
    View->ViewCols = ViewCols;
    View->ViewRows = ViewRows;
    View->MaxStats = MaxStats;
    View->ViewScale = State.ViewScale();
    View->PasteMode = State.EditorMode() == Paste;
}

void frmEdit::HoldRefresh(bool hold) {
    refreshHeld_ = hold;
    if (!hold && std::exchange(refreshPending_, false)) RefreshBoard();
}

void frmEdit::RefreshBoard() {
    if (refreshHeld_) {
        refreshPending_ = true;
        return;
    }
    SyncView();
    if (modFont::Frame(0)) {
        View->DrawAllTiles();
        DrawMethod();
    }
    CurrentMode().BoardRedrawn();
    // What is drawn now may animate or blink: the tick looks again.
    if (timerWake_ && !tmrMain->isActive()) tmrMain->start();
    SetMode(QString());
}

void frmEdit::DrawMethod() {
    SyncView();
    View->DrawMethod();
    DrawOutlines();
    picMain->update();
}

void frmEdit::PresentTileAt(int bx, int by) {
    SyncView();
    View->PresentTileAt(bx, by);
    DrawOutlines();
    const int vx = bx - HScroll->value(), vy = by - VScroll->value();
    picMain->UpdateUnits(vx * 8, vy * 16, vx * 8 + 7, vy * 16 + 15);
}

frmEdit::Outlines frmEdit::CurrentOutlines() const {
    Outlines o;
    if (State.EditorMode() == Paste && pastePrevX_ >= 0 && !AreaBuffer.Empty())
        o.paste = QRect(QPoint(pastePrevX_ * 8, pastePrevY_ * 16),
                        QPoint((pastePrevX_ + AreaBuffer.Width) * 8 - 1, (pastePrevY_ + AreaBuffer.Height) * 16 - 1));
    if (!CurrentMode().ShowsOutlines()) return o;
    if (State.Is(EditorState::Option::PlayerViewport) && World().IsSuperZZT()) {
        const clsZZTBoard& board = World().board(CurrentBoard());
        const int H = HScroll->value(), V = VScroll->value();
        const auto units = [H, V](const boardedit::ViewRect& r) {
            return QRect(QPoint((r.Left - H) * 8, (r.Top - V) * 16),
                         QPoint((r.Left + r.Columns - H) * 8 - 1, (r.Top + r.Rows - V) * 16 - 1));
        };
        const auto start = boardedit::PlayerStartView(board);
        const auto stored = boardedit::StoredView(board);
        if (start) o.playerView = units(*start);
        if (stored && stored != start) o.storedView = units(*stored);
    }
    o.cursor = QRect(QPoint(ViewCursorX * 8, ViewCursorY * 16), QPoint(ViewCursorX * 8 + 7, ViewCursorY * 16 + 15));
    if (const SelectionRect& s = State.Selection(); s.Left >= 0) {
        int x1 = s.Left * 8, y1 = s.Top * 16;
        int x2 = s.Right * 8 + 7, y2 = s.Bottom * 16 + 15;
        o.selectionColor = kWhite;
        if (s.State != 1) {
            const int H = HScroll->value() * 8, V = VScroll->value() * 16;
            x1 -= H, x2 -= H, y1 -= V, y2 -= V;
            o.selectionColor = kYellow;
        }
        o.selection = QRect(QPoint(x1, y1), QPoint(x2, y2));
    }
    return o;
}

void frmEdit::DrawOutlines() {
    if (!View || !modFont::Frame(0)) return;
    const Outlines o = CurrentOutlines();
    if (!o.paste.isNull()) View->DrawUnitsRect(o.paste.left(), o.paste.top(), o.paste.right(), o.paste.bottom(), kYellow);
    if (!o.cursor.isNull())
        View->DrawUnitsRect(o.cursor.left(), o.cursor.top(), o.cursor.right(), o.cursor.bottom(), kWhite);
    if (!o.storedView.isNull())
        View->DrawUnitsRect(o.storedView.left(), o.storedView.top(), o.storedView.right(), o.storedView.bottom(),
                            kPlayerView, true);
    if (!o.playerView.isNull())
        View->DrawUnitsRect(o.playerView.left(), o.playerView.top(), o.playerView.right(), o.playerView.bottom(),
                            kPlayerView);
    if (!o.selection.isNull())
        View->DrawUnitsRect(o.selection.left(), o.selection.top(), o.selection.right(), o.selection.bottom(),
                            o.selectionColor);
    // An area of chosen cells marks each of them inside its rectangle.
    if (const boardedit::CellSet* chosen = State.SelectedCells(); chosen && !o.selection.isNull()) {
        const int H = HScroll->value(), V = VScroll->value();
        for (int vx = 0; vx < ViewCols; ++vx)
            for (int vy = 0; vy < ViewRows; ++vy)
                if (chosen->Contains(vx + H, vy + V))
                    View->DrawUnitsRect(vx * 8 + 2, vy * 16 + 5, vx * 8 + 5, vy * 16 + 10, o.selectionColor);
    }
}

void frmEdit::UpdateOutline(const QRect& r, bool edgesOnly) {
    if (r.isNull()) return;
    if (!edgesOnly) {
        picMain->UpdateUnits(r.left(), r.top(), r.right(), r.bottom());
        return;
    }
    picMain->UpdateUnits(r.left(), r.top(), r.right(), r.top());
    picMain->UpdateUnits(r.left(), r.bottom(), r.right(), r.bottom());
    picMain->UpdateUnits(r.left(), r.top(), r.left(), r.bottom());
    picMain->UpdateUnits(r.right(), r.top(), r.right(), r.bottom());
}

void frmEdit::RefreshCursor() {
    if (CurrentMode().ShowsOutlines() && modFont::Frame(0)) {
        SyncView();
        const int vx = ViewCursorX, vy = ViewCursorY;
        if (State.ShowGrid()) {
            RefreshBoard();
            const int uw = ViewCols * 8, uh = ViewRows * 16;
            View->DrawUnitsLine(0, vy * 16, uw, vy * 16, kGrid);
            View->DrawUnitsLine(0, (vy + 1) * 16, uw, (vy + 1) * 16, kGrid);
            View->DrawUnitsLine(vx * 8, 0, vx * 8, uh, kGrid);
            View->DrawUnitsLine(vx * 8 + 8, 0, vx * 8 + 8, uh, kGrid);
        } else {
            // Presenting the two cells erases the old outline.
            for (const auto& [cx, cy] : {std::pair{PrevViewX, PrevViewY}, std::pair{vx, vy}})
                if (cx >= 0 && cy >= 0 && cx < ViewCols && cy < ViewRows) modFont::PresentCell(cx, cy, State.ViewScale());
        }
        const Outlines now = CurrentOutlines();
        if (now.playerView != shown_.playerView || now.storedView != shown_.storedView) {
            // The player moved, or the option or board changed: the old view's lines go with
            // the whole frame presented again.
            View->DrawMethod();
            picMain->update();
        }
        DrawOutlines();
        // Every other drawing puts its own cells on the screen and draws the outlines again,
        // so an outline that stayed where it was needs no repaint.
        if (now.cursor != shown_.cursor) {
            UpdateOutline(shown_.cursor, false);
            UpdateOutline(now.cursor, false);
        }
        if (now.selection != shown_.selection || now.selectionColor != shown_.selectionColor) {
            UpdateOutline(shown_.selection, true);
            UpdateOutline(now.selection, true);
        }
        shown_ = now;
    }

    LastCursorX = CursorX;
    LastCursorY = CursorY;

    const int off = State.BaseOne() ? 1 : 0;
    QString label = QStringLiteral("(%1, %2)").arg(CursorX + off).arg(CursorY + off);
    const int stat = World().ObjectAt(CurrentBoard(), CursorX, CursorY);
    if (stat >= 0) label += QStringLiteral(" [%1]").arg(stat);
    if (lblCoord->text() != label) lblCoord->setText(label);
}

void frmEdit::SimulateKey(int KeyCode, int Shift) {
    picMain_KeyDown(KeyCode, Shift);
    if (timerWake_) timerWake_->Wake();  // as a key that came as an event does
}

// ---- timers ----

void frmEdit::tmrCursor_Timer() {
    RefreshCursor();
    PrevViewX = ViewCursorX;
    PrevViewY = ViewCursorY;
    OpenPendingStatEditor();
    if (pendingStatEditor_) tmrCursor->start();  // until the stroke is over
}

void frmEdit::tmrMain_Timer() {
    if (modFont::Frame(0)) {
        SyncView();
        const auto marks = View->Tick();
        // Only the cells drawn again go to the screen; the markers, when shown, all do.
        for (const auto& m : marks) {
            if (ShowObjects)
                View->DrawUnitsRect(m.vx * 8, m.vy * 16, m.vx * 8 + 7, m.vy * 16 + 15,
                                    m.hasCode ? kMarkCode : kMarkNoCode);
            if (m.changed || ShowObjects) picMain->UpdateUnits(m.vx * 8, m.vy * 16, m.vx * 8 + 7, m.vy * 16 + 15);
        }
        if (View->BlinkTick == 0) {
            // The blink step presented the blinking cells; only they go to the screen.
            for (int y = 0; y < ViewRows; ++y)
                for (int x = 0; x < ViewCols; ++x)
                    if (modFont::CellColorRecord(x, y) & 0x80) picMain->UpdateUnits(x * 8, y * 16, x * 8 + 7, y * 16 + 15);
        }
        if (State.Selection().State == 1) DrawMethod();
        // Stat and blink presents may have covered the outlines; draw them again before the
        // paint, and put the cursor's cell on the screen in any case.
        DrawOutlines();
        UpdateOutline(shown_.cursor, false);
    }
    Tools->RefreshPreview();
    ForegroundWindow = toolkit::ForegroundWindow();
    const QString free = QString::number(MaxStats - World().StatCount(CurrentBoard()));
    if (lblObjCount->text() != free) lblObjCount->setText(free);
    // A board where nothing animates or blinks needs no tick until something changes.
    const bool moves = !View || ShowObjects || State.Selection().State == 1 || (Tool.CurrentBrush().ShownColor & 0x80) ||
                       View->Moves();
    if (!moves) tmrMain->stop();
}

// ---- form events ----

void frmEdit::Form_Load() {
    const int vsw = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    ChromeWidth = vsw;
    ChromeHeight = menuBar()->sizeHint().height() + vsw + ToolsHeight;
    ShowMode();
    State.ClearSelection();
    RefreshBoard();
    ConstructMenus();
    Tool.SelectByName(QStringLiteral("normal"));
    Tool.SetFore(15);
    Tool.SetBack(0);
    BoardHeight = 25;
    BoardWidth = 60;
    if (View) View->Animate = -1;
    MaxStats = 150;
    tmrCursor->start();
    tmrMain->start();
    toolkit::DoEvents();
}

void frmEdit::Form_Resize() {
    QWidget* client = centralWidget();
    if (!client || !picMain) return;
    const int ext = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int W = client->width(), H = client->height();
    // Fitting: the view follows the window to the largest whole factor that fits, and at that
    // factor shows as much of a larger board as the window holds.
    if (State.FitToWindow() && modFont::GlyphHeight() > 0) {
        const int factor = FitFactor(client->size());
        const QSize cells = FitCells(client->size(), factor);
        if (factor != static_cast<int>(State.ViewScale()) || cells != QSize(ViewCols, ViewRows)) {
            State.SetViewScale(static_cast<float>(factor));
            SetViewCells(cells.width(), cells.height());
            RefreshBoard();
        }
    }
    UpdateScrollRanges();
    const int vw = picMain->width(), vh = picMain->height();
    // The scroll bars belong to a board larger than 60 x 25 (even while the view shows all of
    // it); for the others they take no room.
    const bool bars = BoardWidth > BaseCols || BoardHeight > BaseRows;
    HScroll->setVisible(bars);
    VScroll->setVisible(bars);
    const int groupW = vw + (bars ? ext : 0), groupH = vh + (bars ? ext : 0);
    // The view (with its bars) in the middle of the space above the Tools frame, on black.
    const int x0 = std::max(0, (W - groupW) / 2), y0 = std::max(0, (H - ToolsHeight - groupH) / 2);
    picMain->move(x0, y0);
    HScroll->setGeometry(x0, y0 + vh, vw, ext);
    VScroll->setGeometry(x0 + vw, y0, ext, vh + ext);
    Frame1->setGeometry(0, H - ToolsHeight, W, ToolsHeight);
    picMain->ScaleWidth = ViewCols * 8;
    picMain->ScaleHeight = ViewRows * 16;
}

QSize frmEdit::BaseViewSize() const {
    return {modFont::RoundEven(1.0 * BaseCols * modFont::GlyphWidth()),
            modFont::RoundEven(1.0 * BaseRows * modFont::GlyphHeight())};
}

QSize frmEdit::FitCells(const QSize& client, int factor) const {
    const QSize base(BaseCols, BaseRows);
    if (BoardWidth <= BaseCols && BoardHeight <= BaseRows) return base;
    const int ext = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int cw = modFont::RoundEven(double(factor) * modFont::GlyphWidth());
    const int ch = modFont::RoundEven(double(factor) * modFont::GlyphHeight());
    if (cw <= 0 || ch <= 0) return base;
    return {std::clamp((client.width() - ext) / cw, BaseCols, std::max(BaseCols, BoardWidth)),
            std::clamp((client.height() - ToolsHeight - ext) / ch, BaseRows, std::max(BaseRows, BoardHeight))};
}

int frmEdit::FitFactor(const QSize& client) const {
    // Room is kept for the scroll bars whatever the world, so the factor does not jump when a
    // Super ZZT world is opened.
    const int ext = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize base = BaseViewSize();
    if (base.width() <= 0 || base.height() <= 0) return 1;
    const int fx = (client.width() - ext) / base.width();
    const int fy = (client.height() - ToolsHeight - ext) / base.height();
    return std::max(1, std::min(fx, fy));
}

void frmEdit::RemakeView() {
    picMain->ResizeImage(modFont::RoundEven(double(State.ViewScale()) * ViewCols * modFont::GlyphWidth()),
                         modFont::RoundEven(double(State.ViewScale()) * ViewRows * modFont::GlyphHeight()));
    picMain->ScaleWidth = ViewCols * 8;
    picMain->ScaleHeight = ViewRows * 16;
    modFont::CreateBackBuffers(&picMain->Image, ViewCols, ViewRows);
    SyncView();
}

void frmEdit::SetViewCells(int cols, int rows) {
    // The view scrolls as little as it must to keep the cursor's board cell in sight.
    const auto scrollFor = [](int cell, int scroll, int cells, int board) {
        const int most = std::max(0, board - cells);
        return std::clamp(scroll, std::clamp(cell - cells + 1, 0, most), std::clamp(cell, 0, most));
    };
    const int bx = HScroll->value() + ViewCursorX, by = VScroll->value() + ViewCursorY;
    const int h = scrollFor(bx, HScroll->value(), cols, BoardWidth);
    const int v = scrollFor(by, VScroll->value(), rows, BoardHeight);
    ViewCols = cols;
    ViewRows = rows;
    ViewCursorX = PrevViewX = std::clamp(bx - h, 0, cols - 1);
    ViewCursorY = PrevViewY = std::clamp(by - v, 0, rows - 1);
    RemakeView();
    UpdateScrollRanges();
    HScroll->setValue(h);
    VScroll->setValue(v);
    SyncCursorFromView();
    SyncView();
}

void frmEdit::PutCursorOn(int x, int y) {
    if (x < 0 || y < 0 || x >= World().Width() || y >= World().Height()) return;
    const auto follow = [](QScrollBar* bar, int cell, int cells) {
        if (cell < bar->value() || cell >= bar->value() + cells)
            bar->setValue(std::clamp(cell - cells / 2, bar->minimum(), bar->maximum()));
    };
    follow(HScroll, x, ViewCols);
    follow(VScroll, y, ViewRows);
    // The old cell is put on the screen again with the new one, which erases its outline.
    PrevViewX = ViewCursorX;
    PrevViewY = ViewCursorY;
    ViewCursorX = x - HScroll->value();
    ViewCursorY = y - VScroll->value();
    CursorX = x;
    CursorY = y;
    RefreshCursor();
}

void frmEdit::UpdateScrollRanges() {
    // The Super ZZT board's columns and rows beyond the view; a ZZT board keeps the same
    // range with its bars disabled.
    const bool super = BoardWidth > BaseCols || BoardHeight > BaseRows;
    HScroll->setMaximum(std::max(0, kSuperCols - ViewCols));
    VScroll->setMaximum(std::max(0, kSuperRows - ViewRows));
    HScroll->setEnabled(super && HScroll->maximum() > 0);
    VScroll->setEnabled(super && VScroll->maximum() > 0);
}

void frmEdit::Form_Unload() {
    unloaded_ = true;
    delete std::exchange(timerWake_, nullptr);
    tmrCursor->stop();
    tmrMain->stop();
    emit unloaded();
}

void frmEdit::closeEvent(QCloseEvent* e) {
    Form_Unload();
    e->accept();
}

void frmEdit::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

bool frmEdit::eventFilter(QObject* watched, QEvent* e) {
    if (watched == centralWidget() && e->type() == QEvent::Resize) Form_Resize();
    if (watched == Frame1 && e->type() == QEvent::MouseMove && ForegroundWindow == this && picMain->isEnabled())
        picMain->setFocus();
    return QMainWindow::eventFilter(watched, e);
}

void frmEdit::SetInputEnabled(bool enabled) {
    // Disabling the window itself would disable the dialogs it owns as well.
    centralWidget()->setEnabled(enabled);
    menuBar()->setEnabled(enabled);
}

bool frmEdit::InputEnabled() const { return centralWidget()->isEnabled() && menuBar()->isEnabled(); }

// ---- handlers ----

// picMain KeyDown, KeyPress, KeyUp, MouseDown and MouseMove: keys.cpp.

void frmEdit::SetViewScale(float scale) {
    if (scale > -1) State.SetViewScale(scale);
    const QSize base = BaseViewSize();
    const QSize chrome(ChromeWidth, ChromeHeight);
    if (State.FitToWindow()) {
        // The window keeps its size and may shrink to the view at 1x; the view follows it.
        setMinimumSize(base + chrome);
        const int factor = FitFactor(centralWidget()->size());
        State.SetViewScale(static_cast<float>(factor));
        const QSize cells = FitCells(centralWidget()->size(), factor);
        SetViewCells(cells.width(), cells.height());
    } else {
        // A scale chosen by hand: the window is sized around the 60 x 25 view, and no smaller.
        SetViewCells(BaseCols, BaseRows);
        const QSize need = picMain->size() + chrome;
        setMinimumSize(need);
        if (!isMaximized() && !isFullScreen()) resize(need);
    }
    Form_Resize();
    toolkit::DoEvents();
    SyncView();
}

void frmEdit::SetDefaultPalette() {
    modFont::LoadDefaultPalette();
    // The tool panel's colour boxes, with the marks of the selected colours, and the image
    // import's colour table follow the palette.
    if (Tools) {
        for (int i = 0; i < 16; ++i) Tools->SetToolColor(i, modFont::PaletteColor(i));
        Tools->ShowToolColors();
    }
    BuildMatchTable(fontfiles::CurrentPalette());
}

void frmEdit::BeginModal() {
    ++ModalDepth;
    SetInputEnabled(false);
}

void frmEdit::EndModal() {
    if (ModalDepth < 2) {
        SetInputEnabled(true);
        ModalDepth = 0;
    } else {
        --ModalDepth;
    }
}

