// The World Map window through the real editor: Ctrl+M opens it beside the editor, it follows
// undoable changes and their undo, a click makes a board current, hovering a link names its
// ends, dragged boards keep their places per world file until the links change, and zoom.
#include <QApplication>
#include <QGraphicsItem>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QWheelEvent>

#include "editor/worldmapwindow.h"
#include "test_frmEdit_fixture.h"

using namespace kovtest;

namespace {

class WorldMapEditorTest : public EditorTest {
protected:
    // A shortcut of the editor, typed while the editor is the active window.
    void EditorKey(Qt::Key key) {
        f->activateWindow();
        QApplication::setActiveWindow(f);
        QTest::keyClick(f, key, Qt::ControlModifier);
    }
    WorldMapWindow* OpenMap() {
        EditorKey(Qt::Key_M);
        RunCycles(2);
        return qobject_cast<WorldMapWindow*>(f->ToolWindow(QStringLiteral("worldmap"), {}));
    }
    // Boards 0..count-1 in a new world, board 1 the start board.
    void MakeBoards(int count) {
        Document().NewWorld(false);
        while (Document().World().BoardCount() < count - 1) Document().AddBoard();
        Document().EditWorld().SetStartBoard(1);
        Document().UndoStack().clear();
        Document().SelectBoard(0);
        RunCycles(2);
    }
    static void SetEast(int board, int to) {
        EditBoard(board, [to](clsZZTBoard& b) { b.InfoRef().BoardE = static_cast<uint8_t>(to); });
    }
    // A mouse event with the left button held from the press to the release.
    static void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static QPoint At(WorldMapWindow* map, QPointF scene) { return map->View()->mapFromScene(scene); }
    static QRgb FramePixel(WorldMapWindow* map, QPointF scene) {
        return map->View()->viewport()->grab().toImage().pixel(At(map, scene));
    }
};

TEST_F(WorldMapEditorTest, CtrlMOpensTheMapBesideTheEditorWithoutBlockingIt) {
    MakeBoards(3);
    WorldMapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(map->isModal());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(map->isWindow());
    EXPECT_GE(map->x(), f->frameGeometry().right());
    EXPECT_EQ(map->Map().Boards(), 3);
    ASSERT_NE(f->Commands().Action(QStringLiteral("world.map")), nullptr);
    EXPECT_EQ(f->Commands().Action(QStringLiteral("world.map"))->text(), QStringLiteral("[&M] World Map"));
    // Once made, the same window comes back, with what changed while it was closed.
    map->close();
    SetEast(1, 2);
    RunCycles(2);
    EXPECT_EQ(OpenMap(), map);
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(map->LinkItems().size(), 1u);
}

TEST_F(WorldMapEditorTest, FollowsAnUndoableChangeAndItsUndo) {
    MakeBoards(3);
    WorldMapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->LinkItems().empty());

    // A new exit appears at once as a link.
    SetEast(1, 2);
    RunCycles(2);
    ASSERT_EQ(map->LinkItems().size(), 1u);
    EXPECT_EQ(map->Map().LinkDescription(map->Map().AllLinks()[0]),
              QStringLiteral("Board 1 “Untitled”: east exit → board 2 “Untitled”"));
    EXPECT_TRUE(map->Map().Graph().Reachable(2));
    EditorKey(Qt::Key_Z);
    RunCycles(2);
    EXPECT_TRUE(map->LinkItems().empty());
    EXPECT_FALSE(map->Map().Graph().Reachable(2));
    EditorKey(Qt::Key_Y);
    RunCycles(2);
    EXPECT_EQ(map->LinkItems().size(), 1u);

    // Painting board 2 red shows in its thumbnail, in the window's frame; undo takes it back.
    const QPointF middle = map->Map().ThumbnailRect(2).topLeft() + QPointF(20, 20);  // off the player
    const QRgb before = FramePixel(map, middle);
    EditBoard(2, [](clsZZTBoard& b) {
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 25; ++y) {
                b.SetBoardID(x, y, 21);  // solid
                b.SetBoardCol(x, y, 0x0C);
            }
    });
    RunCycles(2);
    const QRgb painted = FramePixel(map, middle);
    EXPECT_GT(qRed(painted), 200);
    EXPECT_LT(qGreen(painted), 120);
    EditorKey(Qt::Key_Z);
    RunCycles(2);
    EXPECT_EQ(FramePixel(map, middle), before);

    // A deleted board disappears; undo brings it back.
    ASSERT_GE(Document().DeleteBoard(2), 0);
    RunCycles(2);
    EXPECT_EQ(map->Map().Boards(), 2);
    EXPECT_EQ(map->BoardItem(2), nullptr);
    EXPECT_TRUE(map->LinkItems().empty());  // the exit to it went with it
    EditorKey(Qt::Key_Z);
    RunCycles(2);
    EXPECT_EQ(map->Map().Boards(), 3);
    EXPECT_EQ(map->LinkItems().size(), 1u);
}

