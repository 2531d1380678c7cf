// WorldMapWindow: scene items for the boards and links of clsWorldMap, the document's signals,
// zoom, and the arrangement kept in the settings store.
#include "editor/worldmapwindow.h"

#include <QAction>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStringList>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

#include "editor/commands.h"
#include "editor/worlddocument.h"
#include "platform/modRegistry.h"
#include "world/maplayout.h"

namespace {

// Doubles as the resting text of the status line: Rebuild and the end of a hover both put it back.
const QString kHint = QStringLiteral("Click a board to edit it; drag boards to arrange them; wheel to zoom, Ctrl+0 to fit");
const QColor kCurrent(0x40, 0xE0, 0xFF);
const QColor kHighlight(0xFF, 0xFF, 0xFF);

// One board: its box of clsWorldMap, placed at the box's top left, movable.
class MapBoardItem : public QGraphicsItem {
public:
    MapBoardItem(WorldMapWindow& window, int board) : window_(window), board_(board) {
        // The position is set before ItemSendsGeometryChanges is on, so placing a new item does
        // not reach BoardMoved; only later moves do.
        setPos(window.Map().BoardRect(board).topLeft());
        setFlags(ItemIsMovable | ItemSendsGeometryChanges);
        setCursor(Qt::PointingHandCursor);
        setToolTip(window.Map().BoardLabel(board));
    }
    QRectF boundingRect() const override {
        const QRectF r = window_.Map().BoardRect(board_);
        // The outlines in paint lie 3 outside the box and their pen is 2 wide, so they reach 3 + 1
        // = 4. A thicker or wider outline needs a larger margin here, or dragging leaves traces.
        return QRectF(QPointF(0, 0), r.size()).adjusted(-4, -4, 4, 4);
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        const clsWorldMap& map = window_.Map();
        const QRectF box = map.BoardRect(board_);
        p->save();
        // The map gives shapes in scene coordinates, while the painter starts at the item's own
        // origin. With the box at (100, 50), a shape at (110, 60) is painted at (10, 10).
        p->translate(-box.topLeft());
        p->setFont(map.Font());
        PaintMapShapes(*p, map.BoardShapes(board_));
        if (current) {
            p->setPen(QPen(kCurrent, 2));
            p->setBrush(Qt::NoBrush);
            p->drawRect(box.adjusted(-3, -3, 3, 3));
        }
        if (highlighted) {
            p->setPen(QPen(kHighlight, 2, Qt::DotLine));
            p->drawRect(box.adjusted(-3, -3, 3, 3));
        }
        p->restore();
    }
    bool current = false;
    bool highlighted = false;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override {
        // Sent throughout a drag, after pos() has its new value, which BoardMoved reads back to
        // keep the map's box and the item together.
        if (change == ItemPositionHasChanged) window_.BoardMoved(board_);
        return QGraphicsItem::itemChange(change, value);
    }
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override {
        pressedAt_ = pos();
        QGraphicsItem::mousePressEvent(e);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override {
        QGraphicsItem::mouseReleaseEvent(e);
        if (e->button() != Qt::LeftButton) return;
        // A press and release that moved the board less than one scene unit is a click. A move of
        // 3 right and 2 down has length 5 and is a drop, which saves the arrangement and leaves
        // the current board alone.
        if ((pos() - pressedAt_).manhattanLength() < 1) window_.BoardClicked(board_);
        else window_.BoardDropped();
    }

private:
    WorldMapWindow& window_;
    int board_;
    QPointF pressedAt_;
};

// One link, in scene coordinates; it follows the boards it joins.
class MapLinkItem : public QGraphicsItem {
public:
    MapLinkItem(WorldMapWindow& window, const BoardLink& link, int index)
        : window_(window), link_(link), index_(index) {
        setAcceptHoverEvents(true);
        // Above the boards, which stay at 0, so a link crossing a board can still be hovered.
        // Presses are not handled here and fall through to the board beneath.
        setZValue(1);
        Follow();
    }
    // The boards moved: the shapes and their bounds are made again.
    void Follow() {
        // Must come before bounds_ changes: the scene needs the old bounds to repaint what is left
        // behind and to keep its item lookup right.
        prepareGeometryChange();
        shapes_ = window_.Map().LinkShapes(link_);
        bounds_ = QRectF();
        path_ = QPainterPath();
        for (const MapShape& s : shapes_) {
            if (s.kind == MapShape::Polyline || s.kind == MapShape::Polygon) {
                bounds_ |= s.points.boundingRect();
                path_.addPolygon(s.points);
            } else {
                bounds_ |= s.rect;
                path_.addEllipse(s.rect);
            }
        }
        QPainterPathStroker stroker;
        stroker.setWidth(7);
        // The hover area is the outline of the shapes widened to 7, that is 3.5 to each side,
        // since a thin line would be hard to hit.
        path_ = stroker.createStroke(path_);
        // Room for the hover circles, whose radius of 6 and pen of 2 reach 7 from their centre,
        // and for the widened outline.
        bounds_ = bounds_.adjusted(-10, -10, 10, 10);
        setToolTip(window_.Map().LinkDescription(link_));
    }
    const BoardLink& Link() const { return link_; }
    QRectF boundingRect() const override { return bounds_; }
    QPainterPath shape() const override { return path_; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->setFont(window_.Map().Font());
        PaintMapShapes(*p, shapes_);
        if (!hovered_) return;
        // Where it starts and where it ends.
        p->setPen(QPen(kHighlight, 2));
        p->setBrush(Qt::NoBrush);
        for (QPointF at : {window_.Map().LinkStart(link_), window_.Map().LinkEnd(link_)})
            p->drawEllipse(at, 6, 6);
    }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent*) override {
        hovered_ = true;
        setZValue(2);
        update();
        // index_ is the link's place in linkItems_. Rebuild makes the items and that list
        // together, so the two agree for the item's whole life.
        window_.LinkHovered(index_, true);
    }
    void hoverLeaveEvent(QGraphicsSceneHoverEvent*) override {
        hovered_ = false;
        setZValue(1);
        update();
        window_.LinkHovered(index_, false);
    }

private:
    WorldMapWindow& window_;
    BoardLink link_;
    int index_;
    bool hovered_ = false;
    std::vector<MapShape> shapes_;
    QRectF bounds_;
    QPainterPath path_;
};

// Unchecked casts: boardItems_ may hold only MapBoardItem and linkItems_ only MapLinkItem, as
// Rebuild fills them.
MapBoardItem* AsBoard(QGraphicsItem* item) { return static_cast<MapBoardItem*>(item); }
MapLinkItem* AsLink(QGraphicsItem* item) { return static_cast<MapLinkItem*>(item); }

// The arrangement of a world file sits in the settings store beside the recent-file list.
QString ArrangementKey(const QString& file) {
    // Made absolute so that a relative and a full name of one file lead to the same key. A file
    // that is moved or renamed gets another key.
    const QByteArray path = QFileInfo(file).absoluteFilePath().toUtf8();
    // The hash turns the path into 40 hex digits; the separators of a raw path would be taken as
    // further key levels.
    return QString::fromLatin1(ProgramKeyPath) + QStringLiteral("\\WorldMap\\") +
           QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex());
}

}  // namespace

