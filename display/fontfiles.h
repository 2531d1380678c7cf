// fontfiles: replacement fonts and palettes from files — Font Mania font programs (.COM),
// raw 8-pixel-wide bitmap fonts (any other name) and .PLD palettes in their 192- and
// 48-byte forms. Parsing is separate from applying so that it can be checked on bytes.
#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "display/fontparse.h"

namespace fontfiles {

// The largest files that can be valid, refused before they are read: a raw font of height 16
// (4224 bytes still rounds to 16), a DOS .COM program (64 KB less its 256-byte prefix) and a
// 64-colour palette.
inline constexpr qint64 MaxRawFontBytes = 4224;
inline constexpr qint64 MaxFontManiaBytes = 65280;
inline constexpr qint64 MaxPaletteBytes = 192;

// The parsers on a file read into a QByteArray.
inline const uint8_t* BytesOf(const QByteArray& b) { return reinterpret_cast<const uint8_t*>(b.constData()); }
inline std::optional<FontBits> ParseRawFont(const QByteArray& b) {
    return ParseRawFont(BytesOf(b), static_cast<size_t>(b.size()));
}
inline bool IsFontManiaFile(const QByteArray& b) { return IsFontManiaFile(BytesOf(b), static_cast<size_t>(b.size())); }
inline std::optional<FontBits> ParseFontManiaFont(const QByteArray& b) {
    return ParseFontManiaFont(BytesOf(b), static_cast<size_t>(b.size()));
}
inline std::optional<Palette16> ParsePalette(const QByteArray& b) {
    return ParsePalette(BytesOf(b), static_cast<size_t>(b.size()));
}

// The path's file name: the text after its last "\" or "/" (all of it when it has none).
QString FileNameOf(const QString& path);
// The file the path names, else AppFolder + path; empty when neither exists or path is empty.
QString FindFontFile(const QString& path, const QString& appFolder);

// A message box the loaders need. An empty title means the program's own title.
struct FileMessage {
    QString text;
    QString title;
    bool yesNo = false;     // question with Yes and No, else OK only
    bool critical = false;  // critical icon, else none
    bool operator==(const FileMessage&) const = default;
};
// Shows the box; true when the answer was Yes.
using Messenger = std::function<bool(const FileMessage&)>;

inline const QString BadFontText = QStringLiteral(
    "This font is either not a fixed-width font, an invalid height, or cannot be processed.");
inline const QString NotFontManiaText =
    QStringLiteral("This doesn't appear to be a FONT MANIA font. Attempt anyway?");
inline const QString ActPaletteText = QStringLiteral("Support has not been added for the .ACT palette format. (yet.)");
inline const QString UnknownPaletteText = QStringLiteral("Unrecognized file format.");
inline const QString BadPldText = QStringLiteral("This PLD file cannot be used.");
inline const QString PaletteExtensionsText =
    QStringLiteral("Palettes are read from .PLD files (16 colours in 48 bytes or 64 colours in 192 bytes).");
inline const QString FontNotPaletteText =
    QStringLiteral(".BIN and .COM files are fonts: load them with Fonts... > Load Font.");
// What the palette loader says about a file whose extension it does not read: the extensions
// it does read, and where a font file belongs.
QString UnknownPaletteMessage(const QString& path);

struct FontImportResult {
    bool Loaded = false;      // glyphs were replaced; Name is then the new LoadedFontName
    QString Name;
    bool ResizeView = false;  // the window must size the view to the glyph height (SetViewScale(-1))
};
// Loads a font file into the glyph sheet (modFont::LoadFontBits). Draws nothing.
FontImportResult ImportFont(const QString& path, const QString& appFolder, const Messenger& say);

struct PaletteImportResult {
    bool Loaded = false;  // the palette entries were replaced; Name is the new LoadedPaletteName
    QString Name;
    Palette16 Palette{};  // all 16 entries as now in force: for the colour boxes and BuildMatchTable
};
// Loads a palette file into the palette (modFont::SetPaletteEntry). Draws nothing.
PaletteImportResult ImportPalette(const QString& path, const QString& appFolder, const Messenger& say);

// The 16 entries of the palette in force.
Palette16 CurrentPalette();

}  // namespace fontfiles
