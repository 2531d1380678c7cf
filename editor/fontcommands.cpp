// The Fonts and Palettes submenus of the File menu and the font and palette loaders the
// configuration file uses: the window's side of replacing the glyphs and colours.
#include "app/modMain.h"
#include "editor/fontmenu.h"
#include "editor/frmEdit.h"
#include "editor/toolpanel.h"
#include "platform/modCOMDLG32.h"

std::function<void(int, QRgb)> frmEdit::ColourBoxSetter() {
    return [this](int i, QRgb colour) {
        if (clsToolPanel* panel = Panel()) panel->SetToolColor(i, colour);
    };
}

namespace {
// The palette commands refill every colour box; the marks of the selected colours are then
// gone and must be drawn once more (drawing them inverts, so exactly once).
struct RefillWatch {
    bool refilled = false;
    ToolColorSetter Wrap(const ToolColorSetter& set) {
        return [this, set](int i, QRgb c) {
            refilled = true;
            set(i, c);
        };
    }
};
}  // namespace

void frmEdit::ImportFont(const QString& path) { ImportFontFile(path, LoadedFontName); }

void frmEdit::ImportPalette(const QString& path) {
    RefillWatch w;
    ImportPaletteFile(path, LoadedPaletteName, w.Wrap(ColourBoxSetter()));
    if (clsToolPanel* panel = Panel(); panel && w.refilled) panel->ShowToolColors();
}

void frmEdit::mnuFileLoadFont_Click() {
    LoadFontCommand(this, LoadedFontName);
    RefreshBoard();
}

void frmEdit::mnuFileUnloadFont_Click() {
    UnloadFontCommand(LoadedFontName);
    RefreshBoard();
}

void frmEdit::mnuFileLoadPalette_Click() {
    const QString path = ShowOpenDialog(this, QStringLiteral("Load Palette"), PaletteFileFilter);
    if (!path.isEmpty()) ImportPalette(path);
    RefreshBoard();
}

void frmEdit::mnuFileUnloadPalette_Click() {
    UnloadPaletteCommand(LoadedPaletteName, ColourBoxSetter());
    if (clsToolPanel* panel = Panel()) panel->ShowToolColors();  // the refilled boxes lost their marks
    RefreshBoard();
}
