// Docks beside the board through the real window: opening one widens the window so the board view
// keeps its size, and closing or floating it gives the width back.
#include <QApplication>
#include <QDockWidget>
#include <QTest>

#include "editor/commands.h"
#include "editor/worldcheckwindow.h"
#include "test_frmEdit_fixture.h"

namespace {

class DockTest : public kovtest::EditorTest {
protected:
    void Run(const char* id) {
        const commands::Command* row = commands::Find(id);
        ASSERT_NE(row, nullptr) << id;
        f->Commands().Run(*row);
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    }
    // What of the board view shows.
    QSize View() const { return f->picMain->visibleRegion().boundingRect().size(); }
};

TEST_F(DockTest, WorldCheckBesideTheBoardKeepsTheBoardViewWhole) {
    Settle();
    const QSize view = View();
    const int width = f->width();
    QTest::keyClick(f->picMain, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    auto* dock = f->findChild<WorldCheckWindow*>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isVisible());
    ASSERT_FALSE(dock->isFloating());
    EXPECT_EQ(View(), view);
    EXPECT_GT(f->width(), width + 100);

    dock->setFloating(true);
    Settle();
    EXPECT_EQ(f->width(), width);
    EXPECT_EQ(View(), view);
    dock->setFloating(false);
    Settle();
    EXPECT_EQ(View(), view);
    dock->close();
    Settle();
    EXPECT_EQ(f->width(), width);
    EXPECT_EQ(View(), view);
}

TEST_F(DockTest, TheStatsListDockedKeepsTheBoardViewWhole) {
    Settle();
    const QSize view = View();
    const int width = f->width();
    Run("stats.list");
    auto* dock = qobject_cast<QDockWidget*>(f->ToolWindow(QStringLiteral("stats"), {}));
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(f->width(), width);  // it starts as a window of its own
    dock->setFloating(false);
    Settle();
    EXPECT_EQ(View(), view);
    EXPECT_GT(f->width(), width);
    Run("stats.list");  // closed
    EXPECT_EQ(f->width(), width);
    EXPECT_EQ(View(), view);
}

}  // namespace
