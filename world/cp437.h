// Code page 437 <-> Unicode, so that text shows the glyphs the game shows and every byte comes back.
#pragma once
#include <cstdint>
#include <string>

// The character shown for a byte. 0 is U+0000; 9, 10 and 13 stay tab, line feed and carriage
// return; the other control bytes and 127 are the game's glyphs (☺ ☻ ♥ ... ⌂).
char32_t Cp437ToUnicode(uint8_t byte);
// The byte for a character, or -1 when code page 437 has none.
int UnicodeToCp437(char32_t ch);

// Bytes (one per character) to UTF-8 text, and back; characters without a byte become '?'.
std::string Cp437ToUtf8(const std::string& bytes);
std::string Utf8ToCp437(const std::string& utf8);
