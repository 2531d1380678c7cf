// glyphfont: the glyph sheet written out as a BDF bitmap font and registered with Qt's font
// database, which reads that format through FreeType.
#include "display/glyphfont.h"

#include <QFontDatabase>
#include <QFontInfo>

#include "display/modFont.h"
#include "world/cp437.h"

namespace glyphfont {
namespace {

struct Cache {
    QByteArray bits;  // the glyph rows the font was made from
    QFont font;
    int generation = 0;
};
Cache cache;

// One byte per glyph row, bit 7 leftmost; the sheet's glyphs are 8 pixels wide.
QByteArray SheetBits() {
    const int h = modFont::GlyphHeight(), w = modFont::GlyphWidth();
    QByteArray bits;
    bits.reserve(256 * h + 1);
    bits.append(static_cast<char>(h));
    for (int g = 0; g < 256; ++g)
        for (int r = 0; r < h; ++r) {
            uint8_t row = 0;
            for (int k = 0; k < w && k < 8; ++k)
                if (modFont::GlyphPixel(g, k, r)) row |= static_cast<uint8_t>(0x80 >> k);
            bits.append(static_cast<char>(row));
        }
    return bits;
}

}  // namespace

QByteArray SheetFontBdf(const QString& family) {
    const int h = modFont::GlyphHeight();
    const QByteArray bits = SheetBits();
    // A quarter of the cell below the base line, like the text mode's fonts.
    const int descent = h / 4, ascent = h - descent;
    const QByteArray name = family.toLatin1();
    QByteArray b;
    b += "STARTFONT 2.1\n";
    b += "FONT -Kov-" + name + "-Medium-R-Normal--" + QByteArray::number(h) + "-" + QByteArray::number(h * 10) +
         "-75-75-C-80-ISO10646-1\n";
    b += "SIZE " + QByteArray::number(h) + " 75 75\n";
    b += "FONTBOUNDINGBOX 8 " + QByteArray::number(h) + " 0 " + QByteArray::number(-descent) + "\n";
    b += "STARTPROPERTIES 4\n";
    b += "FAMILY_NAME \"" + name + "\"\n";
    b += "SPACING \"C\"\n";
    b += "FONT_ASCENT " + QByteArray::number(ascent) + "\n";
    b += "FONT_DESCENT " + QByteArray::number(descent) + "\n";
    b += "ENDPROPERTIES\n";
    b += "CHARS 256\n";
    for (int g = 0; g < 256; ++g) {
        const auto code = static_cast<unsigned>(Cp437Glyph(static_cast<uint8_t>(g)));
        b += "STARTCHAR g" + QByteArray::number(g) + "\n";
        b += "ENCODING " + QByteArray::number(code) + "\n";
        b += "SWIDTH " + QByteArray::number(8 * 1000 / h) + " 0\nDWIDTH 8 0\n";
        b += "BBX 8 " + QByteArray::number(h) + " 0 " + QByteArray::number(-descent) + "\nBITMAP\n";
        for (int r = 0; r < h; ++r)
            b += QByteArray::number(static_cast<uint8_t>(bits[1 + g * h + r]), 16).rightJustified(2, '0').toUpper() +
                 "\n";
        b += "ENDCHAR\n";
    }
    b += "ENDFONT\n";
    return b;
}

QFont SheetFont() {
    if (!modFont::HasGlyphSheet()) return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QByteArray bits = SheetBits();
    if (cache.generation > 0 && bits == cache.bits) return cache.font;
    // Each glyph set gets a family of its own, so that no cached glyphs of an older one show.
    const QString family = QStringLiteral("KovGlyphs%1").arg(cache.generation + 1);
    const int id = QFontDatabase::addApplicationFontFromData(SheetFontBdf(family));
    if (id < 0) return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont f(QFontDatabase::applicationFontFamilies(id).value(0, family));
    f.setPixelSize(modFont::GlyphHeight());
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setKerning(false);
    cache.bits = bits;
    cache.font = f;
    ++cache.generation;
    return f;
}

}  // namespace glyphfont
