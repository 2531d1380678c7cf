// WorldMapWindow: the World Map beside the editor — every board of the open world with its exits
// and passages (the picture of clsWorldMap), following the document as it changes. A click on a
// board makes it current, hovering a link says where it starts and ends, boards can be dragged
// and their arrangement is kept per world file until the world's links change. It never writes
// the world.
#pragma once
#include "editor/layer.h"
#include <QGraphicsView>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "display/worldmap.h"

class QLabel;
class QGraphicsScene;
class WorldDocument;
namespace commands {
struct CommandContext;
}

// The view: the wheel zooms about the mouse pointer.
class WorldMapView : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    void wheelEvent(QWheelEvent* e) override;
};

class WorldMapWindow : public QWidget {
    Q_OBJECT
public:
    WorldMapWindow(WorldDocument& doc, QWidget* parent = nullptr);
    ~WorldMapWindow() override;

    const clsWorldMap& Map() const { return *map_; }
    WorldMapView* View() const { return view_; }
    // The scene's item of board b, and of each link in clsWorldMap::AllLinks order.
    QGraphicsItem* BoardItem(int b) const;
    const std::vector<QGraphicsItem*>& LinkItems() const { return linkItems_; }
    // What the status line says: the link under the mouse pointer, or how to use the map.
    QString StatusText() const;
    // The whole map in the view (Ctrl+0).
    void FitAll();

    // From the items.
    void BoardClicked(int b);
    void BoardMoved(int b);
    void BoardDropped();
    void LinkHovered(int link, bool entered);

protected:
    void showEvent(QShowEvent* e) override;

private:
    // A new map of the world: the arrangement saved for these links, else a fresh layout.
    void Rebuild();
    void ApplyChanges();
    void Changed(int board);
    void SaveArrangement() const;
    std::optional<std::vector<MapPoint>> SavedArrangement(uint64_t fingerprint, int boards) const;

    WorldDocument& doc_;
    std::unique_ptr<clsWorldMap> map_;
    uint64_t fingerprint_ = 0;
    QGraphicsScene* scene_ = nullptr;
    WorldMapView* view_ = nullptr;
    QLabel* status_ = nullptr;
    std::vector<QGraphicsItem*> boardItems_, linkItems_;
    // Changes gathered while events are handled, applied once afterwards.
    QTimer pending_;
    std::set<int> dirty_;
    bool rebuild_ = false;
    bool fitted_ = false;
};

// Shows the World Map window of the main window, making it the first time.
void ShowWorldMap(commands::CommandContext& c);