void WorldMapView::wheelEvent(QWheelEvent* e) {
    // Exponential, so equal turns up and down cancel out and many small steps add up to one large
    // one. A usual notch of 120 gives 1.0015^120, about 1.2.
    const double factor = std::pow(1.0015, e->angleDelta().y());
    const double now = transform().m11();
    // Tested before scaling, and only in the direction of the turn: a zoom of 7.9 may still step
    // to about 9.5, and from there only zooming out works.
    if ((factor > 1 && now > 8) || (factor < 1 && now < 0.05)) return;
    scale(factor, factor);
    e->accept();
}

WorldMapWindow::WorldMapWindow(WorldDocument& doc, QWidget* parent) : QWidget(parent, Qt::Window), doc_(doc) {
    setWindowTitle(QStringLiteral("World Map"));
    // Closing only hides the window. It goes on receiving the document's signals, which
    // ApplyChanges handles cheaply while hidden.
    setAttribute(Qt::WA_DeleteOnClose, false);
    scene_ = new QGraphicsScene(this);
    scene_->setBackgroundBrush(QColor(0x20, 0x20, 0x24));
    view_ = new WorldMapView(scene_, this);
    view_->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    // Dragging the background pans the view; a press on a board goes to its item and moves the
    // board instead.
    view_->setDragMode(QGraphicsView::ScrollHandDrag);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMouseTracking(true);
    status_ = new QLabel(kHint, this);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(view_);
    layout->addWidget(status_);

    auto* fit = new QAction(QStringLiteral("Fit"), this);
    fit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    fit->setShortcutContext(Qt::WindowShortcut);
    connect(fit, &QAction::triggered, this, &WorldMapWindow::FitAll);
    addAction(fit);

    // With no delay and a single shot, the timer fires once when control returns to the event
    // loop. Ten signals from one command restart it ten times and cause one ApplyChanges.
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &WorldMapWindow::ApplyChanges);
    connect(&doc_, &WorldDocument::boardChanged, this, [this](int b, const QRect&) { Changed(b); });
    connect(&doc_, &WorldDocument::boardInfoChanged, this, [this](int b) { Changed(b); });
    // No board is named, so none is redrawn for it, but the links are still compared with the
    // world.
    connect(&doc_, &WorldDocument::worldInfoChanged, this, [this] { Changed(-1); });
    connect(&doc_, &WorldDocument::boardListChanged, this, [this] {
        rebuild_ = true;
        pending_.start();
    });
    connect(&doc_, &WorldDocument::worldReplaced, this, [this] {
        rebuild_ = true;
        fitted_ = false;
        pending_.start();
    });
    connect(&doc_, &WorldDocument::currentBoardChanged, this, [this](int) {
        // Goes through the items rather than straight to the board's number, because a board just
        // added has no item until the pending rebuild. Rebuild sets the mark itself.
        for (size_t b = 0; b < boardItems_.size(); ++b) {
            AsBoard(boardItems_[b])->current = static_cast<int>(b) == doc_.CurrentBoard();
            boardItems_[b]->update();
        }
    });
    // Saved under another name: the arrangement goes with the world.
    connect(&doc_, &WorldDocument::filePathChanged, this, [this] { SaveArrangement(); });

    resize(720, 560);
    if (parent) move(parent->frameGeometry().topRight() + QPoint(8, 0));
    // Gives map_ its first value; Map() dereferences it unchecked, so nothing may call it earlier.
    Rebuild();
}

