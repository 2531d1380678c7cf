// frmFillStyle: the "Fill Pattern" dialog, an editor of the pattern used by the pattern fills.
// It takes a pattern and gives back the edited one; every click and size change counts at once.
#pragma once
#include <QDialog>

#include "editor/boardedit/fillregion.h"

class QLabel;
class QPushButton;
class QScrollBar;
namespace toolkit {
class clsPictureBox;
}

class frmFillStyle : public QDialog {
    Q_OBJECT
public:
    explicit frmFillStyle(const boardedit::FillStyle& style, QWidget* parent = nullptr);

    // The pattern as edited so far; defined once the dialog has been opened.
    const boardedit::FillStyle& Style() const { return style_; }

    // ---- controls ----
    toolkit::clsPictureBox* Picture1 = nullptr;  // the grid, one unit per pattern cell
    QScrollBar* HScroll1[2] = {nullptr, nullptr};  // width, height: 1..8
    QLabel* Label1[2] = {nullptr, nullptr};        // "Width: 4", "Height: 4"
    QPushButton* Command1 = nullptr;               // "OK"
    QPushButton* Command2 = nullptr;               // "Cancel"

    static constexpr int GridPixels = 160;

private:
    void HScroll1_Change(int Index);
    void Picture1_MouseDown(int Button, int Shift, double X, double Y);
    void DrawGrid();
    boardedit::FillStyle style_;
};
