// The test run's commands of the main window: "[&E] Test World" (Ctrl+T), "[&R] Test
// World (with font+palette)" and Options > "[&F] Game Folder...". The work is in testrun.
#include <QAction>
#include <QMenu>

#include "editor/frmEdit.h"
#include "editor/testrun.h"
#include "platform/appfolder.h"
#include "platform/modCOMDLG32.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

void frmEdit::mnuFileTest_Click() { RunTest(false); }

void frmEdit::mnuFileTest2_Click() { RunTest(true); }

void frmEdit::RunTest(bool withFontPalette) {
    testrun::BatchOptions o;
    o.SuperZZT = World().IsSuperZZT();
    o.WithFontPalette = withFontPalette;
    o.FontCommand = FontCommand;
    o.PaletteCommand = PaletteCommand;
    o.LoadedFontName = LoadedFontName;
    o.LoadedPaletteName = LoadedPaletteName;
    // The test copy is written from a copy: writing settles fields, and nothing but undo
    // commands writes the open world.
    clsZZTWorld copy = World();
    const testrun::Result r = testrun::RunTest(copy, CurrentBoard(), testrun::GameFolder(AppFolder()), o);
    if (!r.Started)
        toolkit::MsgBox(r.Message, toolkit::MsgButtons::OK,
                        r.Critical ? toolkit::MsgIcon::Critical : toolkit::MsgIcon::None);
}

void frmEdit::mnuOptionsGameFolder_Click() {
    const QString folder = ShowFolderDialog(this, QStringLiteral("Folder of ZZT.exe and SuperZ.exe"),
                                            testrun::GameFolder(AppFolder()));
    if (!folder.isEmpty()) testrun::SetGameFolder(folder);
}