// The scene is a child object and would otherwise be deleted by the base class, after map_ and the
// item lists are gone.
WorldMapWindow::~WorldMapWindow() {
    // The items call back into the window while they go.
    scene_->clear();
}

// Null for a number out of range, which includes a new board whose item is still to be made.
QGraphicsItem* WorldMapWindow::BoardItem(int b) const {
    return b >= 0 && b < static_cast<int>(boardItems_.size()) ? boardItems_[static_cast<size_t>(b)] : nullptr;
}

QString WorldMapWindow::StatusText() const { return status_->text(); }

void WorldMapWindow::FitAll() {
    // Uses the scene rectangle that Rebuild and BoardDropped set, so a rebuild has to come first.
    // The fit replaces any earlier zoom; a result of 2.5 is brought back to 1, one of 0.4 stays.
    view_->fitInView(scene_->sceneRect(), Qt::KeepAspectRatio);
    // Never blown up beyond the thumbnails' own size.
    if (view_->transform().m11() > 1) view_->setTransform(QTransform());
}

void WorldMapWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Catches up on changes made while hidden, before the fit below measures the scene.
    if (rebuild_) Rebuild();
    // Fitting waits for the window to be shown, when the view has its size. Reopening the map
    // keeps the zoom the user left.
    if (!fitted_) {
        fitted_ = true;
        FitAll();
    }
}

