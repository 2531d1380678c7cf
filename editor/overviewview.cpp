/*
 * Renders the current board into a cached picture scaled to the widget, and maps between board
 * cells and widget pixels in both directions. Document signals, resizing and showing lead to
 * Redraw, which rebuilds picture_; painting only copies that picture and adds the lines around it.
 * BoardRect derives the picture's place from its size, and painting, the outline and the click
 * mapping all rest on it, so they agree.
 */
#include "editor/overviewview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "display/boardimage.h"
#include "editor/worlddocument.h"
#include "platform/toolkit.h"

OverviewView::OverviewView(WorldDocument& doc, QWidget* area, int keepBottom)
    : QWidget(area), doc_(doc), keepBottom_(keepBottom) {
    setObjectName(QStringLiteral("Overview"));
    // Qt no longer clears the background with this set, so paintEvent has to cover the whole
    // widget; its black fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // No layout manages this widget, so the parent's resize events, seen through the filter, are
    // what keep its size right.
    area->installEventFilter(this);
    FollowArea();
    const auto redraw = [this] {
        // Changes made while hidden are skipped here; showEvent draws the board afresh.
        if (isVisible()) Redraw();
    };
    connect(&doc_, &WorldDocument::boardChanged, this, [this, redraw](int b) {
        if (b == doc_.CurrentBoard()) redraw();
    });
    connect(&doc_, &WorldDocument::currentBoardChanged, this, redraw);
    connect(&doc_, &WorldDocument::boardListChanged, this, redraw);
    connect(&doc_, &WorldDocument::worldReplaced, this, [this, redraw] {
        shown_ = QRect();  // of a board of another size
        redraw();
    });
}

void OverviewView::FollowArea() {
    const QWidget* area = parentWidget();
    setGeometry(0, 0, area->width(), std::max(0, area->height() - keepBottom_));
}

bool OverviewView::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize) FollowArea();
    return QWidget::eventFilter(watched, e);
}

void OverviewView::Redraw() {
    const clsZZTWorld& world = doc_.World();
    const QImage full = DrawBoardCells(world, doc_.CurrentBoard(), QRect(0, 0, world.Width(), world.Height()), 0, false).Image;
    // The tighter direction decides: a 480 x 350 picture in a room of 1000 x 800 gives min(2.08,
    // 2.28), so factor 2 and 960 x 700.
    const double fit = std::min(double(width()) / full.width(), double(height()) / full.height());
    if (fit >= 1) {
        // Whole factors keep every glyph sharp.
        const int factor = static_cast<int>(fit);
        picture_ = full.scaled(full.width() * factor, full.height() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        // Held to at least one pixel each way, for a room without height or a very long, thin
        // board.
        const QSize size = full.size().scaled(std::max(1, width()), std::max(1, height()), Qt::KeepAspectRatio);
        picture_ = full.scaled(size.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    update();
}

void OverviewView::SetShownCells(const QRect& cells) {
    shown_ = cells;
    update();
}

QRect OverviewView::ShownOutline() const {
    const QRect r = BoardRect();
    const clsZZTWorld& world = doc_.World();
    if (shown_.isNull() || r.isEmpty()) return {};
    const auto x = [&](int cell) { return r.left() + cell * r.width() / world.Width(); };
    const auto y = [&](int cell) { return r.top() + cell * r.height() / world.Height(); };
    // The last pixel is one before the start of the next cell: with 8-pixel cells and the board at
    // 10, cells 5 to 9 span pixels 50 to 89.
    return QRect(QPoint(x(shown_.left()), y(shown_.top())), QPoint(x(shown_.right() + 1) - 1, y(shown_.bottom() + 1) - 1));
}

QRect OverviewView::BoardRect() const {
    const QSize s = picture_.size();
    return QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

void OverviewView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const QRect board = BoardRect();
    p.drawImage(board.topLeft(), picture_);
    // The board's edges, on black where its own cells are black too.
    p.setPen(QColor(102, 102, 102));
    // A one-pixel pen draws right and bottom edges one pixel past the rectangle, so this frame
    // lies just outside the picture on all sides.
    p.drawRect(board.adjusted(-1, -1, 0, 0));
    if (const QRect shown = ShownOutline(); !shown.isNull()) {
        p.setPen(Qt::white);
        p.drawRect(shown.adjusted(0, 0, -1, -1));
    }
}

void OverviewView::mousePressEvent(QMouseEvent* e) {
    const QRect r = BoardRect();
    const QPoint at = e->position().toPoint();
    if (e->button() != Qt::LeftButton || !r.contains(at) || r.isEmpty()) return;
    const clsZZTWorld& world = doc_.World();
    // The integer division reverses ShownOutline's scaling: pixel 47 of a 480-pixel picture of 60
    // cells is cell 5.
    const int bx = std::clamp((at.x() - r.left()) * world.Width() / r.width(), 0, world.Width() - 1);
    const int by = std::clamp((at.y() - r.top()) * world.Height() / r.height(), 0, world.Height() - 1);
    emit cellClicked(bx, by);
}

void OverviewView::keyPressEvent(QKeyEvent* e) {
    if (const int vk = toolkit::VirtualKey(e->key())) emit keyDown(vk, toolkit::ShiftSum(e->modifiers()));
}

void OverviewView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (isVisible()) Redraw();
}

void OverviewView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Redraw();
}

// Tab is a key of the editor here, as in the board view.
bool OverviewView::focusNextPrevChild(bool) { return false; }
