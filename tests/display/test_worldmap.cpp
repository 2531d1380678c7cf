// The world map picture: thumbnails are the board view shrunk, the marks for the start board,
// unreachable boards and missing links, and kovtool map's SVG and PNG files.
#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdlib>
#include <string>

#include "display/boardthumbnail.h"
#include "display/boardview.h"
#include "display/worldmap.h"
#include "display_fixture.h"
#include "editor/boardedit/worldchecks.h"
#include "support/paths.h"
#include "world/maplayout.h"
#include "world/zztworld.h"

using kovtest::KovtoolPath;
using kovtest::LoadWorldFile;
using kovtest::RunKovtool;
using kovtest::ToolRun;

namespace {

class WorldMapTest : public kovtest::DisplayTest {};

// The largest difference of one colour channel between a thumbnail pixel and the average of the
// block of view pixels it stands for.
int WorstBlockDifference(const QImage& view, const QImage& thumb, int cellsX, int cellsY, int offsetX, int offsetY,
                         int cellW, int cellH) {
    const int bw = 8 / cellW, bh = 16 / cellH;
    int worst = 0;
    for (int y = 0; y < cellsY * cellH; ++y)
        for (int x = 0; x < cellsX * cellW; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < bh; ++dy)
                for (int dx = 0; dx < bw; ++dx) {
                    const QRgb p = view.pixel(x * bw + dx, y * bh + dy);
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                }
            const QRgb t = thumb.pixel(offsetX * cellW + x, offsetY * cellH + y);
            const int n = bw * bh;
            worst = std::max({worst, std::abs(sum[0] / n - qRed(t)), std::abs(sum[1] / n - qGreen(t)),
                              std::abs(sum[2] / n - qBlue(t))});
        }
    return worst;
}

TEST_F(WorldMapTest, ThumbnailIsTheBoardViewShrunk) {
    KOV_REQUIRE_WORLDS();
    const clsZZTWorld world = LoadWorldFile(kovtest::WorldsDir() / "TOWN.ZZT");
    const clsBoardThumbnail thumbs(2, 4);
    for (int b = 0; b <= world.BoardCount(); ++b) {
        SCOPED_TRACE("board " + std::to_string(b));
        clsBoardView view(world);
        view.Board = b;
        const QImage thumb = thumbs.Draw(world, b);
        ASSERT_EQ(thumb.size(), QSize(120, 100));
        EXPECT_LE(WorstBlockDifference(view.RenderView(), thumb, 60, 25, 0, 0, 2, 4), 2);
    }
}

TEST_F(WorldMapTest, SuperZZTThumbnailHoldsTheWholeBoard) {
    clsZZTWorld world(true);
    for (int x = 0; x < 96; ++x)
        for (int y = 0; y < 80; ++y) {
            world.SetBoardID(0, x, y, (x + y) % 3 ? 22 : 21);
            world.SetBoardCol(0, x, y, 0x01 + (x * 7 + y) % 0x7E);
        }
    const clsBoardThumbnail thumbs(1, 2);
    const QImage thumb = thumbs.Draw(world, 0);
    ASSERT_EQ(thumb.size(), QSize(96, 160));
    // The view's corner windows against the same corners of the thumbnail.
    for (auto [sx, sy] : {std::pair{0, 0}, std::pair{36, 55}}) {
        clsBoardView view(world);
        view.BoardWidth = 96;
        view.BoardHeight = 80;
        view.HScroll = sx;
        view.VScroll = sy;
        EXPECT_LE(WorstBlockDifference(view.RenderView(), thumb, 60, 25, sx, sy, 1, 2), 2) << sx << "," << sy;
    }
}

QRgb At(const QImage& image, const QRectF& bounds, QPointF p) {
    return image.pixel(static_cast<int>(p.x() - bounds.left()), static_cast<int>(p.y() - bounds.top()));
}

bool Grey(QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); }

