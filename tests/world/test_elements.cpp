// The element catalogue: every row against the documented table, the neighbour glyph tables,
// colour rules, the ZZT save mapping and the Super ZZT number mapping.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "world/elements.h"
#include "world/random.h"

namespace {

// Glyph column values that are not a fixed character.
constexpr int kLineGlyph = -1;
// Markers like this one are negative, so glyph >= 0 is enough to pick out the rows with a fixed
// character.
constexpr int kWebGlyph = -2;
constexpr int kColourByte = -3;
// Rows with this marker or the next get no glyph check in the catalogue test, because one number
// can't describe them. The stone and bear tests cover their characters.
constexpr int kRandomGlyph = -4;
constexpr int kBearGlyph = -5;

struct Row {
    int code;
    const char* name;
    const char* group;
    int glyph;
    // The words must be compared before the text is parsed as hex: std::stoi with base 16 reads
    // "c" as 12 and stops at the first non-hex letter, so "door" would give 13 instead of an
    // error.
    std::string colour;  // "c", "edge", "door", "cycle", "random", "bear" or a fixed hex value
    bool stats;
    int cycle, p1, p2, yStep;
};

// One row per element, with the values in the order of Row's fields. Codes 54 to 87 and 100 to 255
// have no row, and the test for blank codes takes its list from these gaps, so adding a row here
// also removes that code from the blank ones.
const std::vector<Row> kCatalogue = {
    {0, "Empty", "TERRAIN", 32, "0x00", false, 1, 0, 0, 0},
    {1, "Board Edge", "TERRAIN", 69, "edge", false, 1, 0, 0, 0},
    {2, "Messenger", "MISC", 84, "edge", true, 1, 0, 0, 0},
    {3, "Monitor", "MISC", 77, "edge", true, 1, 0, 0, 0},
    {4, "Player", "ITEMS", 2, "0x1F", true, 1, 0, 0, 0},
    {5, "Ammo", "ITEMS", 132, "0x03", false, 1, 0, 0, 0},
    {6, "Torch", "ITEMS", 157, "0x06", false, 1, 0, 0, 0},
    {7, "Gem", "ITEMS", 4, "c", false, 1, 0, 0, 0},
    {8, "Key", "ITEMS", 12, "c", false, 1, 0, 0, 0},
    {9, "Door", "ITEMS", 10, "door", false, 1, 0, 0, 0},
    {10, "Scroll", "ITEMS", 232, "cycle", true, 1, 0, 0, 0},
    {11, "Passage", "ITEMS", 240, "door", true, 0, 0, 0, 0},
    {12, "Duplicator", "ITEMS", 250, "c", true, 2, 0, 4, -1},
    {13, "Bomb", "ITEMS", 11, "c", true, 6, 0, 0, 0},
    {14, "Energizer", "ITEMS", 127, "0x05", false, 1, 0, 0, 0},
    {15, "Star", "PROJECTILE", 47, "cycle", true, 1, 0, 0, 0},
    {16, "Conveyor: Clockwise", "ITEMS", 179, "c", true, 3, 0, 0, 0},
    {17, "Conveyor: Counter CW", "ITEMS", 92, "c", true, 2, 0, 0, 0},
    {18, "Bullet", "PROJECTILE", 248, "0x0F", true, 1, 0, 0, 0},
    {19, "Water", "TERRAIN", 176, "c", false, 1, 0, 0, 0},
    {20, "Forest", "TERRAIN", 176, "c", false, 1, 0, 0, 0},
    {21, "Solid", "TERRAIN", 219, "c", false, 1, 0, 0, 0},
    {22, "Normal", "TERRAIN", 178, "c", false, 1, 0, 0, 0},
    {23, "Breakable Wall", "TERRAIN", 177, "c", false, 1, 0, 0, 0},
    {24, "Boulder", "TERRAIN", 254, "c", false, 1, 0, 0, 0},
    {25, "Slider: NS", "TERRAIN", 18, "c", false, 1, 0, 0, 0},
    {26, "Slider: EW", "TERRAIN", 29, "c", false, 1, 0, 0, 0},
    {27, "Fake Wall", "TERRAIN", 178, "c", false, 1, 0, 0, 0},
    {28, "Invisible Wall", "TERRAIN", 176, "c", false, 1, 0, 0, 0},
    {29, "Blink Wall", "TERRAIN", 206, "c", true, 1, 4, 4, -1},
    {30, "Transporter", "TERRAIN", 60, "c", true, 2, 0, 0, -1},
    {31, "Line", "TERRAIN", kLineGlyph, "c", false, 1, 0, 0, 0},
    {32, "Ricochet", "TERRAIN", 42, "0x0A", false, 1, 0, 0, 0},
    {33, "Blink Ray: Horizontal", "TERRAIN", 205, "c", false, 1, 0, 0, 0},
    {34, "Bear", "CREATURES", kBearGlyph, "bear", true, 3, 8, 0, 0},
    {35, "Ruffian", "CREATURES", 5, "0x0D", true, 1, 4, 4, 0},
    {36, "Object", "CREATURES", 2, "c", true, 3, 1, 0, 0},
    {37, "Slime", "CREATURES", 42, "c", true, 3, 0, 4, 0},
    {38, "Shark", "CREATURES", 94, "0x07", true, 3, 4, 0, 0},
    {39, "Spinning Gun", "CREATURES", 24, "c", true, 2, 4, 4, 0},
    {40, "Pusher", "CREATURES", 31, "c", true, 4, 0, 0, -1},
    {41, "Lion", "CREATURES", 234, "0x0C", true, 2, 4, 0, 0},
    {42, "Tiger", "CREATURES", 227, "0x0B", true, 2, 4, 4, 0},
    {43, "Blink Ray: Vertical", "TERRAIN", 186, "c", false, 1, 0, 0, 0},
    {44, "Centipede Head", "CREATURES", 233, "c", true, 2, 4, 4, 0},
    {45, "Centipede Segment", "CREATURES", 79, "c", true, 2, 0, 0, 0},
    {46, "Unknown 46", "MISC", 63, "c", false, 1, 0, 0, 0},
    {47, "Blue Text", "TEXT", kColourByte, "0x1F", false, 1, 0, 0, 0},
    {48, "Green Text", "TEXT", kColourByte, "0x2F", false, 1, 0, 0, 0},
    {49, "Cyan Text", "TEXT", kColourByte, "0x3F", false, 1, 0, 0, 0},
    {50, "Red Text", "TEXT", kColourByte, "0x4F", false, 1, 0, 0, 0},
    {51, "Purple Text", "TEXT", kColourByte, "0x5F", false, 1, 0, 0, 0},
    {52, "Brown Text", "TEXT", kColourByte, "0x6F", false, 1, 0, 0, 0},
    {53, "White Text", "TEXT", kColourByte, "0x0F", false, 1, 0, 0, 0},
    {88, "Floor", "SUPERZ", 176, "c", false, 1, 0, 0, 0},
    {89, "Stone", "SUPERZ", kRandomGlyph, "random", true, 1, 0, 0, 0},
    {90, "Web", "SUPERZ", kWebGlyph, "c", false, 1, 0, 0, 0},
    {91, "Spider", "SUPERZ", 15, "c", true, 1, 4, 0, 0},
    {92, "Pairer", "SUPERZ", 229, "0x01", true, 1, 4, 0, 0},
    {93, "Dragon Pup", "SUPERZ", 148, "0x04", true, 2, 4, 4, 0},
    {94, "Roton", "SUPERZ", 148, "0x0D", true, 1, 4, 4, 0},
    {95, "Water E", "SUPERZ", 16, "0x19", false, 1, 0, 0, 0},
    {96, "Water W", "SUPERZ", 17, "0x19", false, 1, 0, 0, 0},
    {97, "Water S", "SUPERZ", 31, "0x19", false, 1, 0, 0, 0},
    {98, "Water N", "SUPERZ", 30, "0x19", false, 1, 0, 0, 0},
    {99, "Lava", "SUPERZ", 111, "0x4E", false, 1, 0, 0, 0},
};

// The index is a sum of neighbour bits: 1 north, 2 south, 4 west, 8 east. Mask 5 is north plus
// west and gives 188, the double-line corner open to those two sides; mask 0 gives a lone dot.
const int kLine[16] = {249, 208, 210, 186, 181, 188, 187, 185, 198, 200, 201, 204, 205, 202, 203, 206};
// Same bits as kLine, but with single lines. A neighbour on one side draws the same full stroke as
// neighbours on both, so masks 1, 2 and 3 are all 179, and 4, 8 and 12 are all 196.
const int kWeb[16] = {250, 179, 179, 179, 196, 217, 191, 180, 196, 192, 218, 195, 196, 193, 194, 197};

// Values with the top bit set (0x9C, 0xF8, 0xFF) are there to show that the edge and door rules
// drop it, while the "c" rule passes it through unchanged.
const int kColours[] = {0x00, 0x07, 0x0C, 0x1E, 0x47, 0x9C, 0xF8, 0xFF};
// The cycling colours repeat every 7 phases, so 6 and 13 must give the same result. For the other
// colour rules the phase must make no difference.
const int kPhases[] = {0, 1, 3, 5, 6, 13};

// Returns a pointer into kCatalogue, or nullptr for a code without a row. The table is constant,
// so the pointer stays good for the whole run.
const Row* Find(int code) {
    for (const Row& r : kCatalogue)
        if (r.code == code) return &r;
    return nullptr;
}

}  // namespace

