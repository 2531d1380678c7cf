// ViewCommands: Options > "[&G] Graphics": the view at twice its size, or scaled with the
// window. Either one chosen ends the other; the window is sized around the view or the view
// follows the window. Given the editor state and the window that sizes its view.
#pragma once
#include "editor/layer.h"

#include "editor/commands.h"

class ViewCommands {
public:
    explicit ViewCommands(commands::CommandContext& c) : state_(c.State), window_(c.Window) {}

    void DoubleSize();   // mnuOptionsGraphics2X Click: "[&2] 2x Graphics Mode (slower)"
    void FitToWindow();  // "[&F] Fit to Window"

private:
    EditorState& state_;
    frmEdit& window_;
};
