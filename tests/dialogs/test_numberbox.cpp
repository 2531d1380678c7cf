// The number boxes' reading rule: the number the text begins with, rounded halves to even, kept
// inside the field's range.
#include <gtest/gtest.h>

#include "dialogs/numberbox.h"

namespace {

// Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14 and .5 gives 0. Reading stops at
// the first character that does not continue the number, so "1e3" is 1 and "0x10" is 0. A sign
// must touch its digits, as "- 5" shows.
TEST(NumberBox, ReadsTheNumberTheTextBeginsWith) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42},          {"  42", 42},     {"42 cats", 42},  {"7x", 7},          {"+7", 7},
        {"-12", -12},        {"12.6", 13},     {"12.4", 12},     {"12.5", 12},       {"13.5", 14},
        {"-2.5", -2},        {".5", 0},        {"1.5", 2},       {"5.", 5},          {"1,5", 1},
        {"", 0},             {"-", 0},         {".", 0},         {"abc", 0},         {"a12", 0},
        {"1e3", 1},          {"0x10", 0},      {"\xEF\xBC\x93", 0},  // a full-width three is no digit
        {"00042", 42},       {"- 5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The range is wide enough that no value in this table reaches its ends, which leaves
        // rounding and reading alone to decide the result.
        EXPECT_EQ(dialogs::ReadNumberBox(QString::fromUtf8(c.text), -1000, 1000), c.expected);
    }
}

// 255.6 rounds to 256 and is then brought back to 255. 4294967296 is 2^32, whose low 32 bits are
// 0, so a value that wrapped would show as 0 instead of 32767.
TEST(NumberBox, KeepsValuesInsideTheRange) {
    struct Case {
        const char* text;
        int lowest, highest, expected;
    } cases[] = {
        {"300", 0, 255, 255},
        {"-5", 0, 255, 0},
        {"255.4", 0, 255, 255},
        {"255.6", 0, 255, 255},
        {"40000", 0, 32767, 32767},
        {"-40000", -32768, 32767, -32768},
        {"4294967296", -32768, 32767, 32767},  // past 32 bits
        {"99999999999999999999999999999999", -32768, 32767, 32767},
        {"-99999999999999999999999999999999", -32768, 32767, -32768},
        {"32767.5", -32768, 32767, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dialogs::ReadNumberBox(QString::fromUtf8(c.text), c.lowest, c.highest), c.expected);
    }
}

}  // namespace
