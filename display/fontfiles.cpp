#include "display/fontfiles.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "display/modFont.h"

namespace fontfiles {

namespace {

// The glyph sheet holds 16 rows per glyph.
constexpr int kMaxHeight = 16;

FontBits CopyGlyphs(const QByteArray& bytes, qsizetype from, int height) {
    FontBits f;
    f.Height = height;
    f.Bits.assign(static_cast<size_t>(256 * height), 0);
    const qsizetype n = std::clamp<qsizetype>(bytes.size() - from, 0, static_cast<qsizetype>(f.Bits.size()));
    std::copy_n(reinterpret_cast<const uint8_t*>(bytes.constData()) + from, n, f.Bits.begin());
    return f;
}

bool EndsWith(const QString& path, const char* ext) { return path.endsWith(QLatin1String(ext), Qt::CaseInsensitive); }

QByteArray ReadAll(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

std::optional<FontBits> ParseRawFont(const QByteArray& bytes) {
    const qsizetype len = bytes.size();
    const int height = static_cast<int>(std::nearbyint(static_cast<double>(len) / 256.0));
    if (len % 16 != 0 || height > kMaxHeight || height < 8) return std::nullopt;
    return CopyGlyphs(bytes, 0, height);
}

bool IsFontManiaFile(const QByteArray& bytes) { return bytes.mid(8, 10) == QByteArrayLiteral("FONT MANIA"); }

std::optional<FontBits> ParseFontManiaFont(const QByteArray& bytes) {
    if (bytes.size() < 6) return std::nullopt;
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.constData());
    const int16_t offset = static_cast<int16_t>(b[2] | (b[3] << 8));
    const int height = b[5];
    if (offset <= 0 || offset >= 32767 || offset >= bytes.size() || height == 0 || height > kMaxHeight)
        return std::nullopt;
    return CopyGlyphs(bytes, offset, height);
}

std::optional<Palette16> ParsePalette(const QByteArray& bytes) {
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.constData());
    Palette16 p{};
    if (bytes.size() == 192) {
        // VGA DAC values 0..63; the products are kept to 8 bits as the program always did.
        auto at = [&](int colour) {
            return PaletteColour{static_cast<uint8_t>(b[3 * colour] * 4), static_cast<uint8_t>(b[3 * colour + 1] * 4),
                                 static_cast<uint8_t>(b[3 * colour + 2] * 4)};
        };
        for (int i = 0; i < 8; ++i) {
            p[static_cast<size_t>(i)] = at(i);
            p[static_cast<size_t>(i + 8)] = at(56 + i);
        }
        return p;
    }
    if (bytes.size() == 48) {
        // Most 16-colour files hold VGA DAC values, which never pass 63; read as they are, they
        // come out almost black. Any larger byte means the file holds 8-bit components.
        const bool sixBit = std::all_of(b, b + 48, [](uint8_t v) { return v <= 63; });
        const int scale = sixBit ? 4 : 1;
        for (int i = 0; i < 16; ++i)
            p[static_cast<size_t>(i)] = {static_cast<uint8_t>(b[3 * i] * scale), static_cast<uint8_t>(b[3 * i + 1] * scale),
                                         static_cast<uint8_t>(b[3 * i + 2] * scale)};
        return p;
    }
    return std::nullopt;
}

QString UnknownPaletteMessage(const QString& path) {
    QString text = UnknownPaletteText + QStringLiteral("\r\n") + PaletteExtensionsText;
    if (EndsWith(path, ".BIN") || EndsWith(path, ".COM")) text += QStringLiteral("\r\n") + FontNotPaletteText;
    return text;
}

QString FileNameOf(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QString FindFontFile(const QString& path, const QString& appFolder) {
    if (path.isEmpty()) return {};
    if (QFileInfo(path).isFile()) return path;
    const QString inFolder = appFolder + path;
    if (QFileInfo(inFolder).isFile()) return inFolder;
    return {};
}

FontImportResult ImportFont(const QString& path, const QString& appFolder, const Messenger& say) {
    FontImportResult r;
    const QString file = FindFontFile(path, appFolder);
    if (file.isEmpty()) return r;
    const QByteArray bytes = ReadAll(file);

    std::optional<FontBits> font;
    if (!EndsWith(path, ".COM")) {
        font = ParseRawFont(bytes);
        if (!font) {
            if (say) say({BadFontText, QStringLiteral("Oops."), false, true});
            return r;
        }
    } else {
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
    const auto palette = ParsePalette(ReadAll(file));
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
