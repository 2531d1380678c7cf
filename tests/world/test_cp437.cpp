// Code page 437 <-> UTF-8: every byte comes back, the game's glyphs are shown, unknowns become '?'.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "world/cp437.h"

TEST(Cp437, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string utf8 = Cp437ToUtf8(all);
    EXPECT_EQ(Utf8ToCp437(utf8), all);
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t c = Cp437ToUnicode(static_cast<uint8_t>(b));
        EXPECT_TRUE(seen.insert(c).second) << "byte " << b << " shares its character";
        EXPECT_EQ(UnicodeToCp437(c), b);
    }
}

TEST(Cp437, KnownGlyphs) {
    const struct {
        int byte;
        const char* utf8;
    } cases[] = {
        {0, ""}, {1, "☺"}, {2, "☻"}, {3, "♥"}, {9, "\t"}, {10, "\n"},
        {13, "\r"}, {16, "►"}, {31, "▼"}, {65, "A"}, {127, "⌂"}, {128, "Ç"}, {158, "₧"},
        {176, "░"}, {179, "│"}, {196, "─"}, {206, "╬"}, {219, "█"}, {225, "ß"}, {227, "π"},
        {249, "∙"}, {250, "·"}, {254, "■"}, {255, "\u00A0"},
    };
    for (const auto& c : cases) {
        const std::string expected = c.byte == 0 ? std::string(1, '\0') : std::string(c.utf8);
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(Cp437ToUtf8(byte), expected) << c.byte;
        EXPECT_EQ(Utf8ToCp437(expected), byte) << c.byte;
    }
    EXPECT_EQ(Cp437ToUtf8("@door\r\n#end"), "@door\r\n#end");
}

TEST(Cp437, CharactersWithoutAByteBecomeQuestionMarks) {
    const struct {
        std::string utf8, bytes;
    } cases[] = {
        {"€", "?"},
        {"a😀b", "a?b"},
        {"β", "\xE1"},          // typed for sharp s
        {"\xC3", "?"},          // cut short at the end
        {"\xE2\x94", "??"},     // cut short: each stray byte counts
        {"\xC0\xAF", "??"},     // overlong slash
        {"\xED\xA0\x80", "???"},  // surrogate
        {"\x80x", "?x"},        // stray continuation byte
        {"\xC3\xE9", "??"},     // a lead byte followed by another lead byte
        {"\xC3\xC3\xA9", "?\x82"},  // the second lead byte starts the next character (é)
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.bytes) << c.utf8;
}

TEST(Cp437, GlyphCharactersGiveEveryByteItsOwnPrintableCharacter) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t c = Cp437Glyph(static_cast<uint8_t>(b));
        EXPECT_TRUE(seen.insert(c).second) << "byte " << b << " shares its character";
        EXPECT_GE(c, char32_t{0x20}) << "byte " << b << " is shown as a control character";
        EXPECT_EQ(GlyphToCp437(c), b);
    }
    const struct {
        int byte;
        char32_t glyph;
    } layout[] = {{0, 0x2400}, {9, 0x25CB}, {10, 0x25D9}, {13, 0x266A}, {1, 0x263A}, {255, 0x00A0}};
    for (const auto& c : layout) EXPECT_EQ(Cp437Glyph(static_cast<uint8_t>(c.byte)), c.glyph) << c.byte;
    // Typed characters still find their bytes.
    EXPECT_EQ(GlyphToCp437(U'\t'), 9);
    EXPECT_EQ(GlyphToCp437(U'β'), 0xE1);
    EXPECT_EQ(GlyphToCp437(U'€'), -1);
}
