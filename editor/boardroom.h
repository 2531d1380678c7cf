// BoardRoom: a dock beside the board widens the main window by its width instead of taking the
// board view's room, and gives the width back when it closes or floats. The window's chrome
// width grows with it, so the sizing of the view keeps counting the dock. A maximised window, a
// full-screen one and one whose view fits the window keep their size.
#pragma once
#include "editor/layer.h"
#include <QObject>

class EditorState;
class QDockWidget;
class QMainWindow;

class BoardRoom : public QObject {
    Q_OBJECT
public:
    BoardRoom(QMainWindow& window, const EditorState& state, int& chromeWidth);
    // The window keeps the board's room for this dock from now on.
    void Keep(QDockWidget* dock);

private:
    void Adjust(QDockWidget* dock);

    QMainWindow& window_;
    const EditorState& state_;
    int& chromeWidth_;
};
