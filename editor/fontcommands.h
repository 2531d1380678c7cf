// FontCommands: the File menu's "[&F] Fonts..." and "[&P] Palettes..." commands and the font and
// palette loaders that opening a file and the configuration file use: the window's side of
// replacing the glyphs and colours (the view sized for the glyphs, the colour boxes, the loaded
// names the test run passes on). The file work is fontmenu's.
#pragma once
#include "editor/layer.h"
#include <QString>

#include "editor/commands.h"

class FontCommands {
public:
    explicit FontCommands(commands::CommandContext& c) : window_(c.Window) {}

    void LoadFont();       // "[&L] Load Font"
    void UnloadFont();     // "[&U] Unload Font"
    void LoadPalette();    // "[&L] Load Palette"
    void UnloadPalette();  // "[&U] Unload Palette"
    // Loads a font or palette file; the loaded name changes only when it was taken. No redraw.
    void ImportFont(const QString& path);
    void ImportPalette(const QString& path);

private:
    frmEdit& window_;
};
