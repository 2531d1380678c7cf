/*
 * Loads replacement fonts and palettes from disk and puts them into modFont. A path is first
 * resolved to an existing file, its extension picks the rules, and the bytes are read under a size
 * limit and parsed in full before anything is applied, so a refused file leaves the glyphs and
 * palette as they were. Problems are told through the Messenger, which may be empty, and the
 * result tells the caller what to refresh. A path that leads to no file returns without a message.
 */
#include "display/fontfiles.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "display/modFont.h"
#include "world/bytes.h"

namespace fontfiles {

namespace {

bool EndsWith(const QString& path, const char* ext) { return path.endsWith(QLatin1String(ext), Qt::CaseInsensitive); }

// The whole of a regular file of at most maxBytes; nullopt when it is larger or not a plain file.
std::optional<QByteArray> ReadAll(const QString& file, qint64 maxBytes) {
    std::vector<uint8_t> data;
    std::string error;
    if (!kovbytes::ReadWholeFile(QFile::encodeName(file).toStdString(), data, error,
                                 static_cast<uintmax_t>(maxBytes)))
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

}  // namespace

QString UnknownPaletteMessage(const QString& path) {
    QString text = UnknownPaletteText + QStringLiteral("\r\n") + PaletteExtensionsText;
    if (EndsWith(path, ".BIN") || EndsWith(path, ".COM")) text += QStringLiteral("\r\n") + FontNotPaletteText;
    return text;
}

QString FileNameOf(const QString& path) {
    // lastIndexOf gives -1 when there is no separator, so cut + 1 is then 0 and the whole text is
    // kept.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QString FindFontFile(const QString& path, const QString& appFolder) {
    if (path.isEmpty()) return {};
    if (QFileInfo(path).isFile()) return path;
    // No separator is inserted, so appFolder has to end with one.
    const QString inFolder = appFolder + path;
    if (QFileInfo(inFolder).isFile()) return inFolder;
    return {};
}

FontImportResult ImportFont(const QString& path, const QString& appFolder, const Messenger& say) {
    FontImportResult r;
    const QString file = FindFontFile(path, appFolder);
    if (file.isEmpty()) return r;
    // The extension alone decides between the two font formats, and with it the size limit.
    const bool fontMania = EndsWith(path, ".COM");
    const std::optional<QByteArray> read = ReadAll(file, fontMania ? MaxFontManiaBytes : MaxRawFontBytes);
    if (!read) {
        if (say) say({BadFontText, QStringLiteral("Oops."), false, true});
        return r;
    }
    const QByteArray& bytes = *read;

    std::optional<FontBits> font;
    if (!fontMania) {
        font = ParseRawFont(bytes);
        if (!font) {
            if (say) say({BadFontText, QStringLiteral("Oops."), false, true});
            return r;
        }
    } else {
        // A file without the signature goes on only after a Yes; with no Messenger that counts as
        // No.
        if (!IsFontManiaFile(bytes) &&
            !(say && say({NotFontManiaText, QStringLiteral("Confirmation"), true, false})))
            return r;
        font = ParseFontManiaFont(bytes);
    }
    if (font) {
        modFont::LoadFontBits(font->Bits.data(), font->Height, 256);
        r.Loaded = true;
        r.Name = FileNameOf(path);
    }
    // Also reached when the Font Mania parser returned nothing: Loaded is then false while
    // ResizeView is true, so callers must read the two separately.
    r.ResizeView = true;
    return r;
}

PaletteImportResult ImportPalette(const QString& path, const QString& appFolder, const Messenger& say) {
    PaletteImportResult r;
    const QString file = FindFontFile(path, appFolder);
    if (file.isEmpty()) return r;
    if (!EndsWith(path, ".PLD")) {
        if (say) {
            if (EndsWith(path, ".ACT"))
                say({ActPaletteText, QString(), false, false});
            else
                say({UnknownPaletteMessage(path), QStringLiteral("Oops."), false, false});
        }
        return r;
    }
    const std::optional<QByteArray> read = ReadAll(file, MaxPaletteBytes);
    // An unreadable or oversized file and a malformed one end in the same message.
    const auto palette = read ? ParsePalette(*read) : std::nullopt;
    if (!palette) {
        if (say) say({BadPldText, QStringLiteral("Oops."), false, true});
        return r;
    }
    for (int i = 0; i < 16; ++i) {
        const PaletteColour& c = (*palette)[static_cast<size_t>(i)];
        modFont::SetPaletteEntry(i, c.Red, c.Green, c.Blue);
    }
    r.Loaded = true;
    r.Name = FileNameOf(path);
    // Read back from modFont instead of copied from the parsed file, so the caller gets the
    // entries actually in force.
    r.Palette = CurrentPalette();
    return r;
}

Palette16 CurrentPalette() {
    Palette16 p{};
    for (int i = 0; i < 16; ++i) {
        PaletteColour& c = p[static_cast<size_t>(i)];
        modFont::PaletteEntry(i, c.Red, c.Green, c.Blue);
    }
    return p;
}

}  // namespace fontfiles
