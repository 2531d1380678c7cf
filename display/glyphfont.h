// glyphfont: the editor's glyph sheet as a fixed-width font that text widgets can use, so that text
// in code page 437 (object code, text art) shows the very glyphs the board view shows.
#pragma once
#include <QFont>

namespace glyphfont {

// A font made from the glyph sheet in force, one glyph per character of Cp437Glyph, at the glyph
// sheet's pixel size. Made again only when the glyphs changed. Without a glyph sheet (nothing has
// been loaded yet), the system's fixed-width font.
QFont SheetFont();

// The font in BDF form, as SheetFont registers it (for tests).
QByteArray SheetFontBdf(const QString& family);

}  // namespace glyphfont
