// Code page 437 <-> Unicode, so that text shows the glyphs the game shows and every byte comes back.
#pragma once
#include <cstdint>
#include <string>

// The character shown for a byte. 0 is U+0000; 9, 10 and 13 stay tab, line feed and carriage
// return; the other control bytes and 127 are the game's glyphs (☺ ☻ ♥ ... ⌂).
char32_t Cp437ToUnicode(uint8_t byte);
// The byte for a character, or -1 when code page 437 has none.
int UnicodeToCp437(char32_t ch);

// The character that shows a byte as the game draws it, for text that keeps every byte: the
// control bytes that text takes as layout get their glyphs too (9 ○, 10 ◙, 13 ♪) and 0, whose
// glyph is blank, gets U+2400. Every byte has its own character.
char32_t Cp437Glyph(uint8_t byte);
// The byte of a character shown by Cp437Glyph or typed (as UnicodeToCp437), or -1 when none.
int GlyphToCp437(char32_t ch);

// Bytes (one per character) to UTF-8 text, and back; characters without a byte become '?'.
std::string Cp437ToUtf8(const std::string& bytes);
std::string Utf8ToCp437(const std::string& utf8);
