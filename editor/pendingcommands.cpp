// Commands the key map and the Functions menu start whose own code is not written yet. Each
// one moves to the file of its command when that command is written; until then it does nothing.
#include "editor/frmEdit.h"

// Area selection and paste.
void frmEdit::CopyArea(bool /*cut*/) {}
void frmEdit::PutSelection() {}
void frmEdit::PasteSelection(int /*x*/, int /*y*/) {}
void frmEdit::FlipSelectionH() {}
void frmEdit::FlipSelectionV() {}
void frmEdit::RefreshPaste() {}
void frmEdit::mnuFunctionsMoveRect_Click() {}
void frmEdit::mnuFunctionsDeselect_Click() { Selection = SelectionRect{}; }

// Fills.
void frmEdit::mnuFunctionsFlood_Click() {}

// Dialogs.
void frmEdit::cmdBoardInfo_Click() {}
void frmEdit::cmdWorldInfo_Click() {}
