// OverviewView: the whole current board at once, scaled to fit the room of the board view (the
// main window's client area above the Tools frame), laid over the view while the editor is in
// OVERVIEW mode. Boards that fit are shown at the largest whole factor, larger ones shrunk
// smoothly, with the part the board view shows outlined. It follows the document while shown; a
// left click reports the board cell clicked, keys go back to the editor's key map.
#pragma once
#include "editor/layer.h"
#include <QImage>
#include <QWidget>

class WorldDocument;

class OverviewView : public QWidget {
    Q_OBJECT
public:
    // Covers `area` but for its bottom `keepBottom` pixels, and follows its size.
    OverviewView(WorldDocument& doc, QWidget* area, int keepBottom);

    // The board's picture as shown, and where it lies in the widget.
    const QImage& Picture() const { return picture_; }
    QRect BoardRect() const;
    // Draws the current board again (the document changed).
    void Redraw();
    // The board cells the board view shows, outlined over the picture; null: no outline.
    void SetShownCells(const QRect& cells);
    // That outline in the widget's pixels (both edges included); null when there is none.
    QRect ShownOutline() const;

signals:
    void cellClicked(int boardX, int boardY);
    void keyDown(int KeyCode, int Shift);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void FollowArea();
    WorldDocument& doc_;
    int keepBottom_;
    QImage picture_;
    QRect shown_;
};
