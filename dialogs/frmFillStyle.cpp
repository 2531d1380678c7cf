// The "Fill Pattern" dialog.
#include "dialogs/frmFillStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/toolkit.h"

using boardedit::FillStyle;

// Edits its own copy of a fill pattern, style_, as a grid of cells that a click switches on or
// off. Two scroll bars set the width and height, and a change to either or a click ends in
// DrawGrid, which repaints the whole picture. DrawGrid also sets the picture's scale to the
// pattern's size, so the mouse handler can take its coordinates as columns and rows. The caller's
// pattern is a const reference and is not altered here.
frmFillStyle::frmFillStyle(const FillStyle& style, QWidget* parent) : QDialog(parent), style_(style) {
    setWindowTitle(QStringLiteral("Fill Pattern"));
    // A small tool window: no minimise or maximise button, no taskbar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Picture1 = new toolkit::clsPictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->ResizeImage(GridPixels, GridPixels);
    Picture1->setFocusPolicy(Qt::NoFocus);
    connect(Picture1, &toolkit::clsPictureBox::MouseDown, this, &frmFillStyle::Picture1_MouseDown);

    auto* form = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        HScroll1[i] = new QScrollBar(Qt::Horizontal, this);
        HScroll1[i]->setObjectName(QStringLiteral("HScroll1_%1").arg(i));
        HScroll1[i]->setRange(1, FillStyle::kMaxSize);
        // A click beside the slider then moves the size by one cell, like the arrows.
        HScroll1[i]->setPageStep(1);
        HScroll1[i]->setMinimumWidth(GridPixels - 40);
        form->addWidget(Label1[i], i, 0);
        form->addWidget(HScroll1[i], i, 1);
    }

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1, 0, Qt::AlignHCenter);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // An unsized pattern opens at 4 x 4; once opened the pattern counts as defined.
    const int w = style_.PatternWidth > 0 ? std::min(style_.PatternWidth, FillStyle::kMaxSize) : 4;
    const int h = style_.PatternHeight > 0 ? std::min(style_.PatternHeight, FillStyle::kMaxSize) : 4;
    style_.PatternDefined = true;
    for (int i = 0; i < 2; ++i) {
        connect(HScroll1[i], &QScrollBar::valueChanged, this, [this, i] { HScroll1_Change(i); });
        // The bar already stands at 1 after setRange, so setting 1 emits no signal; a pattern one
        // cell wide depends on the direct call below.
        HScroll1[i]->setValue(i == 0 ? w : h);
        HScroll1_Change(i);  // also when the value was already there
    }
}

void frmFillStyle::HScroll1_Change(int Index) {
    const int v = HScroll1[Index]->value();
    Label1[Index]->setText((Index == 0 ? QStringLiteral("Width: ") : QStringLiteral("Height: ")) + QString::number(v));
    // Only the size is stored; no cell is written when the grid shrinks or grows.
    if (Index == 0) style_.PatternWidth = v;
    else style_.PatternHeight = v;
    DrawGrid();
}

void frmFillStyle::Picture1_MouseDown(int, int, double X, double Y) {
    // The test comes before the cast because -0.5 would be cut to 0 and hit the first cell.
    if (X < 0 || Y < 0 || X >= style_.PatternWidth || Y >= style_.PatternHeight) return;
    const int c = static_cast<int>(X), r = static_cast<int>(Y);
    style_.SetCell(c, r, !style_.CellOn(c, r));
    DrawGrid();
}

void frmFillStyle::DrawGrid() {
    // The first call from the constructor sets the width while an unsized pattern's height is
    // still 0, so the floor of 1 prevents a division by zero in edge.
    const int w = std::max(style_.PatternWidth, 1), h = std::max(style_.PatternHeight, 1);
    Picture1->ScaleWidth = w;
    Picture1->ScaleHeight = h;
    QImage& img = Picture1->Image;
    img.fill(Qt::white);
    QPainter p(&img);
    // Multiplying before dividing spreads the spare pixels: 3 cells over 100 pixels have edges at
    // 0, 33, 66 and 100, so the last one meets the border exactly.
    auto edge = [](int k, int n, int pixels) { return k * pixels / n; };
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < h; ++r)
            if (style_.CellOn(c, r))
                p.fillRect(QRect(QPoint(edge(c, w, img.width()), edge(r, h, img.height())),
                                 QPoint(edge(c + 1, w, img.width()) - 1, edge(r + 1, h, img.height()) - 1)),
                           QColor(255, 0, 0));
    p.setPen(Qt::black);
    // Lines go on after the fills, which would cover them, and only between cells, so both loops
    // start at 1.
    for (int c = 1; c < w; ++c) p.drawLine(edge(c, w, img.width()), 0, edge(c, w, img.width()), img.height() - 1);
    for (int r = 1; r < h; ++r) p.drawLine(0, edge(r, h, img.height()), img.width() - 1, edge(r, h, img.height()));
    // The painter lets go of the image before the picture box is asked to show it.
    p.end();
    Picture1->update();
}
