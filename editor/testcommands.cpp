/*
 * Gathers the options of a test run from the world and the window, hands them with a copy of the
 * world to testrun, and shows the message that comes back when the run did not start. The game
 * folder is read from the settings on each run, so a newly chosen one counts at once.
 */
#include "editor/testcommands.h"

#include "editor/frmEdit.h"
#include "editor/testrun.h"
#include "platform/appfolder.h"
#include "platform/modCOMDLG32.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

void TestRunCommands::Run(bool withFontPalette) {
    testrun::BatchOptions o;
    o.SuperZZT = doc_.World().IsSuperZZT();
    o.WithFontPalette = withFontPalette;
    o.FontCommand = window_.FontCommand;
    o.PaletteCommand = window_.PaletteCommand;
    o.LoadedFontName = window_.LoadedFontName;
    o.LoadedPaletteName = window_.LoadedPaletteName;
    // The test copy is written from a copy: writing settles fields, and nothing but undo
    // commands writes the open world.
    clsZZTWorld copy = doc_.World();
    const testrun::Result r = testrun::RunTest(copy, doc_.CurrentBoard(), testrun::GameFolder(AppFolder()), o);
    if (!r.Started)
        toolkit::MsgBox(r.Message, toolkit::MsgButtons::OK,
                        r.Critical ? toolkit::MsgIcon::Critical : toolkit::MsgIcon::None);
}

void TestRunCommands::ChooseGameFolder() {
    const QString folder = ShowFolderDialog(&window_, QStringLiteral("Folder of ZZT.exe and SuperZ.exe"),
                                            testrun::GameFolder(AppFolder()));
    // An empty answer must not be passed on, because SetGameFolder takes it as a return to the
    // default folder.
    if (!folder.isEmpty()) testrun::SetGameFolder(folder);
}
