// modElements: the element catalogue as one table, and the lookups over it.
#include "world/elements.h"

#include <array>
#include <cstdint>

#include "world/random.h"

namespace {

// How an element's glyph is found.
enum class GlyphRule : uint8_t { Fixed, Line, Web, ColorByte, RandomLetter, Bear };

// How an element's colour is found from the colour c passed in.
enum class ColorRule : uint8_t {
    // Only this rule reads the row's color byte, so the rows with other rules leave it at 0.
    Fixed,        // the value in the row
    AsIs,         // c
    WhiteOnBack,  // background of c, white foreground, no blink
    DoorStyle,    // c's low three bits as background, white foreground
    Cycling,      // (c + phase) mod 7 + 9
    RandomBright, // 9..15
    Bear,
};

// One row of the catalogue.
struct Element {
    // Null only in kNone. ElementName and ElementGroup must test for it, because building a
    // std::string from a null pointer is undefined.
    const char* name;
    const char* group;
    GlyphRule glyphRule;
    // Read only when glyphRule is Fixed. The rows with another rule hold 0 here, and ElementGlyph
    // works the glyph out instead.
    uint8_t glyph;
    ColorRule colorRule;
    uint8_t color;
    bool stats;
    uint8_t cycle;
    uint8_t p1;
    uint8_t p2;
    // Signed because some rows hold -1; an unsigned byte would hand 255 to DefaultYStep.
    int8_t yStep;
};

using G = GlyphRule;
using C = ColorRule;

// Stands in for codes that have no element, so the lookups need no error path. Such a code gets
// glyph 0, colour 0, no stats and zero parameters, but a cycle of 1.
constexpr Element kNone{nullptr, nullptr, G::Fixed, 0, C::Fixed, 0, false, 1, 0, 0, 0};

// Codes 0..53.
constexpr std::array<Element, 54> kZZT{{
    {"Empty", "TERRAIN", G::Fixed, 32, C::Fixed, 0x00, false, 1, 0, 0, 0},
    {"Board Edge", "TERRAIN", G::Fixed, 69, C::WhiteOnBack, 0, false, 1, 0, 0, 0},
    {"Messenger", "MISC", G::Fixed, 84, C::WhiteOnBack, 0, true, 1, 0, 0, 0},
    {"Monitor", "MISC", G::Fixed, 77, C::WhiteOnBack, 0, true, 1, 0, 0, 0},
    {"Player", "ITEMS", G::Fixed, 2, C::Fixed, 0x1F, true, 1, 0, 0, 0},
    {"Ammo", "ITEMS", G::Fixed, 132, C::Fixed, 0x03, false, 1, 0, 0, 0},
    {"Torch", "ITEMS", G::Fixed, 157, C::Fixed, 0x06, false, 1, 0, 0, 0},
    {"Gem", "ITEMS", G::Fixed, 4, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Key", "ITEMS", G::Fixed, 12, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Door", "ITEMS", G::Fixed, 10, C::DoorStyle, 0, false, 1, 0, 0, 0},
    {"Scroll", "ITEMS", G::Fixed, 232, C::Cycling, 0, true, 1, 0, 0, 0},
    {"Passage", "ITEMS", G::Fixed, 240, C::DoorStyle, 0, true, 0, 0, 0, 0},
    {"Duplicator", "ITEMS", G::Fixed, 250, C::AsIs, 0, true, 2, 0, 4, -1},
    {"Bomb", "ITEMS", G::Fixed, 11, C::AsIs, 0, true, 6, 0, 0, 0},
    {"Energizer", "ITEMS", G::Fixed, 127, C::Fixed, 0x05, false, 1, 0, 0, 0},
    {"Star", "PROJECTILE", G::Fixed, 47, C::Cycling, 0, true, 1, 0, 0, 0},
    {"Conveyor: Clockwise", "ITEMS", G::Fixed, 179, C::AsIs, 0, true, 3, 0, 0, 0},
    {"Conveyor: Counter CW", "ITEMS", G::Fixed, 92, C::AsIs, 0, true, 2, 0, 0, 0},
    {"Bullet", "PROJECTILE", G::Fixed, 248, C::Fixed, 0x0F, true, 1, 0, 0, 0},
    {"Water", "TERRAIN", G::Fixed, 176, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Forest", "TERRAIN", G::Fixed, 176, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Solid", "TERRAIN", G::Fixed, 219, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Normal", "TERRAIN", G::Fixed, 178, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Breakable Wall", "TERRAIN", G::Fixed, 177, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Boulder", "TERRAIN", G::Fixed, 254, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Slider: NS", "TERRAIN", G::Fixed, 18, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Slider: EW", "TERRAIN", G::Fixed, 29, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Fake Wall", "TERRAIN", G::Fixed, 178, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Invisible Wall", "TERRAIN", G::Fixed, 176, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Blink Wall", "TERRAIN", G::Fixed, 206, C::AsIs, 0, true, 1, 4, 4, -1},
    {"Transporter", "TERRAIN", G::Fixed, 60, C::AsIs, 0, true, 2, 0, 0, -1},
    {"Line", "TERRAIN", G::Line, 0, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Ricochet", "TERRAIN", G::Fixed, 42, C::Fixed, 0x0A, false, 1, 0, 0, 0},
    {"Blink Ray: Horizontal", "TERRAIN", G::Fixed, 205, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Bear", "CREATURES", G::Bear, 0, C::Bear, 0, true, 3, 8, 0, 0},
    {"Ruffian", "CREATURES", G::Fixed, 5, C::Fixed, 0x0D, true, 1, 4, 4, 0},
    {"Object", "CREATURES", G::Fixed, 2, C::AsIs, 0, true, 3, 1, 0, 0},
    {"Slime", "CREATURES", G::Fixed, 42, C::AsIs, 0, true, 3, 0, 4, 0},
    {"Shark", "CREATURES", G::Fixed, 94, C::Fixed, 0x07, true, 3, 4, 0, 0},
    {"Spinning Gun", "CREATURES", G::Fixed, 24, C::AsIs, 0, true, 2, 4, 4, 0},
    {"Pusher", "CREATURES", G::Fixed, 31, C::AsIs, 0, true, 4, 0, 0, -1},
    {"Lion", "CREATURES", G::Fixed, 234, C::Fixed, 0x0C, true, 2, 4, 0, 0},
    {"Tiger", "CREATURES", G::Fixed, 227, C::Fixed, 0x0B, true, 2, 4, 4, 0},
    {"Blink Ray: Vertical", "TERRAIN", G::Fixed, 186, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Centipede Head", "CREATURES", G::Fixed, 233, C::AsIs, 0, true, 2, 4, 4, 0},
    {"Centipede Segment", "CREATURES", G::Fixed, 79, C::AsIs, 0, true, 2, 0, 0, 0},
    {"Unknown 46", "MISC", G::Fixed, 63, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Blue Text", "TEXT", G::ColorByte, 0, C::Fixed, 0x1F, false, 1, 0, 0, 0},
    {"Green Text", "TEXT", G::ColorByte, 0, C::Fixed, 0x2F, false, 1, 0, 0, 0},
    {"Cyan Text", "TEXT", G::ColorByte, 0, C::Fixed, 0x3F, false, 1, 0, 0, 0},
    {"Red Text", "TEXT", G::ColorByte, 0, C::Fixed, 0x4F, false, 1, 0, 0, 0},
    {"Purple Text", "TEXT", G::ColorByte, 0, C::Fixed, 0x5F, false, 1, 0, 0, 0},
    {"Brown Text", "TEXT", G::ColorByte, 0, C::Fixed, 0x6F, false, 1, 0, 0, 0},
    {"White Text", "TEXT", G::ColorByte, 0, C::Fixed, 0x0F, false, 1, 0, 0, 0},
}};

// Codes 88..99, the elements only Super ZZT has.
constexpr int kSuperFirst = 88;
// A row's position is its code minus kSuperFirst, so the order must not change: Web is at index 2
// and therefore has code 90. A row inserted in the middle would renumber all that follow it.
constexpr std::array<Element, 12> kSuper{{
    {"Floor", "SUPERZ", G::Fixed, 176, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Stone", "SUPERZ", G::RandomLetter, 0, C::RandomBright, 0, true, 1, 0, 0, 0},
    {"Web", "SUPERZ", G::Web, 0, C::AsIs, 0, false, 1, 0, 0, 0},
    {"Spider", "SUPERZ", G::Fixed, 15, C::AsIs, 0, true, 1, 4, 0, 0},
    {"Pairer", "SUPERZ", G::Fixed, 229, C::Fixed, 0x01, true, 1, 4, 0, 0},
    {"Dragon Pup", "SUPERZ", G::Fixed, 148, C::Fixed, 0x04, true, 2, 4, 4, 0},
    {"Roton", "SUPERZ", G::Fixed, 148, C::Fixed, 0x0D, true, 1, 4, 4, 0},
    {"Water E", "SUPERZ", G::Fixed, 16, C::Fixed, 0x19, false, 1, 0, 0, 0},
    {"Water W", "SUPERZ", G::Fixed, 17, C::Fixed, 0x19, false, 1, 0, 0, 0},
    {"Water S", "SUPERZ", G::Fixed, 31, C::Fixed, 0x19, false, 1, 0, 0, 0},
    {"Water N", "SUPERZ", G::Fixed, 30, C::Fixed, 0x19, false, 1, 0, 0, 0},
    {"Lava", "SUPERZ", G::Fixed, 111, C::Fixed, 0x4E, false, 1, 0, 0, 0},
}};

// The lookups by catalogue row come through here. Code 90 misses the first table, gives k = 2 and
// finds Web; code 60 gives k = -28 and falls to kNone. The reference points at static data, so it
// stays valid for the whole run.
const Element& Row(int element) {
    if (element >= 0 && element < static_cast<int>(kZZT.size())) return kZZT[static_cast<size_t>(element)];
    int k = element - kSuperFirst;
    if (k >= 0 && k < static_cast<int>(kSuper.size())) return kSuper[static_cast<size_t>(k)];
    return kNone;
}

// Indexed by the connection mask, so it needs exactly one glyph for each of the sixteen values.
// Mask 3 picks 186 and mask 12 picks 205.
constexpr std::array<uint8_t, 16> kLine{249, 208, 210, 186, 181, 188, 187, 185,
                                        198, 200, 201, 204, 205, 202, 203, 206};
// Same indexing as kLine, so a mask computed for one table suits the other. Mask 5 picks 217 here
// and 188 there.
constexpr std::array<uint8_t, 16> kWeb{250, 179, 179, 179, 196, 217, 191, 180,
                                       196, 192, 218, 195, 196, 193, 194, 197};

// Editor code -> Super ZZT number for the elements whose numbers differ.
struct SuperPair {
    uint8_t code;
    uint8_t number;
};
// Some values stand in both columns: code 88 has number 47, while code 47 has number 73. Each pair
// must therefore be applied once and directly, never by replacing values step by step, or 88 would
// run on to 73.
constexpr std::array<SuperPair, 23> kSuperMap{{
    {15, 72}, {18, 69}, {33, 70}, {43, 71}, {47, 73}, {48, 74}, {49, 75}, {50, 76},
    {51, 77}, {52, 78}, {53, 79}, {88, 47}, {89, 64}, {90, 63}, {91, 62}, {92, 61},
    {93, 60}, {94, 59}, {95, 51}, {96, 50}, {97, 49}, {98, 48}, {99, 19},
}};

// Both directions as byte tables: the board readers and writers map every tile run.
constexpr std::array<uint8_t, 256> MappingTable(bool toSuper) {
    // The identity fill has to come first, so that the pairs overwrite it and bytes without a pair
    // map to themselves. For the pair {15, 72} one direction sets t[15] = 72 and the other sets
    // t[72] = 15.
    std::array<uint8_t, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<uint8_t>(i);
    for (const SuperPair& p : kSuperMap) {
        if (toSuper) t[p.code] = p.number;
        else t[p.number] = p.code;
    }
    return t;
}
// Built at compile time, with an entry for every byte value, so a tile byte can index it without a
// range check.
constexpr std::array<uint8_t, 256> kToSuper = MappingTable(true);
constexpr std::array<uint8_t, 256> kFromSuper = MappingTable(false);

}  // namespace

// The colour c matters only to text and the mask only to Line and Web; other elements ignore both.
// A code without an element takes the Fixed path through kNone and gives 0.
int ElementGlyph(int element, int c, int mask, bool bSuperZZT) {
    const Element& e = Row(element);
    switch (e.glyphRule) {
    case G::Fixed: return e.glyph;
    case G::Line: return LineChar(mask);
    case G::Web: return WebChar(mask);
    // A text tile keeps its character in the colour byte, and its visible colour comes from the
    // row. With c = 65 the glyph is 65, the letter A.
    case G::ColorByte: return c & 0xFF;
    // The range is ASCII A to Z. Each call draws again, so two calls for the same tile can differ
    // unless the engine is seeded to the same state before each.
    case G::RandomLetter: return kovrandom::Between(65, 90);
    case G::Bear: return bSuperZZT ? 235 : 153;
    }
    return 0;
}

// Only Cycling uses phase, and only the bear looks at bSuperZZT. AsIs returns c unchanged, without
// cutting it to a byte.
int ElementColor(int element, int c, int phase, bool bSuperZZT) {
    const Element& e = Row(element);
    switch (e.colorRule) {
    case C::Fixed: return e.color;
    case C::AsIs: return c;
    // The mask keeps bits 4 to 6 and drops the blink bit: c = 0xCE gives 0x40 + 0x0F = 0x4F.
    case C::WhiteOnBack: return (c & 0x70) + 0x0F;
    // The door's colour moves from the foreground to the background: c = 0x0C has low bits 4, so
    // the result is 4 * 16 + 15 = 0x4F.
    case C::DoorStyle: return (c & 7) * 16 + 0x0F;
    case C::Cycling: {
        // With c = 15 and phase 3 the sum 18 leaves 4, so the colour is 13. In C++ the remainder
        // takes the sign of the dividend: a sum of -3 leaves -3, which becomes 4 after the
        // correction and again gives 13.
        int m = (c + phase) % 7;
        if (m < 0) m += 7;  // keep the colour bright for odd negative inputs
        return m + 9;
    }
    case C::RandomBright: return kovrandom::Between(9, 15);
    case C::Bear: return bSuperZZT ? 0x02 : 0x06;
    }
    return 0;
}

bool ElementHasStats(int element) { return Row(element).stats; }
int DefaultCycle(int element) { return Row(element).cycle; }
int DefaultP1(int element) { return Row(element).p1; }
int DefaultP2(int element) { return Row(element).p2; }
int DefaultYStep(int element) { return Row(element).yStep; }

// These are Line and Web, the two elements whose glyph depends on the mask. Another element given
// a mask-based glyph rule has to be added here too.
bool ElementConnects(int element) { return element == 31 || element == 90; }

// A mask outside 0..15 gives 0, which differs from mask 0, whose glyph is 249.
int LineChar(int mask) { return mask >= 0 && mask < 16 ? kLine[static_cast<size_t>(mask)] : 0; }
int WebChar(int mask) { return mask >= 0 && mask < 16 ? kWeb[static_cast<size_t>(mask)] : 0; }

// Codes from 54 up, the Super ZZT-only ones among them, become 0, which is Empty.
int ZZTSaveCode(int element) { return element < 54 ? element : 0; }

std::string ElementName(int element) {
    const char* n = Row(element).name;
    return n ? n : std::string();
}

std::string ElementGroup(int element) {
    const char* g = Row(element).group;
    return g ? g : std::string();
}

// An element without an entry and an unused parameter both come back as an empty string, so
// callers need only one test. Element 29 with n = 2 gives "0-8,Fire Interval".
std::string ParameterDescription(int element, int n) {
    struct Described {
        int element;
        const char* p[3];
    };
    // The lion's label is spelled as the editor has always shown it.
    static constexpr std::array<Described, 19> kDescribed{{
        {11, {"", "", "DEST,Destination"}},
        {12, {"0-6,Position (6=duplicate)", "0-8,Rate", ""}},
        {13, {"0-8,Countdown (0=not set)", "", ""}},
        {15, {"0-1,Origin (From Enemy)", "0-255,Life Cycles Left", ""}},
        {18, {"0-1,Origin (From Enemy)", "", ""}},
        {29, {"0-8,Start Interval", "0-8,Fire Interval", "0-8,Current Position"}},
        {34, {"0-8,Sensitivity", "", ""}},
        {35, {"0-8,Intelligence", "0-8,Resting Time", ""}},
        {36, {"0-255,Object Character", "0-1,#LOCKed? (Unable to receive messages)", ""}},
        {37, {"0-8,Current Position", "0-8,Spread Interval", ""}},
        {38, {"0-8,Intelligence", "", ""}},
        {39, {"0-8,Intelligence", "0-127,Firing Rate", "0-1,Firing Type (checked=stars)"}},
        {41, {"0-8,Intellicence", "", ""}},
        {42, {"0-8,Intelligence", "0-127,Firing Rate", "0-1,Firing Type (checked=stars)"}},
        {44, {"0-8,Intelligence", "0-8,Deviance", ""}},
        {91, {"0-8,Intelligence", "", ""}},
        {92, {"0-8,Intelligence", "", ""}},
        {93, {"0-8,Intelligence", "0-8,Switch Rate", ""}},
        {94, {"0-8,Intelligence", "0-8,Switch Rate", ""}},
    }};
    // Parameters count from 1 but p from 0; this check keeps n - 1 within the three entries.
    if (n < 1 || n > 3) return {};
    for (const Described& d : kDescribed)
        if (d.element == element) return d.p[n - 1];
    return {};
}

// Numbers outside a byte come back unchanged rather than being wrapped into the table. Number 47
// gives code 88.
int FromSuperZZT(int number) {
    return number >= 0 && number < 256 ? kFromSuper[static_cast<size_t>(number)] : number;
}

// The opposite direction, with the same treatment of values outside a byte: code 88 gives 47, and
// code 47 gives 73.
int ToSuperZZT(int code) { return code >= 0 && code < 256 ? kToSuper[static_cast<size_t>(code)] : code; }
