// AreaCommands: the area commands of the Functions menu and the Paste menu — copy, cut and paste
// of the selected area with its stats, flips of the copied area, moving an area, deselecting,
// erasing the selection and deleting the stats in it — and "[&C] Copy this tile to Buffer".
// Given the document, the editor state (cursor, selection, mode) and the window, which keeps
// the copied area and draws the paste preview.
#pragma once
#include "editor/layer.h"

#include "editor/commands.h"

class EditorState;

class AreaCommands {
public:
    explicit AreaCommands(commands::CommandContext& c);

    void CopyArea(bool cut);
    void Copy() { CopyArea(false); }  // Ctrl+C
    void Cut() { CopyArea(true); }    // Ctrl+X
    // PASTE mode with the copied area, when there is one of the world's kind.
    void PutSelection();
    // The copied area with its top-left cell at board cell (x, y), one step.
    void PasteSelection(int x, int y);
    void PasteHere();  // at the cursor
    void FlipSelectionH();
    void FlipSelectionV();
    // Cut, then PASTE mode with what was cut.
    void Move();
    void Deselect();
    void DeleteObjects();
    // Delete or Backspace with an area selected: every cell of it emptied, one step.
    void EraseSelectedArea();
    // The tile at the cursor, with the stat on it, into the tile buffer and the brush.
    void CopyTile();

private:
    WorldDocument& doc_;
    EditorState& state_;
    frmEdit& window_;
};
