// InfoCommands: the board and world information dialogs: I, the "B" button and "[&I] Board
// Information" open the one, Shift+I, "W" and "[&W] World Information" the other. Each is shown
// modal over the window, one at a time; closing it with a change is one undo step. The
// dialogs are given values and return values; the group hands them to the document.
#pragma once
#include "editor/layer.h"

#include "editor/commands.h"

class QDialog;

class InfoCommands {
public:
    explicit InfoCommands(commands::CommandContext& c) : doc_(c.Doc), window_(c.Window) {}

    void BoardInfo();  // cmdBoardInfo Click
    void WorldInfo();  // cmdWorldInfo Click
    // The information dialog open over the window now, or nullptr.
    static QDialog* OpenDialog(const frmEdit& window);

private:
    // Shows d modal over the window as the open information dialog; `accepted` runs on OK.
    template <class Dialog, class Accepted>
    void Show(Dialog* d, Accepted accepted);

    WorldDocument& doc_;
    frmEdit& window_;
};
