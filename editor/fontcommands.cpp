#include "editor/fontcommands.h"

#include "editor/fontmenu.h"
#include "editor/frmEdit.h"
#include "editor/toolpanel.h"

namespace {

// Paints colour box i. The palette commands refill all sixteen boxes, which wipes the marks of
// the selected colours; `refilled` tells the caller to draw them once more (drawing them
// inverts, so it must happen exactly once).
ToolColorSetter BoxSetter(clsToolPanel* panel, bool& refilled) {
    return [panel, &refilled](int i, QRgb colour) {
        refilled = true;
        if (panel) panel->SetToolColor(i, colour);
    };
}

void RemarkBoxes(clsToolPanel* panel, bool refilled) {
    if (panel && refilled) panel->ShowToolColors();
}

ViewResizer ResizeView(frmEdit& w) {
    return [&w] { w.SetViewScale(-1); };
}

}  // namespace

void FontCommands::ImportFont(const QString& path) {
    ImportFontFile(path, window_.LoadedFontName, ResizeView(window_));
}

void FontCommands::ImportPalette(const QString& path) {
    bool refilled = false;
    ImportPaletteFile(path, window_.LoadedPaletteName, BoxSetter(window_.Tools, refilled));
    RemarkBoxes(window_.Tools, refilled);
}

void FontCommands::LoadFont() {
    LoadFontCommand(&window_, window_.LoadedFontName, ResizeView(window_));
    window_.RefreshBoard();
}

void FontCommands::UnloadFont() {
    UnloadFontCommand(window_.LoadedFontName, ResizeView(window_));
    window_.RefreshBoard();
}

void FontCommands::LoadPalette() {
    bool refilled = false;
    LoadPaletteCommand(&window_, window_.LoadedPaletteName, BoxSetter(window_.Tools, refilled));
    RemarkBoxes(window_.Tools, refilled);
    window_.RefreshBoard();
}

void FontCommands::UnloadPalette() {
    bool refilled = false;
    UnloadPaletteCommand(window_.LoadedPaletteName, BoxSetter(window_.Tools, refilled));
    RemarkBoxes(window_.Tools, refilled);
    window_.RefreshBoard();
}