TEST_F(WorldMapEditorTest, ClickMakesABoardCurrentAndHoverNamesALinksEnds) {
    MakeBoards(3);
    SetEast(1, 2);
    WorldMapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const QPoint onBoard2 = At(map, map->BoardItem(2)->sceneBoundingRect().center());
    QTest::mouseClick(map->View()->viewport(), Qt::LeftButton, {}, onBoard2);
    RunCycles(1);
    EXPECT_EQ(Document().CurrentBoard(), 2);
    EXPECT_EQ(map->BoardItem(2)->pos(), map->Map().BoardRect(2).topLeft());  // a click moves nothing
    EXPECT_EQ(FramePixel(map, map->Map().BoardRect(2).topLeft() - QPointF(3, 3)), qRgb(0x40, 0xE0, 0xFF));

    const BoardLink link = map->Map().AllLinks()[0];
    const QPointF middle = (map->Map().LinkStart(link) + map->Map().LinkEnd(link)) / 2;
    QTest::mouseMove(map->View()->viewport(), At(map, middle));
    RunCycles(1);
    EXPECT_EQ(map->StatusText(), QStringLiteral("Board 1 “Untitled”: east exit → board 2 “Untitled”"));
    QTest::mouseMove(map->View()->viewport(), At(map, map->Map().ThumbnailRect(0).center()));
    RunCycles(1);
    EXPECT_NE(map->StatusText(), QStringLiteral("Board 1 “Untitled”: east exit → board 2 “Untitled”"));
}

TEST_F(WorldMapEditorTest, DraggedBoardsKeepTheirPlaceForTheWorldFileUntilItsLinksChange) {
    MakeBoards(3);
    SetEast(1, 2);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string error;
    ASSERT_TRUE(Document().SaveWorld(dir.filePath("map.zzt").toStdString(), error)) << error;
    WorldMapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->View()->resetTransform();
    const QPointF laidOut = map->BoardItem(0)->pos();

    QWidget* viewport = map->View()->viewport();
    const QPoint from = At(map, map->Map().ThumbnailRect(0).center());
    Mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    Mouse(viewport, QEvent::MouseMove, from + QPoint(40, 30), Qt::NoButton);
    Mouse(viewport, QEvent::MouseMove, from + QPoint(80, 60), Qt::NoButton);
    Mouse(viewport, QEvent::MouseButtonRelease, from + QPoint(80, 60), Qt::LeftButton);
    RunCycles(1);
    const QPointF dragged = map->BoardItem(0)->pos();
    EXPECT_EQ(dragged, laidOut + QPointF(80, 60));
    EXPECT_EQ(map->Map().BoardRect(0).topLeft(), dragged);
    EXPECT_EQ(Document().CurrentBoard(), 1);  // a drag is no click

    // A new window for the same file puts the board where it was dragged.
    delete map;
    map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->BoardItem(0)->pos(), dragged);

    // A change of links lays the map out anew.
    SetEast(2, 1);
    RunCycles(2);
    EXPECT_EQ(map->BoardItem(0)->pos(), map->Map().PlaceToPixels(LayOutMap(map->Map().Graph())[0]));
    EXPECT_NE(map->BoardItem(0)->pos(), dragged);
}

TEST_F(WorldMapEditorTest, WheelZoomsAndCtrl0FitsTheWholeMap) {
    MakeBoards(12);
    WorldMapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    QApplication::setActiveWindow(map);
    map->View()->resetTransform();
    QWidget* viewport = map->View()->viewport();
    const QPointF centre(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_GT(map->View()->transform().m11(), 1.4);
    QTest::keyClick(map, Qt::Key_0, Qt::ControlModifier);
    const QRectF shown = map->View()->mapToScene(viewport->rect()).boundingRect();
    const QRectF all = map->View()->scene()->sceneRect();
    EXPECT_LT(map->View()->transform().m11(), 1.0);
    EXPECT_TRUE(shown.adjusted(-2, -2, 2, 2).contains(all)) << shown.width() << " " << all.width();
}

}  // namespace
