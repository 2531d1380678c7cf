// clsWorldMap: boxes and link lines as shapes, and the shapes as a picture or as SVG text.
#include "display/worldmap.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <string>

#include "display/boardthumbnail.h"
#include "display/modFont.h"
#include "world/cp437.h"
#include "world/zztworld.h"

namespace {

const QColor kBackground(0x20, 0x20, 0x24);
const QColor kFrame(0x70, 0x70, 0x78);
const QColor kStartFrame(0xFF, 0xD8, 0x00);
const QColor kTitle(0xE8, 0xE8, 0xE8);
const QColor kGreyTitle(0x80, 0x80, 0x80);
const QColor kExit(0xD0, 0xD0, 0xD0);
const QColor kMissing(0xFF, 0x30, 0x30);
// Black at alpha 170 of 255. It lies under passage lines so that they stand out from the board
// pictures they cross.
const QColor kUnderlay(0, 0, 0, 170);

// Unit vector of the side an exit leaves by.
QPointF Direction(LinkKind k) {
    switch (k) {
        case LinkKind::North: return {0, -1};
        case LinkKind::South: return {0, 1};
        case LinkKind::West: return {-1, 0};
        case LinkKind::East: return {1, 0};
        case LinkKind::Passage: break;
    }
    return {0, 0};
}

const char* SideName(LinkKind k) {
    switch (k) {
        case LinkKind::North: return "north exit";
        case LinkKind::South: return "south exit";
        case LinkKind::West: return "west exit";
        case LinkKind::East: return "east exit";
        case LinkKind::Passage: break;
    }
    return "passage";
}

// Clamping x and y separately gives the closest point of the rectangle. A point already inside
// comes back unchanged.
QPointF Nearest(const QRectF& r, QPointF p) {
    return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
}

MapShape Line(QPointF a, QPointF b, QColor c, double w, bool dashed = false) {
    MapShape s;
    s.kind = MapShape::Polyline;
    s.points << a << b;
    s.color = c;
    s.width = w;
    s.dashed = dashed;
    return s;
}

// A filled head at `tip` pointing away from `from`.
MapShape Head(QPointF from, QPointF tip, QColor c) {
    QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    MapShape s;
    s.kind = MapShape::Polygon;
    s.color = c;
    // Without a length there is no direction to divide by, so the shape keeps an empty point list
    // and draws nothing.
    if (len < 1e-6) return s;
    d /= len;
    const QPointF n(-d.y(), d.x());
    // From (0, 0) to (20, 0) the corners are (20, 0), (13, 4) and (13, -4): a head 7 long and 8
    // wide.
    s.points << tip << tip - d * 7 + n * 4 << tip - d * 7 - n * 4;
    return s;
}

MapShape Dot(QPointF at, double radius, QColor c) {
    MapShape s;
    s.kind = MapShape::Circle;
    // A circle is stored as its bounding square. ToSvg gets the radius back as half the width.
    s.rect = QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius);
    s.color = c;
    return s;
}

MapShape Label(QPointF centre, const QString& text, QColor c) {
    MapShape s;
    s.kind = MapShape::Text;
    // The box is centred on the point, but the text is drawn left-aligned in it, so it starts 14
    // to the left of the centre.
    s.rect = QRectF(centre.x() - 14, centre.y() - 7, 28, 14);
    s.text = text;
    s.color = c;
    return s;
}

QImage Greyed(const QImage& in) {
    // RGB32 makes the cast of each scan line to QRgb valid. The changes go to this copy, so the
    // caller's picture keeps its colours.
    QImage out = in.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Squeezes brightness into 40 to 154: black becomes 40 and white 40 + 255 * 45 / 100 =
            // 154, so a greyed board looks flat but stays readable.
            const int g = 40 + qGray(line[x]) * 45 / 100;
            line[x] = qRgb(g, g, g);
        }
    }
    return out;
}

QString Escape(const QString& s) { return s.toHtmlEscaped(); }

// Every byte as the glyph the game shows for it, so that no title holds a control character.
QString Title(const std::string& bytes) {
    QString out;
    // The loop variable is unsigned so that bytes above 127 reach Cp437Glyph as 128 to 255 and not
    // as negative numbers.
    for (unsigned char c : bytes) out += QString::fromUcs4(std::u32string(1, Cp437Glyph(c)).c_str(), 1);
    return out;
}