TEST(Elements, EveryCatalogueRowMatchesItsColumns) {
    for (const Row& r : kCatalogue) {
        SCOPED_TRACE("element " + std::to_string(r.code));
        EXPECT_EQ(ElementName(r.code), r.name);
        EXPECT_EQ(ElementGroup(r.code), r.group);
        EXPECT_EQ(ElementHasStats(r.code), r.stats);
        EXPECT_EQ(DefaultCycle(r.code), r.cycle);
        EXPECT_EQ(DefaultP1(r.code), r.p1);
        EXPECT_EQ(DefaultP2(r.code), r.p2);
        EXPECT_EQ(DefaultYStep(r.code), r.yStep);
        // Connecting is not a column of its own: exactly the line and web rows, whose glyph
        // depends on the neighbours, must report it.
        EXPECT_EQ(ElementConnects(r.code), r.glyph == kLineGlyph || r.glyph == kWebGlyph);
        for (int c : kColours) {
            if (r.glyph >= 0) { EXPECT_EQ(ElementGlyph(r.code, c, 0), r.glyph); }
            if (r.glyph == kColourByte) { EXPECT_EQ(ElementGlyph(r.code, c, 0), c); }
            for (int phase : kPhases) {
                // Rows without a fourth argument get the ZZT look, which is why the bear is
                // expected as 0x06 here. A random colour can only be held to its range, 9 to 15.
                const int got = ElementColor(r.code, c, phase);
                if (r.colour == "c") { EXPECT_EQ(got, c); }
                else if (r.colour == "edge") { EXPECT_EQ(got, (c & 0x70) + 0x0F); }
                else if (r.colour == "door") { EXPECT_EQ(got, (c & 7) * 16 + 0x0F); }
                else if (r.colour == "cycle") { EXPECT_EQ(got, (c + phase) % 7 + 9); }
                else if (r.colour == "random") { EXPECT_TRUE(got >= 9 && got <= 15) << got; }
                else if (r.colour == "bear") { EXPECT_EQ(got, 0x06); }
                else EXPECT_EQ(got, std::stoi(r.colour, nullptr, 16));
            }
        }
        // All 16 neighbour masks are tried on each row, so a fixed glyph is shown to ignore the
        // mask and a connecting one to follow its whole table.
        for (int mask = 0; mask < 16; ++mask) {
            if (r.glyph == kLineGlyph) { EXPECT_EQ(ElementGlyph(r.code, 0x0F, mask), kLine[mask]); }
            if (r.glyph == kWebGlyph) { EXPECT_EQ(ElementGlyph(r.code, 0x0F, mask), kWeb[mask]); }
            // Only the connecting elements look at the mask.
            if (r.glyph >= 0) { EXPECT_EQ(ElementGlyph(r.code, 0x0F, mask), r.glyph); }
        }
    }
}

