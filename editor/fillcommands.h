// FillCommands: the fills of the Functions menu — flood fills, the rectangle fills and outline,
// the whole board, with or without the fill pattern — and the pattern dialog. Each fill places
// every cell through the placement rules on one copy of the board and is one undo step. Given
// the document, the editor state (cursor, selection) and the window, which keeps the pattern
// and shows the dialogs.
#pragma once
#include "editor/layer.h"
#include <QString>

#include "editor/boardedit/fillregion.h"
#include "editor/commands.h"

class EditorState;

class FillCommands {
public:
    explicit FillCommands(commands::CommandContext& c) : doc_(c.Doc), state_(c.State), window_(c.Window) {}

    void FloodFill(bool bUsePattern);
    void Flood() { FloodFill(false); }               // "[&X] Flood fill", X
    void FloodPattern() { FloodFill(true); }         // "[&L] Flood fill pattern"
    void FillArea();                                 // "[&X] Fill Area Rectangle"
    void FillPatternArea();                          // "[&L] Fill Pattern Rectangle"
    void Outline();                                  // "[&S] Outline Area Rectangle"
    void FillBoard();                                // "[&Z] Fill Entire Board"
    void EditPattern();                              // "[&P] Edit pattern..."
    // Places the brush on every cell of a fill through the placement rules: one undo step.
    // A fill that needs more stats than the board holds places what fits and says how many
    // cells were left out. A pattern fill without a pattern opens the pattern dialog instead.
    void Run(boardedit::FillKind kind, const QString& text);

private:
    WorldDocument& doc_;
    EditorState& state_;
    frmEdit& window_;
};
