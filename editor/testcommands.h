// TestRunCommands: "[&E] Test World" (Ctrl+T), "[&R] Test World (with font+palette)" and
// Options > "[&F] Game Folder...". The work is in testrun; the group is given the document and
// the window (the loaded font and palette, the owner of the folder dialog).
#pragma once
#include "editor/layer.h"

#include "editor/commands.h"

class TestRunCommands {
public:
    explicit TestRunCommands(commands::CommandContext& c) : doc_(c.Doc), window_(c.Window) {}

    void TestWorld() { Run(false); }
    void TestWorldWithFontAndPalette() { Run(true); }
    void ChooseGameFolder();

private:
    void Run(bool withFontPalette);

    WorldDocument& doc_;
    frmEdit& window_;
};