TEST(Elements, CodesWithoutAnElementAreBlank) {
    // Numbers outside a byte must be answered like unused codes, without reading beyond a table at
    // either end.
    std::vector<int> codes = {-1, -200, 256, 1000};
    for (int code = 0; code < 256; ++code)
        if (!Find(code)) codes.push_back(code);
    for (int code : codes) {
        SCOPED_TRACE("code " + std::to_string(code));
        EXPECT_EQ(ElementName(code), "");
        EXPECT_EQ(ElementGroup(code), "");
        // The colour and the mask are deliberately not zero: a blank code must ignore both and
        // still give 0.
        EXPECT_EQ(ElementGlyph(code, 0x41, 15), 0);
        EXPECT_EQ(ElementColor(code, 0x41, 3), 0);
        EXPECT_FALSE(ElementHasStats(code));
        EXPECT_FALSE(ElementConnects(code));
        // The cycle is the one default that is 1 and not 0 for a blank code, the same as for
        // elements without stats in the catalogue.
        EXPECT_EQ(DefaultCycle(code), 1);
        EXPECT_EQ(DefaultP1(code), 0);
        EXPECT_EQ(DefaultP2(code), 0);
        EXPECT_EQ(DefaultYStep(code), 0);
    }
}

TEST(Elements, DocumentedGlyphAndColourExamples) {
    EXPECT_EQ(ElementGlyph(31, 0x0E, 15), 206);
    EXPECT_EQ(ElementGlyph(31, 0x0E, 0), 249);
    EXPECT_EQ(ElementGlyph(90, 0x0E, 5), 217);
    // A text element's colour byte is its character, so 65 shows as the letter A, while the colour
    // drawn comes from the element itself (0x4F for code 50).
    EXPECT_EQ(ElementGlyph(50, 65, 0), 65);
    EXPECT_EQ(ElementColor(50, 65, 0), 0x4F);
    // The door rule moves the low three bits to the background: 0x0C & 7 is 4, and 4 * 16 + 15 is
    // 0x4F.
    EXPECT_EQ(ElementColor(9, 0x0C, 0), 0x4F);
    // The edge rule keeps only the background bits: 0x9C & 0x70 is 0x10, and adding 0x0F gives
    // 0x1F.
    EXPECT_EQ(ElementColor(1, 0x9C, 0), 0x1F);
    // Colour and phase are added before the wrap: (3 + 5) % 7 + 9 is 10. In the next example 4 + 3
    // wraps to 0, which gives 9, the lowest colour of the cycle.
    EXPECT_EQ(ElementColor(10, 3, 5), 10);
    EXPECT_EQ(ElementColor(15, 4, 3), 9);
}

