// ModeCommands: Tab's drawing on and off in EDIT mode, F4's TEXT ENTRY and the keys back to
// EDIT mode. Given the document (a run of Tab drawing is one step), the editor state and the
// window that redraws.
#pragma once
#include "editor/layer.h"

#include "editor/commands.h"

class EditorState;

class ModeCommands {
public:
    explicit ModeCommands(commands::CommandContext& c) : doc_(c.Doc), state_(c.State), window_(c.Window) {}

    // Tab in EDIT mode: drawing on or off; a run of Tab drawing is one step.
    void ToggleDrawing();
    // F4: TEXT ENTRY from EDIT, EDIT from any other mode.
    void ToggleTextEntry();
    // Esc in the other modes: EDIT mode, the board drawn afresh.
    void BackToEdit();
    // Tab in TEXT ENTRY mode.
    void EndTextEntry();

private:
    WorldDocument& doc_;
    EditorState& state_;
    frmEdit& window_;
};