void WorldMapWindow::Changed(int board) {
    if (board >= 0) dirty_.insert(board);
    pending_.start();
}

void WorldMapWindow::ApplyChanges() {
    // A closed map is made again when it is shown, so that editing costs nothing meanwhile.
    if (!isVisible()) {
        // The gathered board numbers may stay in dirty_, as the rebuild clears them and draws
        // every board anew.
        rebuild_ = true;
        return;
    }
    const clsLinkGraph graph(doc_.World());
    if (rebuild_ || LinkFingerprint(graph) != fingerprint_) {
        // New links: a new arrangement, unless this world has one saved for exactly these links.
        Rebuild();
        return;
    }
    // The graphs can differ although their fingerprints match. The boards then keep their places,
    // and each link item takes its shapes and tooltip from the new graph.
    if (!(graph == map_->Graph())) {
        map_->SetGraph(graph);
        for (QGraphicsItem* item : linkItems_) AsLink(item)->Follow();
    }
    for (int b : dirty_) {
        // The set can hold a number gathered before the world got smaller. For the rest,
        // boardItems_ has an entry, as a changed board list takes the rebuild path above.
        if (b > doc_.World().BoardCount()) continue;
        // The map is redrawn first, because the item's label and its painting are both read from
        // it.
        map_->RedrawBoard(doc_.World(), b);
        boardItems_[static_cast<size_t>(b)]->setToolTip(map_->BoardLabel(b));
        boardItems_[static_cast<size_t>(b)]->update();
    }
    dirty_.clear();
}

void WorldMapWindow::Rebuild() {
    // A rebuild covers whatever was waiting, so the timer and the gathered boards are dropped.
    pending_.stop();
    rebuild_ = false;
    dirty_.clear();
    status_->setText(kHint);
    const clsLinkGraph graph(doc_.World());
    fingerprint_ = LinkFingerprint(graph);
    // Boards count from 0, so a last board of 9 asks for 10 places.
    std::optional<std::vector<MapPoint>> places = SavedArrangement(fingerprint_, graph.LastBoard() + 1);
    if (!places) places = LayOutMap(graph);

    // Deletes the items, leaving the pointers in both lists dangling until they are cleared below.
    // The old map is replaced only after its items are gone.
    scene_->clear();
    boardItems_.clear();
    linkItems_.clear();
    map_ = std::make_unique<clsWorldMap>(doc_.World(), *places);
    for (int b = 0; b < map_->Boards(); ++b) {
        auto* item = new MapBoardItem(*this, b);
        item->current = b == doc_.CurrentBoard();
        // Pushed in board order: a board's number is its index here, and the rest of the class
        // relies on that.
        boardItems_.push_back(item);
        scene_->addItem(item);
    }
    const std::vector<BoardLink> links = map_->AllLinks();
    for (size_t i = 0; i < links.size(); ++i) {
        auto* item = new MapLinkItem(*this, links[i], static_cast<int>(i));
        linkItems_.push_back(item);
        scene_->addItem(item);
    }
    scene_->setSceneRect(map_->Bounds());
}

// The cyan outline is not touched here; it follows from currentBoardChanged. SelectBoard refuses a
// number that no longer exists.
void WorldMapWindow::BoardClicked(int b) { doc_.SelectBoard(b); }