TEST(Elements, BearLooksDifferentInSuperZZT) {
    EXPECT_EQ(ElementGlyph(34, 0x0E, 0, false), 153);
    EXPECT_EQ(ElementColor(34, 0x0E, 0, false), 0x06);
    EXPECT_EQ(ElementGlyph(34, 0x0E, 0, true), 235);
    EXPECT_EQ(ElementColor(34, 0x0E, 0, true), 0x02);
    // No other element depends on the kind of world.
    for (const Row& r : kCatalogue) {
        // The bear is checked above, and stone draws a new value on each call, so two calls could
        // differ for reasons that have nothing to do with the world.
        if (r.code == 34 || r.code == 89) continue;
        // Mask 6 joins south and west, so line and web are compared on a real corner (187 and 191)
        // and not on the lone dot.
        EXPECT_EQ(ElementGlyph(r.code, 0x3A, 6, true), ElementGlyph(r.code, 0x3A, 6, false)) << r.code;
        EXPECT_EQ(ElementColor(r.code, 0x3A, 2, true), ElementColor(r.code, 0x3A, 2, false)) << r.code;
    }
}

TEST(Elements, StoneDrawsEveryLetterAndBrightColourAnew) {
    // A fixed seed makes the draws the same on each run; without it the counts at the end would
    // rest on chance.
    kovrandom::Seed(12345);
    std::set<int> letters, colours;
    for (int i = 0; i < 2000; ++i) {
        int g = ElementGlyph(89, 0, 0);
        int c = ElementColor(89, 0, 0);
        ASSERT_TRUE(g >= 65 && g <= 90) << g;
        ASSERT_TRUE(c >= 9 && c <= 15) << c;
        letters.insert(g);
        colours.insert(c);
    }
    // Each draw was already held to 65 to 90, which is 26 values, so 26 different ones means that
    // every letter came up. The 7 colours from 9 to 15 are proved the same way.
    EXPECT_EQ(letters.size(), 26u);
    EXPECT_EQ(colours.size(), 7u);
}

