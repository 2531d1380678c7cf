// Commands the key map and the Functions menu start whose own code is not written yet. Each
// one moves to the file of its command when that command is written; until then it does nothing.
#include "editor/frmEdit.h"

// Dialogs.
void frmEdit::cmdBoardInfo_Click() {}
void frmEdit::cmdWorldInfo_Click() {}
