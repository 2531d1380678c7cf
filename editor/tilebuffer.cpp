// The Functions menu's "[&C] Copy this tile to Buffer": the tile at the board cursor, with the
// stat standing on it, goes into the tile buffer and becomes the drawing tile.
#include "editor/frmEdit.h"
#include "world/zztworld.h"

void frmEdit::mnuFunctionsCopy_Click() {
    Tool.FillStats(World(), CurrentBoard(), CursorX, CursorY);
    // Copies of a tile taken from the board need no stat editor.
    Tool.SetParamsChosen(true);
    const clsZZTWorld& w = World();
    const int e = w.BoardID(CurrentBoard(), CursorX, CursorY);
    const int c = w.BoardCol(CurrentBoard(), CursorX, CursorY);
    const int g = w.ObjectCharAt(CurrentBoard(), CursorX, CursorY, 1);
    Tool.AddToBuffer(e, c, g);
}
