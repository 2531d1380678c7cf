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

namespace fontfiles {

// One palette colour, components 0..255.
struct PaletteColour {
    uint8_t Red = 0, Green = 0, Blue = 0;
    bool operator==(const PaletteColour&) const = default;
};
using Palette16 = std::array<PaletteColour, 16>;

// 256 glyphs of Height bytes each (one byte per pixel row, bit 7 leftmost).
struct FontBits {
    int Height = 0;
    std::vector<uint8_t> Bits;  // 256 * Height bytes
};

// A raw font: height is the length / 256 rounded (halves to even); refused (nullopt) unless
// the length is a multiple of 16 and the height 8..16. Missing rows are blank.
std::optional<FontBits> ParseRawFont(const QByteArray& bytes);
// Whether bytes 8..17 hold "FONT MANIA".
bool IsFontManiaFile(const QByteArray& bytes);
// A Font Mania font: glyph data offset (16-bit at offset 2) and height (byte 5). nullopt
// when the offset is not in 1..32766 and below the length, or the height is 0 or above the
// 16 rows the glyph sheet holds. Missing rows are blank.
std::optional<FontBits> ParseFontManiaFont(const QByteArray& bytes);
// A .PLD palette: 192 bytes (64 colours of 0..63; entries 0..7 from colours 0..7, 8..15 from
// colours 56..63, times 4 in 8 bits) or 48 bytes (16 colours: times 4 when every byte is 63 or
// less, as 6-bit VGA values, else as they are); nullopt otherwise.
std::optional<Palette16> ParsePalette(const QByteArray& bytes);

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