TEST(Elements, NeighbourTablesRejectMasksOutsideTheTable) {
    for (int mask = 0; mask < 16; ++mask) {
        EXPECT_EQ(LineChar(mask), kLine[mask]) << mask;
        EXPECT_EQ(WebChar(mask), kWeb[mask]) << mask;
    }
    // One step outside each end of the 16 entries, and one far beyond. The result is 0, which
    // can't be mistaken for an entry, as neither table contains 0.
    for (int mask : {-1, 16, 255}) {
        EXPECT_EQ(LineChar(mask), 0) << mask;
        EXPECT_EQ(WebChar(mask), 0) << mask;
        EXPECT_EQ(ElementGlyph(31, 0, mask), 0) << mask;
    }
}

TEST(Elements, ZZTSaveCodeDropsCodesFrom54Up) {
    // Code 53 is the last one kept; 88, for example, is saved as 0, the empty element.
    for (int code = 0; code < 256; ++code) EXPECT_EQ(ZZTSaveCode(code), code < 54 ? code : 0) << code;
}

TEST(Elements, SuperZZTNumberMapping) {
    const std::vector<std::pair<int, int>> pairs = {
        {15, 72}, {18, 69}, {33, 70}, {43, 71}, {47, 73}, {48, 74}, {49, 75}, {50, 76},
        {51, 77}, {52, 78}, {53, 79}, {88, 47}, {89, 64}, {90, 63}, {91, 62}, {92, 61},
        {93, 60}, {94, 59}, {95, 51}, {96, 50}, {97, 49}, {98, 48}, {99, 19}};
    // These collect both sides of the pairs, so the loop below can demand that every value outside
    // them maps to itself.
    std::set<int> codes, numbers;
    for (auto [code, number] : pairs) {
        EXPECT_EQ(ToSuperZZT(code), number) << code;
        EXPECT_EQ(FromSuperZZT(number), code) << number;
        codes.insert(code);
        numbers.insert(number);
    }
    for (int v = 0; v < 256; ++v) {
        if (!codes.count(v)) { EXPECT_EQ(ToSuperZZT(v), v) << v; }
        if (!numbers.count(v)) { EXPECT_EQ(FromSuperZZT(v), v) << v; }
    }
    // ZZT's water shares its number with Super ZZT's lava: it reads back as lava.
    EXPECT_EQ(ToSuperZZT(19), 19);
    EXPECT_EQ(FromSuperZZT(19), 99);
    // These numbers lie between the ones used by the pairs (up to 51 and from 59), so they are
    // kept as read, even though 52 and 53 are text codes that are written as 78 and 79.
    for (int n = 52; n <= 58; ++n) EXPECT_EQ(FromSuperZZT(n), n);
    // The way back holds only for catalogue codes. Code 60 has no row: it is written as 60 but
    // reads back as 93.
    for (const Row& r : kCatalogue)
        if (r.code != 19) { EXPECT_EQ(FromSuperZZT(ToSuperZZT(r.code)), r.code) << r.code; }
}
