// clsWorldMap: the world map as a picture — every board as a small thumbnail with its number and
// title, exits as arrows on the side they leave by, passages as lines from their cell to the
// board they lead to, the start board marked, unreachable boards greyed and links to boards that
// do not exist in red. The same shapes are painted into a PNG, written as SVG and shown by the map
// window, so that all three agree.
#pragma once
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

#include "world/linkgraph.h"
#include "world/maplayout.h"

class QPainter;
class clsZZTWorld;

// One thing to draw, in map pixels.
struct MapShape {
    enum Kind { Image, Frame, Polyline, Polygon, Circle, Text };
    Kind kind = Frame;
    QRectF rect;       // Image, Frame, Text (its box), Circle (its bounds)
    QPolygonF points;  // Polyline, Polygon
    QColor color;      // line, fill or text colour
    double width = 1;  // line width
    bool dashed = false;
    QImage image;
    QString text;
};
void PaintMapShapes(QPainter& painter, const std::vector<MapShape>& shapes);

class clsWorldMap {
public:
    // Needs a GUI application (text) and modFont's glyphs and palette. `places` in slots, one per
    // board (LayOutMap).
    clsWorldMap(const clsZZTWorld& world, const std::vector<MapPoint>& places);

    const clsLinkGraph& Graph() const { return graph_; }
    int Boards() const { return static_cast<int>(boards_.size()); }
    // A board's box: the title line and the thumbnail under it. Its top left can be moved.
    QRectF BoardRect(int b) const;
    QRectF ThumbnailRect(int b) const;
    void MoveBoard(int b, QPointF topLeft);
    QSizeF SlotSize() const { return slot_; }
    double Margin() const { return kMargin; }
    // The box's top left for a place in slots, and back.
    QPointF PlaceToPixels(const MapPoint& p) const;
    MapPoint PixelsToPlace(QPointF topLeft) const;
    // Draws board b's thumbnail again from the world (its tiles or title changed).
    void RedrawBoard(const clsZZTWorld& world, int b);
    // Links that moved without leading elsewhere (a passage on another cell); the boards stay.
    void SetGraph(const clsLinkGraph& graph);

    std::vector<MapShape> BoardShapes(int b) const;
    std::vector<MapShape> LinkShapes(const BoardLink& link) const;
    std::vector<BoardLink> AllLinks() const;
    // Where a link starts and where it ends, in map pixels.
    QPointF LinkStart(const BoardLink& link) const;
    QPointF LinkEnd(const BoardLink& link) const;
    // "Board 2 “Tour Room I”: passage at 12, 6 → board 1 “Tour Office”".
    QString LinkDescription(const BoardLink& link) const;
    QString BoardLabel(int b) const;
    const QFont& Font() const { return font_; }  // of the titles and labels

    QRectF Bounds() const;
    void Paint(QPainter& painter) const;  // everything, in map pixels
    QImage ToImage() const;
    QByteArray ToSvg() const;

    static QColor PassageColor(uint8_t colorByte);
    static constexpr double kMargin = 24;
    static constexpr double kLabelHeight = 16;

private:
    struct Box {
        QPointF topLeft;
        QImage thumbnail, greyed;
        QString title;  // UTF-8 of the board's name
    };
    clsLinkGraph graph_;
    int cellW_ = 2, cellH_ = 4;
    QSizeF thumb_, slot_;
    QFont font_;
    std::vector<Box> boards_;
    bool Exists(int b) const { return b >= 0 && b < Boards(); }
    bool Adjacent(const BoardLink& link) const;
    QPointF ExitAnchor(const BoardLink& link) const;
};
