// The "Fill Pattern" dialog: sizes, toggling cells with the mouse, the drawn grid, and what it
// gives back when closed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "dialogs/frmFillStyle.h"
#include "platform/toolkit.h"

using boardedit::FillStyle;

namespace {

// The pixel at the centre of pattern cell (c, r) of a w x h grid.
QPoint CellCentre(int c, int r, int w, int h) {
    const int px = frmFillStyle::GridPixels;
    return {(2 * c + 1) * px / (2 * w), (2 * r + 1) * px / (2 * h)};
}

QRgb PixelOf(const frmFillStyle& d, int c, int r) {
    return d.Picture1->Image.pixel(CellCentre(c, r, d.Style().PatternWidth, d.Style().PatternHeight));
}

void ClickCell(frmFillStyle& d, int c, int r) {
    QTest::mouseClick(d.Picture1, Qt::LeftButton, {}, CellCentre(c, r, d.Style().PatternWidth, d.Style().PatternHeight));
}

const QRgb kRed = qRgb(255, 0, 0), kWhite = qRgb(255, 255, 255), kBlack = qRgb(0, 0, 0);

}  // namespace

TEST(FillPatternDialog, OpensAsAFourByFourEmptyGrid) {
    frmFillStyle d(FillStyle{});
    d.show();
    EXPECT_EQ(d.windowTitle(), "Fill Pattern");
    EXPECT_TRUE(d.windowFlags() & Qt::Tool);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(d.Label1[0]->text(), "Width: 4");
    EXPECT_EQ(d.Label1[1]->text(), "Height: 4");
    EXPECT_EQ(d.Command1->text(), "OK");
    EXPECT_EQ(d.Command2->text(), "Cancel");
    EXPECT_EQ(d.Style(), FillStyle::Fresh());
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_EQ(PixelOf(d, c, r), kWhite);
    // Black lines between the columns and the rows, none on the outer edge.
    EXPECT_EQ(d.Picture1->Image.pixel(40, 5), kBlack);
    EXPECT_EQ(d.Picture1->Image.pixel(5, 120), kBlack);
    EXPECT_EQ(d.Picture1->Image.pixel(0, 5), kWhite);
}

TEST(FillPatternDialog, ClicksToggleCellsAndSizesKeepHiddenCells) {
    frmFillStyle d(FillStyle::Fresh());
    d.show();
    ClickCell(d, 1, 2);
    ClickCell(d, 3, 3);
    EXPECT_TRUE(d.Style().CellOn(1, 2));
    EXPECT_TRUE(d.Style().CellOn(3, 3));
    EXPECT_EQ(PixelOf(d, 1, 2), kRed);
    EXPECT_EQ(PixelOf(d, 2, 1), kWhite);
    ClickCell(d, 1, 2);
    EXPECT_FALSE(d.Style().CellOn(1, 2));
    EXPECT_EQ(PixelOf(d, 1, 2), kWhite);

    // Width 2 x height 5: the cells are wider, the click lands by the new units.
    d.HScroll1[0]->setValue(2);
    d.HScroll1[1]->setValue(5);
    EXPECT_EQ(d.Label1[0]->text(), "Width: 2");
    EXPECT_EQ(d.Label1[1]->text(), "Height: 5");
    EXPECT_EQ(d.Style().PatternWidth, 2);
    EXPECT_EQ(d.Style().PatternHeight, 5);
    ClickCell(d, 1, 4);
    EXPECT_TRUE(d.Style().CellOn(1, 4));
    EXPECT_EQ(PixelOf(d, 1, 4), kRed);
    // (3, 3) is outside the size now: not drawn, still on, back when the size grows.
    EXPECT_TRUE(d.Style().CellOn(3, 3));
    d.HScroll1[0]->setValue(8);
    EXPECT_EQ(PixelOf(d, 3, 3), kRed);
    EXPECT_EQ(d.Label1[0]->text(), "Width: 8");
}

TEST(FillPatternDialog, ShowsThePatternItIsGivenAndGivesBackTheEdits) {
    FillStyle s = FillStyle::Fresh();
    s.PatternWidth = 3;
    s.PatternHeight = 2;
    s.SetCell(2, 1, true);
    struct Case {
        const char* what;
        bool ok;
    } cases[] = {{"OK", true}, {"Cancel", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmFillStyle d(s);
        QTimer::singleShot(0, &d, [&] {
            EXPECT_EQ(d.Label1[0]->text(), "Width: 3");
            EXPECT_EQ(PixelOf(d, 2, 1), kRed);
            ClickCell(d, 0, 0);
            QTest::mouseClick(c.ok ? d.Command1 : d.Command2, Qt::LeftButton);
        });
        const int result = d.exec();
        EXPECT_EQ(result, c.ok ? QDialog::Accepted : QDialog::Rejected);
        FillStyle want = s;
        want.SetCell(0, 0, true);
        EXPECT_EQ(d.Style(), want) << "edits count at once, whichever button closes it";
    }
}