TEST_F(WorldMapTest, MarksStartUnreachableAndMissing) {
    KOV_REQUIRE_WORLDS();
    const clsZZTWorld world = LoadWorldFile(kovtest::WorldsDir() / "TOUR.ZZT");
    const clsLinkGraph graph(world);
    const clsWorldMap map(world, LayOutMap(graph));
    const QImage image = map.ToImage();
    const QRectF bounds = map.Bounds();
    ASSERT_EQ(image.size(), bounds.size().toSize());

    // The start board (1) is framed in yellow; others are not.
    const QRectF start = map.ThumbnailRect(1).adjusted(-1, -1, 1, 1);
    EXPECT_EQ(At(image, bounds, {start.center().x(), start.top()}), qRgb(0xFF, 0xD8, 0x00));
    const QRectF other = map.ThumbnailRect(6).adjusted(-1, -1, 1, 1);
    EXPECT_NE(At(image, bounds, {other.center().x(), other.top()}), qRgb(0xFF, 0xD8, 0x00));

    // The title screen, which nothing reaches, is grey all over; a reached board has colour.
    auto greyInside = [&](int b) {
        const QRectF r = map.ThumbnailRect(b).adjusted(3, 3, -3, -3);
        int coloured = 0;
        for (int y = static_cast<int>(r.top()); y < r.bottom(); y += 3)
            for (int x = static_cast<int>(r.left()); x < r.right(); x += 3) coloured += !Grey(At(image, bounds, QPointF(x, y)));
        return coloured;
    };
    EXPECT_EQ(greyInside(0), 0);
    EXPECT_GT(greyInside(2), 100);

    // Board 3's west exit to board 29 and board 9's south exit to 32 are red arrows.
    for (const BoardLink& l : graph.MissingTargets()) {
        if (l.Kind == LinkKind::Passage) continue;
        SCOPED_TRACE(map.LinkDescription(l).toStdString());
        const QPointF mid = (map.LinkStart(l) + map.LinkEnd(l)) / 2;
        const QRgb p = At(image, bounds, mid);
        EXPECT_GT(qRed(p), 150);  // red, drawn smooth over the dark background
        EXPECT_LT(qGreen(p), 90);
    }
    // Board 2's east exit and board 7's west exit join neighbours: each arrow runs to the other box.
    EXPECT_EQ(map.LinkEnd(graph.Links(2)[0]).x(), map.BoardRect(7).left());
    EXPECT_EQ(map.LinkEnd(graph.Links(7)[0]).x(), map.BoardRect(2).right());
    // A passage line starts at its cell and ends on the box of the board it leads to.
    const BoardLink passage = graph.Links(1)[0];
    ASSERT_EQ(passage.Kind, LinkKind::Passage);
    const QRectF from = map.ThumbnailRect(1);
    EXPECT_TRUE(QRectF(from.left() + passage.X * 2, from.top() + passage.Y * 4, 2, 4).contains(map.LinkStart(passage)));
    EXPECT_TRUE(map.BoardRect(2).adjusted(-0.01, -0.01, 0.01, 0.01).contains(map.LinkEnd(passage)));
    EXPECT_EQ(map.LinkDescription(passage), QStringLiteral("Board 1 “Tour Office”: passage at (31, 13), stat 1 → board 2 "
                                                           "“Tour Room I”"));
}

TEST_F(WorldMapTest, KovtoolMapWritesTheSamePictureAsSvgAndPng) {
    KOV_REQUIRE_WORLDS();
    if (!QFileInfo::exists(KovtoolPath())) GTEST_SKIP() << "kovtool is not built at " << KovtoolPath().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString world = QString::fromStdString((kovtest::WorldsDir() / "TOUR.ZZT").string());
    const clsZZTWorld w = LoadWorldFile(kovtest::WorldsDir() / "TOUR.ZZT");
    const clsWorldMap map(w, LayOutMap(clsLinkGraph(w)));

    ToolRun run = RunKovtool({"map", world, dir.filePath("tour.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage png(dir.filePath("tour.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), map.ToImage());

    run = RunKovtool({"map", world, dir.filePath("tour.SVG")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile f(dir.filePath("tour.SVG"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    int images = 0, links = 0, reds = 0;
    QStringList titles;
    bool root = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (root) {
            EXPECT_EQ(xml.name(), QStringLiteral("svg"));
            EXPECT_EQ(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
            EXPECT_EQ(xml.attributes().value("width").toDouble(), map.Bounds().width());
            EXPECT_EQ(xml.attributes().value("height").toDouble(), map.Bounds().height());
            root = false;
        }
        if (xml.name() == QStringLiteral("image")) {
            const QString href = xml.attributes().value("http://www.w3.org/1999/xlink", "href").toString();
            ASSERT_TRUE(href.startsWith("data:image/png;base64,"));
            const QImage thumb = QImage::fromData(QByteArray::fromBase64(href.mid(22).toLatin1()), "PNG");
            EXPECT_EQ(thumb.size(), QSize(120, 100));
            EXPECT_EQ(xml.attributes().value("width").toDouble(), 120);
            ++images;
        } else if (xml.name() == QStringLiteral("g") && xml.attributes().value("class") == QStringLiteral("link")) {
            ++links;
        } else if (xml.name() == QStringLiteral("title")) {
            titles << xml.readElementText();
        } else if (xml.attributes().value("stroke") == QStringLiteral("#ff3030")) {
            ++reds;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(images, 12);
    EXPECT_EQ(links, static_cast<int>(map.AllLinks().size()));
    EXPECT_EQ(reds, 5);  // the lines of three exits, and the passage's line and ring, to boards that do not exist
    EXPECT_TRUE(titles.contains(QStringLiteral("Board 4 “Bad part of town”: passage at (53, 7), stat 83 → board 21, "
                                               "which does not exist")))
        << titles.join('\n').toStdString();

    // Other kinds of output and unreadable worlds are refused.
    run = RunKovtool({"map", world, dir.filePath("tour.txt")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("written as a .svg or .png file")) << run.err.toStdString();
    run = RunKovtool({"map", dir.filePath("none.zzt"), dir.filePath("none.svg")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none.svg")));
    EXPECT_EQ(RunKovtool({"map", world}).exitCode, 1);
}

}  // namespace
