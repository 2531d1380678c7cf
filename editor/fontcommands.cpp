// The Fonts and Palettes submenus of the File menu and the font and palette loaders the
// configuration file uses: the window's side of replacing the glyphs and colours.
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

}  // namespace

void frmEdit::ImportFont(const QString& path) {
    ImportFontFile(path, LoadedFontName, [this] { SetViewScale(-1); });
}

void frmEdit::ImportPalette(const QString& path) {
    bool refilled = false;
    ImportPaletteFile(path, LoadedPaletteName, BoxSetter(Tools, refilled));
    RemarkBoxes(Tools, refilled);
}

void frmEdit::mnuFileLoadFont_Click() {
    LoadFontCommand(this, LoadedFontName, [this] { SetViewScale(-1); });
    RefreshBoard();
}

void frmEdit::mnuFileUnloadFont_Click() {
    UnloadFontCommand(LoadedFontName, [this] { SetViewScale(-1); });
    RefreshBoard();
}

void frmEdit::mnuFileLoadPalette_Click() {
    bool refilled = false;
    LoadPaletteCommand(this, LoadedPaletteName, BoxSetter(Tools, refilled));
    RemarkBoxes(Tools, refilled);
    RefreshBoard();
}

void frmEdit::mnuFileUnloadPalette_Click() {
    bool refilled = false;
    UnloadPaletteCommand(LoadedPaletteName, BoxSetter(Tools, refilled));
    RemarkBoxes(Tools, refilled);
    RefreshBoard();
}
