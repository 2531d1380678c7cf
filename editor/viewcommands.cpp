/*
 * Each command flips its own option, clears the other one only if its own came on, then passes the
 * window a scale (1, 2, or -1 for fitting) and redraws the board.
 */
#include "editor/viewcommands.h"

#include "editor/editorstate.h"
#include "editor/frmEdit.h"

void ViewCommands::DoubleSize() {
    // A scale chosen by hand ends fitting.
    state_.Toggle(EditorState::Option::Graphics2X);
    if (state_.Graphics2X()) state_.Set(EditorState::Option::FitToWindow, false);
    window_.SetViewScale(state_.Graphics2X() ? 2.0f : 1.0f);
    window_.RefreshBoard();
}

void ViewCommands::FitToWindow() {
    state_.Toggle(EditorState::Option::FitToWindow);
    if (state_.FitToWindow()) state_.Set(EditorState::Option::Graphics2X, false);
    window_.SetViewScale(state_.FitToWindow() ? -1.0f : 1.0f);
    window_.RefreshBoard();
}
