/*
 * Loads and unloads fonts and palettes for the window. A load command asks for a path and passes
 * it to the matching import function, which leaves the file work to fontfiles and then updates the
 * caller's name string and view or colour boxes through callbacks. Unloading restores the defaults
 * and runs the same follow-up.
 */
#include "editor/fontmenu.h"

#include "platform/appfolder.h"
#include "display/modFont.h"
#include "editor/modBMPtoBRD.h"
#include "platform/modCOMDLG32.h"
#include "platform/toolkit.h"

namespace {

// Colour boxes and the image import follow the palette in force.
void PaletteFollowers(const ToolColorSetter& setToolColor) {
    // Without a setter the boxes are skipped, but the match table is still rebuilt. Both steps
    // read the palette in force, so the new one must be loaded first.
    if (setToolColor)
        for (int i = 0; i < 16; ++i) setToolColor(i, modFont::PaletteColor(i));
    BuildMatchTable(fontfiles::CurrentPalette());
}

}  // namespace

fontfiles::Messenger MessageBoxMessenger() {
    // Only Yes gives true; a message with just an OK button gives false.
    return [](const fontfiles::FileMessage& m) {
        return toolkit::MsgBox(m.text, m.yesNo ? toolkit::MsgButtons::YesNo : toolkit::MsgButtons::OK,
                               m.critical ? toolkit::MsgIcon::Critical : toolkit::MsgIcon::None,
                               m.title) == toolkit::MsgResult::Yes;
    };
}

void LoadFontCommand(QWidget* owner, QString& LoadedFontName, const ViewResizer& resizeView) {
    const QString path = ShowOpenDialog(owner, QStringLiteral("Import Font"), FontFileFilter);
    // An empty path means no file was chosen, and the current font and name stay.
    if (!path.isEmpty()) ImportFontFile(path, LoadedFontName, resizeView);
}

void ImportFontFile(const QString& path, QString& LoadedFontName, const ViewResizer& resizeView) {
    const auto r = fontfiles::ImportFont(path, AppFolder(), MessageBoxMessenger());
    if (r.Loaded) LoadedFontName = r.Name;
    // Tested apart from Loaded, because the result reports the two separately.
    if (r.ResizeView && resizeView) resizeView();
}

void UnloadFontCommand(QString& LoadedFontName, const ViewResizer& resizeView) {
    LoadedFontName.clear();
    modFont::RestoreBuiltInFont();
    if (resizeView) resizeView();
}

void LoadPaletteCommand(QWidget* owner, QString& LoadedPaletteName, const ToolColorSetter& setToolColor) {
    const QString path = ShowOpenDialog(owner, QStringLiteral("Load Palette"), PaletteFileFilter);
    if (!path.isEmpty()) ImportPaletteFile(path, LoadedPaletteName, setToolColor);
}

void ImportPaletteFile(const QString& path, QString& LoadedPaletteName, const ToolColorSetter& setToolColor) {
    const auto r = fontfiles::ImportPalette(path, AppFolder(), MessageBoxMessenger());
    // A failed load keeps the old name, boxes and match table.
    if (!r.Loaded) return;
    PaletteFollowers(setToolColor);
    LoadedPaletteName = r.Name;
}

void UnloadPaletteCommand(QString& LoadedPaletteName, const ToolColorSetter& setToolColor) {
    LoadedPaletteName.clear();
    modFont::LoadDefaultPalette();
    PaletteFollowers(setToolColor);
}
