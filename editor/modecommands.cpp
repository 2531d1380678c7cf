#include "editor/modecommands.h"

#include "editor/editorstate.h"
#include "editor/frmEdit.h"
#include "editor/worlddocument.h"

void ModeCommands::ToggleDrawing() {
    // A run of Tab drawing is one step, until Tab turns it off.
    const bool on = !state_.DrawingOn();
    if (on) doc_.BeginStroke();
    else doc_.EndStroke();
    state_.SetDrawingOn(on);
}

void ModeCommands::ToggleTextEntry() {
    state_.SetEditorMode(state_.EditorMode() == EditorState::Edit ? EditorState::TextEntry : EditorState::Edit);
}

void ModeCommands::BackToEdit() {
    state_.SetEditorMode(EditorState::Edit);
    window_.RefreshBoard();
}

void ModeCommands::EndTextEntry() { state_.SetEditorMode(EditorState::Edit); }
