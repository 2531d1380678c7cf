// The File menu's "[&F] Fonts..." and "[&P] Palettes..." commands and the FONT and PALETTE
// configuration keys: file choice, loading through fontfiles, and the follow-up the window
// needs (view size, colour boxes, the image import's colour table). None of them redraws.
#pragma once
#include "editor/layer.h"
#include <QColor>
#include <QString>
#include <functional>

#include "display/fontfiles.h"

class QWidget;

// Sets the background of colour box i (0..15) of the tool panel.
using ToolColorSetter = std::function<void(int i, QRgb colour)>;

// The loaders' message boxes shown through toolkit::MsgBox.
fontfiles::Messenger MessageBoxMessenger();

// Sizes the view for the glyphs in force (the window's SetViewScale(-1)); may be empty.
using ViewResizer = std::function<void()>;

// "[&L] Load Font": the "Import Font" open dialog, then ImportFontFile for a chosen path.
void LoadFontCommand(QWidget* owner, QString& LoadedFontName, const ViewResizer& resizeView = {});
// Loads a font file (a bare name is also looked for in AppFolder) and re-sizes the view to
// the glyph height. LoadedFontName changes only when glyphs were loaded.
void ImportFontFile(const QString& path, QString& LoadedFontName, const ViewResizer& resizeView = {});
// "[&U] Unload Font": the built-in font again, and the view sized for it.
void UnloadFontCommand(QString& LoadedFontName, const ViewResizer& resizeView = {});

// "[&L] Load Palette": the "Load Palette" open dialog, then ImportPaletteFile.
void LoadPaletteCommand(QWidget* owner, QString& LoadedPaletteName, const ToolColorSetter& setToolColor);
// Loads a palette file; on success the colour boxes and the colour match table follow it.
void ImportPaletteFile(const QString& path, QString& LoadedPaletteName, const ToolColorSetter& setToolColor);
// "[&U] Unload Palette": the default palette, its colour boxes and colour match table.
void UnloadPaletteCommand(QString& LoadedPaletteName, const ToolColorSetter& setToolColor);

inline const QString FontFileFilter = QStringLiteral(
    "Font Mania executable fonts (*.COM)|*.COM|8-pixel width Binary fonts (*.BIN)|*.BIN|All Files|*.*");
inline const QString PaletteFileFilter =
    QStringLiteral("All Openable Palettes (*.ACT, *.PLD)|*.ACT;*.PLD|All Files|*.*");