void WorldMapWindow::BoardMoved(int b) {
    if (!map_ || b < 0 || b >= static_cast<int>(boardItems_.size())) return;
    map_->MoveBoard(b, boardItems_[static_cast<size_t>(b)]->pos());
    for (QGraphicsItem* item : linkItems_) {
        const BoardLink& l = AsLink(item)->Link();
        // Only links with an end on this board are shaped again, which keeps a drag light on a map
        // with many links.
        if (l.From == b || l.To == b) AsLink(item)->Follow();
    }
}

void WorldMapWindow::BoardDropped() {
    // Left until the drop, so that the scroll range stays still during the drag.
    scene_->setSceneRect(map_->Bounds());
    SaveArrangement();
}

void WorldMapWindow::LinkHovered(int link, bool entered) {
    if (link < 0 || link >= static_cast<int>(linkItems_.size())) return;
    const BoardLink& l = AsLink(linkItems_[static_cast<size_t>(link)])->Link();
    status_->setText(entered ? map_->LinkDescription(l) : kHint);
    // A link from a board to itself sets the same item twice, which does no harm; an end without
    // an item is skipped.
    for (int b : {l.From, l.To})
        if (QGraphicsItem* item = BoardItem(b)) {
            AsBoard(item)->highlighted = entered;
            item->update();
        }
}

void WorldMapWindow::SaveArrangement() const {
    // Without a file there is no key to save under, so the arrangement of a new world lasts only
    // until the next rebuild.
    if (doc_.FilePath().isEmpty() || !map_) return;
    QStringList places;
    for (int b = 0; b < map_->Boards(); ++b) {
        const MapPoint p = map_->PixelsToPlace(map_->BoardRect(b).topLeft());
        // Seventeen significant digits bring a double back exactly. Two boards are stored as, for
        // example, "1.5,2 3,0.25".
        places << QString::number(p.X, 'g', 17) + QLatin1Char(',') + QString::number(p.Y, 'g', 17);
    }
    const QString key = ArrangementKey(doc_.FilePath());
    // Stored with the places as their condition: SavedArrangement compares this hex text, so both
    // sides must use base 16.
    SetRegString(RegRoot::CurrentUser, key, QStringLiteral("Links"), QString::number(fingerprint_, 16));
    SetRegString(RegRoot::CurrentUser, key, QStringLiteral("Places"), places.join(QLatin1Char(' ')));
}

std::optional<std::vector<MapPoint>> WorldMapWindow::SavedArrangement(uint64_t fingerprint, int boards) const {
    if (doc_.FilePath().isEmpty()) return std::nullopt;
    const QString key = ArrangementKey(doc_.FilePath());
    if (GetRegString(RegRoot::CurrentUser, key, QStringLiteral("Links")) != QString::number(fingerprint, 16))
        return std::nullopt;
    const QStringList places =
        GetRegString(RegRoot::CurrentUser, key, QStringLiteral("Places")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Rebuild needs one place for each board, so a list of another length is dropped as a whole.
    if (places.size() != boards) return std::nullopt;
    std::vector<MapPoint> out;
    for (const QString& p : places) {
        const QStringList xy = p.split(QLatin1Char(','));
        bool okX = false, okY = false;
        // Checked before xy[0] and xy[1] are read. One malformed entry gives up the whole
        // arrangement, and Rebuild falls back to LayOutMap.
        if (xy.size() != 2) return std::nullopt;
        out.push_back({xy[0].toDouble(&okX), xy[1].toDouble(&okY)});
        if (!okX || !okY) return std::nullopt;
    }
    return out;
}

void ShowWorldMap(commands::CommandContext& c) {
    WorldDocument& doc = c.Doc;
    QWidget* window = c.ToolWindow(QStringLiteral("worldmap"), [&doc](QWidget* parent) {
        return new WorldMapWindow(doc, parent);
    });
    // Showing a hidden map runs showEvent, which rebuilds it if it is stale; the two calls after
    // it bring forward a map that is already open.
    window->show();
    window->raise();
    window->activateWindow();
}
