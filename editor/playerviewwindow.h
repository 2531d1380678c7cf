// PlayerViewWindow: "Player View", a small window beside the editor with the 24 x 20 cells of
// the current Super ZZT board that the player sees as the board starts (the rule of
// boardedit/playerview.h), drawn as the game draws them: every cell twice as wide, as on the
// game's 40-column screen. It follows the document, the current board and the board view's
// animation and blinking. Its option in the editor state shows and hides it; closing it turns
// the option off.
#pragma once
#include "editor/layer.h"
#include <QImage>
#include <QWidget>

class QLabel;
class frmEdit;
namespace commands {
struct CommandContext;
}
namespace toolkit {
class clsPictureBox;
}

class PlayerViewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PlayerViewWindow(frmEdit& window);

    // The picture as shown: 48 x 20 glyph-sized half cells, black when there is no view.
    const QImage& Picture() const;
    // The line under it: where the view lies, or why there is none.
    QString StatusText() const;
    // Draws the view again; puts it on the screen when it changed.
    void Redraw();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    frmEdit& w_;
    toolkit::clsPictureBox* picture_ = nullptr;
    QLabel* status_ = nullptr;
};

// The rows of the command table: Options > Player View shows or hides the window; only a
// Super ZZT world has a player's view.
void TogglePlayerView(commands::CommandContext& c);
bool PlayerViewAvailable(commands::CommandContext& c);