// QString::number ignores the user's locale, so the decimal separator is the point that SVG
// requires.
QString Num(double v) { return QString::number(v, 'f', 1); }

}  // namespace

// Shapes are painted in list order, later ones on top. Each case sets the pen and brush it needs,
// because the painter keeps those of the previous shape. The font is left to the caller.
void PaintMapShapes(QPainter& p, const std::vector<MapShape>& shapes) {
    for (const MapShape& s : shapes) {
        switch (s.kind) {
            case MapShape::Image:
                p.drawImage(s.rect, s.image);
                break;
            case MapShape::Frame:
                p.setPen(QPen(s.color, s.width));
                p.setBrush(Qt::NoBrush);
                p.drawRect(s.rect);
                break;
            case MapShape::Polyline: {
                QPen pen(s.color, s.width, s.dashed ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(s.points);
                break;
            }
            case MapShape::Polygon:
                // No outline, so the head keeps the exact size of its three corners.
                p.setPen(Qt::NoPen);
                p.setBrush(s.color);
                p.drawPolygon(s.points);
                break;
            case MapShape::Circle:
                // The fixed width 1.5 is repeated in ToSvg; change both together.
                p.setPen(QPen(s.color, 1.5));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(s.rect);
                break;
            case MapShape::Text:
                p.setPen(s.color);
                p.drawText(s.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, s.text);
                break;
        }
    }
}

clsWorldMap::clsWorldMap(const clsZZTWorld& world, const std::vector<MapPoint>& places) : graph_(world) {
    // Aims at a thumbnail about 120 pixels wide: 60 columns give cells of 2 x 4. The inner max
    // prevents a division by zero, and the outer one keeps cells at least 1 pixel wide for worlds
    // over 120 columns.
    cellW_ = std::max(1, 120 / std::max(1, world.Width()));
    cellH_ = 2 * cellW_;
    thumb_ = QSizeF(world.Width() * cellW_, world.Height() * cellH_);
    // A slot is the box plus a margin on all four sides, so boxes in neighbouring places are 2 *
    // kMargin apart. Adjacent depends on that distance.
    slot_ = QSizeF(thumb_.width() + 2 * kMargin, thumb_.height() + kLabelHeight + 2 * kMargin);
    font_.setFamily(QStringLiteral("DejaVu Sans"));
    font_.setStyleHint(QFont::SansSerif);
    // ToSvg writes the same family and size, so titles shortened with this font also suit the SVG
    // text.
    font_.setPixelSize(11);
    const clsBoardThumbnail drawer(cellW_, cellH_);
    // LastBoard is an index, so there is one more box than its value. From here on boards_ is
    // indexed by board number.
    boards_.resize(static_cast<size_t>(graph_.LastBoard() + 1));
    for (int b = 0; b < Boards(); ++b) {
        Box& box = boards_[static_cast<size_t>(b)];
        // Boards beyond the end of places get a default MapPoint instead of reading past the
        // vector.
        box.topLeft = PlaceToPixels(b < static_cast<int>(places.size()) ? places[static_cast<size_t>(b)] : MapPoint{});
        box.thumbnail = drawer.Draw(world, b);
        if (!graph_.Reachable(b)) box.greyed = Greyed(box.thumbnail);
        box.title = Title(world.BoardName(b));
    }
}

// Places count in slots, and the margin is added so that the result is the corner of the box, not
// of its slot. PixelsToPlace must stay the exact inverse.
QPointF clsWorldMap::PlaceToPixels(const MapPoint& p) const {
    return {p.X * slot_.width() + kMargin, p.Y * slot_.height() + kMargin};
}

MapPoint clsWorldMap::PixelsToPlace(QPointF topLeft) const {
    return {(topLeft.x() - kMargin) / slot_.width(), (topLeft.y() - kMargin) / slot_.height()};
}

// Covers the title strip and the picture below it. A board that does not exist gives an empty
// rectangle.
QRectF clsWorldMap::BoardRect(int b) const {
    if (!Exists(b)) return {};
    return QRectF(boards_[static_cast<size_t>(b)].topLeft, QSizeF(thumb_.width(), thumb_.height() + kLabelHeight));
}

QRectF clsWorldMap::ThumbnailRect(int b) const {
    if (!Exists(b)) return {};
    return QRectF(boards_[static_cast<size_t>(b)].topLeft + QPointF(0, kLabelHeight), thumb_);
}

// Nothing else needs updating after a move, because link ends and bounds are computed from the
// boxes each time they are asked for.
void clsWorldMap::MoveBoard(int b, QPointF topLeft) {
    if (Exists(b)) boards_[static_cast<size_t>(b)].topLeft = topLeft;
}

// Reachability comes from the stored graph, so after an edit that changes links, call SetGraph
// before this. The size of the map stays fixed, and a board the given world does not have is left
// as it was.
void clsWorldMap::RedrawBoard(const clsZZTWorld& world, int b) {
    if (!Exists(b) || b > world.BoardCount()) return;
    Box& box = boards_[static_cast<size_t>(b)];
    box.thumbnail = clsBoardThumbnail(cellW_, cellH_).Draw(world, b);
    // The grey copy is dropped again when the board is reachable, so it does not keep an outdated
    // picture.
    box.greyed = graph_.Reachable(b) ? QImage() : Greyed(box.thumbnail);
    box.title = Title(world.BoardName(b));
}

void clsWorldMap::SetGraph(const clsLinkGraph& graph) {
    // Boxes are indexed by board number, so a graph with another number of boards is ignored and
    // the old one stays. Grey pictures are not made here: boards whose reachability changed need
    // RedrawBoard afterwards.
    if (graph.LastBoard() + 1 == Boards()) graph_ = graph;
}

QString clsWorldMap::BoardLabel(int b) const {
    if (!Exists(b)) return QString::number(b);
    return QString::number(b) + QStringLiteral("  ") + boards_[static_cast<size_t>(b)].title;
}

// Returns picture, frame and title in painting order. Paint and ToSvg both use this list, so the
// two outputs show the same things.
std::vector<MapShape> clsWorldMap::BoardShapes(int b) const {
    std::vector<MapShape> out;
    if (!Exists(b)) return out;
    const Box& box = boards_[static_cast<size_t>(b)];
    const bool reachable = graph_.Reachable(b);
    MapShape image;
    image.kind = MapShape::Image;
    image.rect = ThumbnailRect(b);
    image.image = reachable ? box.thumbnail : box.greyed;
    out.push_back(image);

    MapShape frame;
    frame.kind = MapShape::Frame;
    const bool start = b == graph_.StartBoard();
    // One pixel larger on each side, so that the thin frame runs around the picture and not over
    // its outermost cells.
    frame.rect = ThumbnailRect(b).adjusted(-1, -1, 1, 1);
    frame.color = start ? kStartFrame : kFrame;
    frame.width = start ? 3 : 1;
    out.push_back(frame);

    MapShape title;
    title.kind = MapShape::Text;
    title.rect = QRectF(box.topLeft, QSizeF(thumb_.width(), kLabelHeight));
    QString text = BoardLabel(b);
    if (start) text = QStringLiteral("▶ ") + text;
    // The start mark is added before shortening, so it counts towards the available width.
    title.text = QFontMetricsF(font_).elidedText(text, Qt::ElideRight, thumb_.width());
    // The start colour wins over the grey of an unreachable board.
    title.color = start ? kStartFrame : reachable ? kTitle : kGreyTitle;
    out.push_back(title);
    return out;
}

QPointF clsWorldMap::ExitAnchor(const BoardLink& l) const {
    const QRectF box = BoardRect(l.From), t = ThumbnailRect(l.From);
    // Two ways between neighbours share one gap: each direction keeps to its own side of the middle.
    switch (l.Kind) {
        // A southward link leaves 6 right of the middle and the northward link back 6 left of it,
        // so the two arrows run 12 pixels apart when the boxes are aligned.
        case LinkKind::North: return {t.center().x() - 6, box.top()};
        case LinkKind::South: return {t.center().x() + 6, box.bottom()};
        case LinkKind::West: return {box.left(), t.center().y() + 6};
        case LinkKind::East: return {box.right(), t.center().y() - 6};
        case LinkKind::Passage: break;
    }
    // The middle of the passage's cell in the thumbnail. X and Y count from 0: with cells 2 wide,
    // X = 2 lies 5 pixels from the left edge.
    return t.topLeft() + QPointF((l.X + 0.5) * cellW_, (l.Y + 0.5) * cellH_);
}

// The exit's target is the next box on that side, so the arrow can run straight across the gap.
bool clsWorldMap::Adjacent(const BoardLink& l) const {
    if (l.Kind == LinkKind::Passage || !Exists(l.To) || l.To == l.From) return false;
    const QPointF a = ExitAnchor(l);
    const QRectF t = BoardRect(l.To);
    // The gap between boxes in neighbouring places, plus one pixel of tolerance for rounded or
    // slightly moved boxes.
    const double reach = 2 * kMargin + 1;
    switch (l.Kind) {
        // The anchor must lie within the target's width, so that a straight line hits it, and the
        // target's lower edge must be above the anchor by 0 to reach. Overlapping boxes give a
        // negative gap and do not count.
        case LinkKind::North: return a.x() >= t.left() && a.x() <= t.right() && a.y() - t.bottom() >= 0 && a.y() - t.bottom() <= reach;
        case LinkKind::South: return a.x() >= t.left() && a.x() <= t.right() && t.top() - a.y() >= 0 && t.top() - a.y() <= reach;
        case LinkKind::West: return a.y() >= t.top() && a.y() <= t.bottom() && a.x() - t.right() >= 0 && a.x() - t.right() <= reach;
        case LinkKind::East: return a.y() >= t.top() && a.y() <= t.bottom() && t.left() - a.x() >= 0 && t.left() - a.x() <= reach;
        case LinkKind::Passage: break;
    }
    return false;
}

QPointF clsWorldMap::LinkStart(const BoardLink& l) const { return ExitAnchor(l); }

QPointF clsWorldMap::LinkEnd(const BoardLink& l) const {
    const QPointF a = ExitAnchor(l);
    if (l.Kind != LinkKind::Passage) {
        // The stub is 6 shorter than the margin, so it ends before the edge of the board's own
        // slot.
        const QPointF stub = a + Direction(l.Kind) * (kMargin - 6);
        if (!Exists(l.To) || l.To == l.From) return stub;
        // A straight arrow keeps one coordinate of the anchor and takes the other from the facing
        // edge of the target box.
        if (Adjacent(l)) return l.Kind == LinkKind::North || l.Kind == LinkKind::South
                                    ? QPointF(a.x(), l.Kind == LinkKind::North ? BoardRect(l.To).bottom() : BoardRect(l.To).top())
                                    : QPointF(l.Kind == LinkKind::West ? BoardRect(l.To).right() : BoardRect(l.To).left(), a.y());
        return Nearest(BoardRect(l.To), stub);
    }
    // A passage to a missing board has nowhere to go, so it gets a short line up and to the right.
    if (!Exists(l.To)) return a + QPointF(16, -16);
    // Start and end coincide here, which is why LinkShapes draws such a passage as a circle
    // instead of a line.
    if (l.To == l.From) return a;
    return Nearest(BoardRect(l.To), a);
}

std::vector<MapShape> clsWorldMap::LinkShapes(const BoardLink& l) const {
    std::vector<MapShape> out;
    if (!Exists(l.From)) return out;
    const bool missing = !Exists(l.To);
    const QPointF a = ExitAnchor(l), end = LinkEnd(l);
    if (l.Kind != LinkKind::Passage) {
        const QColor c = missing ? kMissing : kExit;
        // Adjacent is false for missing boards and for links back to the same board, so this
        // branch can leave out the number.
        if (Adjacent(l)) {
            out.push_back(Line(a, end, c, 1.5));
            out.push_back(Head(a, end, c));
            return out;
        }
        const QPointF dir = Direction(l.Kind);
        const QPointF stub = a + dir * (kMargin - 6);
        out.push_back(Line(a, stub, c, 1.5));
        out.push_back(Head(a, stub, c));
        // The dashed part runs from the arrow head to the target box. An exit back to its own
        // board stops at the stub and is told by its number.
        if (!missing && l.To != l.From) out.push_back(Line(stub, end, kExit, 1, true));
        // The target's number beside the arrow head.
        const QPointF side(-dir.y(), dir.x());
        out.push_back(Label(stub + side * 12 - dir * 4, QString::number(l.To), c));
        return out;
    }
    const QColor c = missing ? kMissing : PassageColor(l.Color);
    if (l.To == l.From) {
        out.push_back(Dot(a, 4, c));
        return out;
    }
    // The order matters: the dark line, 4 wide, goes under the coloured one, 2 wide, and leaves a
    // rim of 1 pixel on either side.
    out.push_back(Line(a, end, kUnderlay, 4));
    out.push_back(Line(a, end, c, 2));
    out.push_back(Dot(a, 2.5, c));
    out.push_back(Head(a, end, c));
    if (missing) out.push_back(Label(end + QPointF(14, -4), QString::number(l.To), c));
    return out;
}

std::vector<BoardLink> clsWorldMap::AllLinks() const {
    std::vector<BoardLink> out;
    for (int b = 0; b < Boards(); ++b)
        for (const BoardLink& l : graph_.Links(b)) out.push_back(l);
    return out;
}

QString clsWorldMap::LinkDescription(const BoardLink& l) const {
    auto name = [this](int b) {
        // The title is inserted last, so a percent sign followed by a digit in it is not taken for
        // a place marker.
        return QStringLiteral("board %1 “%2”").arg(b).arg(Exists(b) ? boards_[static_cast<size_t>(b)].title : QString());
    };
    QString from = name(l.From);
    from[0] = from[0].toUpper();
    QString what = QString::fromLatin1(SideName(l.Kind));
    // Stored coordinates count from 0 and are shown counting from 1.
    if (l.Kind == LinkKind::Passage)
        what += QStringLiteral(" at (%1, %2), stat %3").arg(l.X + 1).arg(l.Y + 1).arg(l.Stat);
    const QString to = Exists(l.To) ? name(l.To) : QStringLiteral("board %1, which does not exist").arg(l.To);
    return from + QStringLiteral(": ") + what + QStringLiteral(" → ") + to;
}

QRectF clsWorldMap::Bounds() const {
    QRectF r;
    // A null rectangle united with another gives the other, so r needs no special first step. Each
    // box brings its margin with it.
    for (int b = 0; b < Boards(); ++b) r = r.united(BoardRect(b).adjusted(-kMargin, -kMargin, kMargin, kMargin));
    // Labels of links that lead off the map stick out on the outer sides.
    for (const BoardLink& l : AllLinks())
        for (const MapShape& s : LinkShapes(l))
            r = r.united((s.kind == MapShape::Polyline || s.kind == MapShape::Polygon ? s.points.boundingRect() : s.rect)
                             .adjusted(-4, -4, 4, 4));
    // Whole pixel edges keep ToImage from shifting the boards by a fraction, which would blur the
    // thumbnails.
    return r.toAlignedRect();
}

void clsWorldMap::Paint(QPainter& p) const {
    // Must be the font that BoardShapes measured with, otherwise shortened titles could be too
    // wide for their box.
    p.setFont(font_);
    for (int b = 0; b < Boards(); ++b) PaintMapShapes(p, BoardShapes(b));
    // Links come after all boards, so a line that crosses another board stays visible on top of
    // it.
    for (const BoardLink& l : AllLinks()) PaintMapShapes(p, LinkShapes(l));
}

QImage clsWorldMap::ToImage() const {
    const QRectF bounds = Bounds();
    QImage image(static_cast<int>(std::ceil(bounds.width())), static_cast<int>(std::ceil(bounds.height())),
                 QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Brings the corner of the bounds to pixel (0, 0), so boxes moved to negative positions are
    // still in the picture.
    p.translate(-bounds.topLeft());
    Paint(p);
    return image;
}

QColor clsWorldMap::PassageColor(uint8_t colorByte) {
    // A passage is placed as white on the chosen colour: the background is its colour.
    const int bg = (colorByte >> 4) & 7;
    // The background is raised to its bright entry: 0x1F has background 1 and gives entry 9. With
    // background 0 the foreground is used, so 0x0E gives entry 14. The palette must have been set
    // before, as its entries start out black.
    return QColor::fromRgb(modFont::PaletteColor(bg ? bg + 8 : colorByte & 15));
}

QByteArray clsWorldMap::ToSvg() const {
    const QRectF bounds = Bounds();
    QString svg;
    // Width and height each appear twice, because the viewBox uses the same units as the size. Its
    // origin does the job of the translation in ToImage.
    svg += QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "width=\"%1\" height=\"%2\" viewBox=\"%3 %4 %1 %2\" font-family=\"DejaVu Sans, sans-serif\" "
               "font-size=\"11\">\n")
               .arg(Num(bounds.width()), Num(bounds.height()), Num(bounds.left()), Num(bounds.top()));
    svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
               .arg(Num(bounds.left()), Num(bounds.top()), Num(bounds.width()), Num(bounds.height()),
                    kBackground.name());
    // The result brings its own quotes and may add an opacity attribute, so the templates write it
    // without quotes directly after fill= or stroke=. name() leaves out alpha: kUnderlay becomes
    // "#000000" opacity="0.67".
    auto colour = [](const QColor& c) {
        QString s = QStringLiteral("\"%1\"").arg(c.name());
        if (c.alpha() != 255) s += QStringLiteral(" opacity=\"%1\"").arg(QString::number(c.alphaF(), 'f', 2));
        return s;
    };
    auto points = [](const QPolygonF& poly) {
        QStringList out;
        for (const QPointF& p : poly) out << Num(p.x()) + QLatin1Char(',') + Num(p.y());
        return out.join(QLatin1Char(' '));
    };
    // The SVG counterpart of PaintMapShapes. A new shape kind has to be added to both, or the
    // image and the SVG will differ.
    auto write = [&](const std::vector<MapShape>& shapes) {
        for (const MapShape& s : shapes) {
            switch (s.kind) {
                case MapShape::Image: {
                    // The picture is encoded in memory and embedded as base64, so the SVG needs no
                    // other files.
                    QByteArray png;
                    QBuffer buffer(&png);
                    buffer.open(QIODevice::WriteOnly);
                    s.image.save(&buffer, "PNG");
                    svg += QStringLiteral(
                               "<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" style=\"image-rendering:pixelated\" "
                               "xlink:href=\"data:image/png;base64,%5\"/>\n")
                               .arg(Num(s.rect.left()), Num(s.rect.top()), Num(s.rect.width()), Num(s.rect.height()),
                                    QString::fromLatin1(png.toBase64()));
                    break;
                }
                case MapShape::Frame:
                    svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" stroke=%5 "
                                          "stroke-width=\"%6\"/>\n")
                               .arg(Num(s.rect.left()), Num(s.rect.top()), Num(s.rect.width()), Num(s.rect.height()),
                                    colour(s.color), Num(s.width));
                    break;
                case MapShape::Polyline:
                    svg += QStringLiteral("<polyline points=\"%1\" fill=\"none\" stroke=%2 stroke-width=\"%3\" "
                                          "stroke-linecap=\"round\"%4/>\n")
                               .arg(points(s.points), colour(s.color), Num(s.width),
                                    s.dashed ? QStringLiteral(" stroke-dasharray=\"4,3\"") : QString());
                    break;
                case MapShape::Polygon:
                    svg += QStringLiteral("<polygon points=\"%1\" fill=%2/>\n").arg(points(s.points), colour(s.color));
                    break;
                case MapShape::Circle:
                    svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"none\" stroke=%4 "
                                          "stroke-width=\"1.5\"/>\n")
                               .arg(Num(s.rect.center().x()), Num(s.rect.center().y()), Num(s.rect.width() / 2),
                                    colour(s.color));
                    break;
                case MapShape::Text:
                    // All four values go into one arg call, which replaces the markers in a single
                    // pass, so a title containing something like %1 is kept as it is. The text is
                    // centred on the middle of its rectangle, as in the painted version.
                    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" fill=%3 dominant-baseline=\"middle\">%4</text>\n")
                               .arg(Num(s.rect.left()), Num(s.rect.center().y()), colour(s.color), Escape(s.text));
                    break;
            }
        }
    };
    for (int b = 0; b < Boards(); ++b) {
        // The title element is what viewers commonly show as a tooltip. It holds the full label,
        // even where the drawn title is shortened.
        svg += QStringLiteral("<g class=\"board\" id=\"board%1\"><title>%2</title>\n").arg(b).arg(Escape(BoardLabel(b)));
        write(BoardShapes(b));
        svg += QStringLiteral("</g>\n");
    }
    // Links are written after the boards, because SVG paints in document order and this keeps the
    // layering of Paint.
    for (const BoardLink& l : AllLinks()) {
        svg += QStringLiteral("<g class=\"link\"><title>%1</title>\n").arg(Escape(LinkDescription(l)));
        write(LinkShapes(l));
        svg += QStringLiteral("</g>\n");
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}
