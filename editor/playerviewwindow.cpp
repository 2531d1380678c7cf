/*
 * Shows the opening view of the current board as a picture with a status line below. Signals of
 * the document, the editor state and the main timer lead to Redraw, which works everything out
 * again but touches the widgets only where the result differs. The PlayerView option governs
 * visibility: TogglePlayerView has the window made and then flips the option, whose signal shows
 * or hides it, and closing the window goes back through the same option.
 */
#include "editor/playerviewwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "display/boardimage.h"
#include "display/boardview.h"
#include "display/modFont.h"
#include "editor/boardedit/playerview.h"
#include "editor/commands.h"
#include "editor/frmEdit.h"
#include "platform/toolkit.h"

namespace {
using Option = EditorState::Option;
const QString kWindowId = QStringLiteral("playerview");
}  // namespace

PlayerViewWindow::PlayerViewWindow(frmEdit& window) : QWidget(&window, Qt::Tool), w_(window) {
    setWindowTitle(QStringLiteral("Player View"));
    picture_ = new toolkit::clsPictureBox(this);
    picture_->setObjectName(QStringLiteral("picPlayerView"));
    picture_->setFocusPolicy(Qt::NoFocus);
    picture_->setAcceptDrops(false);
    status_ = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    // The window keeps the size its contents ask for and cannot be stretched by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(picture_);
    layout->addWidget(status_);

    WorldDocument& doc = w_.Doc;
    // A hidden window ignores changes; it is drawn again when the option turns on.
    const auto redraw = [this] {
        if (isVisible()) Redraw();
    };
    connect(&doc, &WorldDocument::boardChanged, this, [this, redraw](int b) {
        if (b == w_.CurrentBoard()) redraw();
    });
    for (auto signal : {&WorldDocument::boardListChanged, &WorldDocument::worldReplaced})
        connect(&doc, signal, this, redraw);
    connect(&doc, &WorldDocument::currentBoardChanged, this, redraw);
    connect(&w_.State, &EditorState::optionChanged, this, [this](Option o, bool on) {
        // This option shifts the coordinates in the status line.
        if (o == Option::BaseOne) Redraw();
        if (o != Option::PlayerView) return;
        // Shown before it is drawn, because Redraw starts a stopped tick only for a visible
        // window.
        setVisible(on);
        if (on) Redraw();
    });
    // The board view's tick moves the animation and the blinking; the preview follows it.
    connect(w_.tmrMain, &QTimer::timeout, this, redraw);
    // Drawn once while still hidden, so the picture has its full size when TogglePlayerView calls
    // adjustSize and places the window.
    Redraw();
}

const QImage& PlayerViewWindow::Picture() const { return picture_->Image; }

QString PlayerViewWindow::StatusText() const { return status_->text(); }

// Each case without a view sets only the status and leaves `shown` null, which is turned into a
// black picture further down.
void PlayerViewWindow::Redraw() {
    const int gw = modFont::GlyphWidth(), gh = modFont::GlyphHeight();
    const int cols = boardedit::kPlayerViewColumns, rows = boardedit::kPlayerViewRows;
    const clsZZTWorld& world = w_.World();
    const int b = w_.CurrentBoard();
    QString status;
    QImage shown;
    if (!world.IsSuperZZT()) {
        status = QStringLiteral("A ZZT board has no player's view: the game shows all of it.");
    } else if (const auto view = boardedit::PlayerStartView(world.board(b)); !view) {
        status = QStringLiteral("No player on this board.");
    } else {
        // Without a board view the animation stands at frame 0.
        const int anim = w_.View ? w_.View->AnimFrame : 0;
        const BoardCellsImage cells = DrawBoardCells(world, b, QRect(view->Left, view->Top, cols, rows), anim,
                                                     modFont::BlinkPhase() == 1);
        // The game's 40-column screen: every cell twice as wide.
        shown = cells.Image.scaled(cells.Image.width() * 2, cells.Image.height(), Qt::IgnoreAspectRatio,
                                   Qt::FastTransformation);
        const int off = w_.State.BaseOne() ? 1 : 0;
        // Both corners are inclusive: a view at Left 10, Top 5 with BaseOne on reads (11, 6) to
        // (34, 25).
        status = QStringLiteral("(%1, %2) to (%3, %4)")
                     .arg(view->Left + off)
                     .arg(view->Top + off)
                     .arg(view->Left + cols - 1 + off)
                     .arg(view->Top + rows - 1 + off);
        // The board view's tick stops when its own cells hold nothing that moves; blinking
        // cells here keep it going.
        if (cells.HasBlinking && isVisible() && !w_.tmrMain->isActive()) w_.tmrMain->start();
    }
    // Sized like a drawn view, 48 glyphs by 20, so the window keeps its size when the player's
    // view is missing.
    if (shown.isNull()) {
        shown = QImage(2 * cols * gw, rows * gh, QImage::Format_RGB32);
        shown.fill(Qt::black);
    }
    // Redraw runs on every tick of the timer while visible, so an unchanged text is not set again.
    if (status_->text() != status) status_->setText(status);
    if (picture_->Image.size() != shown.size()) {
        picture_->ResizeImage(shown.width(), shown.height());
        picture_->ScaleWidth = shown.width();
        picture_->ScaleHeight = shown.height();
    }
    // Compares the pixels, so a tick that changed nothing in this view causes no repaint.
    if (picture_->Image != shown) {
        picture_->Image = shown;
        picture_->update();
    }
}

void PlayerViewWindow::closeEvent(QCloseEvent* e) {
    w_.State.Set(Option::PlayerView, false);
    e->accept();
}

// The world is checked only for turning the option on; one that is already on can be turned off in
// any world. ToolWindow comes before Toggle because the window's constructor connects to
// optionChanged, and a window made later would miss the change.
void TogglePlayerView(commands::CommandContext& c) {
    EditorState& state = c.State;
    if (!state.Is(Option::PlayerView) && !PlayerViewAvailable(c)) return;
    frmEdit& w = c.Window;
    c.ToolWindow(kWindowId, [&w](QWidget*) {
        auto* made = new PlayerViewWindow(w);
        // Beside the main window, as far as the screen has room.
        made->adjustSize();
        QPoint at = w.frameGeometry().topRight() + QPoint(8, 0);
        // On a screen ending at x 1919, a 400-pixel window starts at 1519 at most, even if it then
        // overlaps the main window; the outer max keeps it from starting left of 0.
        if (const QScreen* screen = w.screen())
            at.setX(std::max(0, std::min(at.x(), screen->availableGeometry().right() - made->width())));
        made->move(at);
        return made;
    });
    state.Toggle(Option::PlayerView);
}

bool PlayerViewAvailable(commands::CommandContext& c) { return c.Window.World().IsSuperZZT(); }
