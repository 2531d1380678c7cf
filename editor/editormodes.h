// The editor modes as small classes. The command table's rows handle a mode's keys; a mode
// adds the step it takes after every key, typing, the mouse of the board view, what happens
// as it is entered and left, and whether the cursor and selection outlines are drawn. The
// window keeps one of each, chosen by the mode number EditorState stores.
#pragma once
#include "editor/layer.h"
#include <QPointer>

#include "editor/overviewview.h"

class frmEdit;

class ModeHandler {
public:
    explicit ModeHandler(frmEdit& w) : w_(w) {}
    virtual ~ModeHandler() = default;
    ModeHandler(const ModeHandler&) = delete;
    ModeHandler& operator=(const ModeHandler&) = delete;

    virtual void Enter() {}
    virtual void Leave() {}
    // After every key of the mode (the key's row runs before or after it); drawingStep is false
    // for the commands that end a Tab drawing step.
    virtual void AfterKey(int KeyCode, bool drawingStep);
    virtual void KeyPress(int KeyAscii);
    // Button 1 left, 2 right, 4 middle; (x, y) in view units.
    virtual void MouseDown(int Button, int Shift, double x, double y);
    // Whether a mouse move puts the cursor where the mouse is.
    virtual bool FollowsMouse() const { return true; }
    // After the window has put the cursor on the moved-to cell; fromKeyUp: the move that a
    // released Shift or Ctrl stands for.
    virtual void MouseMove(int Button, int Shift, bool fromKeyUp);
    virtual void MouseUp(int Button);
    // Whether the cursor and selection outlines are drawn.
    virtual bool ShowsOutlines() const { return true; }
    // After the whole board view was drawn again (another board, size, font or palette): what
    // the mode lays over the board is drawn again.
    virtual void BoardRedrawn() {}

protected:
    frmEdit& w_;
};

// EDIT: painting, straight lines with Shift, area selection with Ctrl.
class EditMode : public ModeHandler {
public:
    using ModeHandler::ModeHandler;
    void AfterKey(int KeyCode, bool drawingStep) override;
    void MouseDown(int Button, int Shift, double x, double y) override;
    void MouseMove(int Button, int Shift, bool fromKeyUp) override;
};

// TEXT ENTRY: typing writes text tiles; the cursor runs like text and ignores the mouse's moves.
class TextEntryMode : public ModeHandler {
public:
    using ModeHandler::ModeHandler;
    void Leave() override;
    void AfterKey(int KeyCode, bool drawingStep) override;
    void KeyPress(int KeyAscii) override;
    void MouseDown(int Button, int Shift, double x, double y) override;
    bool FollowsMouse() const override { return false; }
    void MouseUp(int Button) override;
};

// PASTE: the copied area follows the mouse; a left click pastes it.
class PasteMode : public ModeHandler {
public:
    using ModeHandler::ModeHandler;
    void Enter() override;
    void Leave() override;
    void AfterKey(int KeyCode, bool drawingStep) override;
    void MouseDown(int Button, int Shift, double x, double y) override;
    void MouseMove(int Button, int Shift, bool fromKeyUp) override;
    bool ShowsOutlines() const override { return false; }
    void BoardRedrawn() override;
};

// OVERVIEW: the whole board in the view's place; Esc or F4 leave it, and so does a left click,
// with the view scrolled to the clicked cell and the cursor on it.
class OverviewMode : public ModeHandler {
public:
    using ModeHandler::ModeHandler;
    void Enter() override;
    void Leave() override;
    bool FollowsMouse() const override { return false; }
    bool ShowsOutlines() const override { return false; }
    void BoardRedrawn() override;
    // Back to EDIT with board cell (bx, by) in sight: the view centred on it as far as the
    // board lets it scroll.
    void CellClicked(int bx, int by);
    // The overview shown in this mode; nullptr before it was first entered.
    OverviewView* View() const { return view_; }

private:
    QPointer<OverviewView> view_;
};
