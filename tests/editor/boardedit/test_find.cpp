// Find and replace across a world: a table of searches over a real world in each kind of text,
// the rules of matching (letter case, bound code, several matches on a line), and replacing.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "editor/boardedit/find.h"
#include "support/paths.h"
#include "worldchecks.h"
#include "world/zztworld.h"

namespace boardedit {
void PrintTo(const FindMatch& m, std::ostream* os) {
    *os << FindKindName(m.Kind) << " board " << m.Board << " stat " << m.Stat << " line " << m.Line << " at " << m.X
        << "," << m.Y << " flag " << m.Flag << " \"" << m.Text << "\" " << m.Start << "+" << m.Length;
}
}  // namespace boardedit

using boardedit::FindKind;
using boardedit::FindMatch;

namespace {

clsZZTWorld Town() {
    clsZZTWorld w;
    std::string error, warning;
    EXPECT_TRUE(w.LoadWorld((kovtest::WorldsDir() / "TOWN.ZZT").string(), error, warning)) << error;
    return w;
}

std::vector<FindMatch> Find(const clsZZTWorld& w, const std::string& text, bool regex = false) {
    std::string error;
    auto found = boardedit::FindInWorld(w, {text, regex}, error);
    EXPECT_EQ(error, "");
    return found;
}

// The code a stat holds, as bytes.
std::string CodeOf(const clsZZTBoard& b, int n) {
    const Stat& s = b.GetStat(n);
    return s.Length > 0 ? std::string(s.Code.begin(), s.Code.begin() + s.Length) : std::string();
}

}  // namespace

TEST(Find, TableOfSearchesOverARealWorld) {
    KOV_REQUIRE_WORLDS();
    const clsZZTWorld w = Town();
    struct Case {
        std::string text;
        bool regex;
        size_t count;
        FindMatch first;  // Kind, Board, Stat, Line, X, Y, Flag, Text, Start, Length
    };
    const std::vector<Case> cases = {
        // A flag, a line of code and a board title, letter case ignored.
        {"secret", false, 3, {FindKind::Flag, -1, -1, 0, -1, -1, 0, "SECRET", 0, 6}},
        {"SECRET PASSAGE", false, 1, {FindKind::BoardTitle, 26, -1, 0, -1, -1, -1, "Secret Passage", 0, 14}},
        {"@vendor", false, 1, {FindKind::Name, 2, 2, 1, 20, 8, -1, "@Vendor", 0, 7}},
        {"inmate number", false, 1, {FindKind::Scroll, 21, 39, 3, 34, 15, -1, "$Inmate Number 15925", 1, 13}},
        {"hidden the secret", false, 1,
         {FindKind::Code, 21, 38, 14, 34, 11, -1, "     \"I have hidden the secret to the", 13, 17}},
        {"lab [0-9]", true, 4, {FindKind::BoardTitle, 14, -1, 0, -1, -1, -1, "Lab 2", 0, 5}},
        {"^@BLUE$", true, 5, {FindKind::Name, 29, 1, 1, 20, 2, -1, "@blue", 0, 5}},
        {"#(give|take) gems", true, 3, {FindKind::Code, 2, 2, 16, 20, 8, -1, "#take gems 1 ca", 0, 10}},
        // Plain text takes brackets as they stand.
        {"lab [0-9]", false, 0, {}},
        {"no such words here", false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + (c.regex ? " (regex)" : ""));
        const auto found = Find(w, c.text, c.regex);
        ASSERT_EQ(found.size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(found.front(), c.first);
        }
    }
    // The table's first case in full: the world's flag first, then the boards in order.
    const auto secret = Find(w, "secret");
    ASSERT_EQ(secret.size(), 3u);
    EXPECT_EQ(secret[1].Kind, FindKind::Code);
    EXPECT_EQ(secret[1].Board, 21);
    EXPECT_EQ(secret[2].Kind, FindKind::BoardTitle);
    EXPECT_EQ(secret[2].Board, 26);
}

TEST(Find, EveryMatchOfALineIsItsOwnResultAndBoundCodeIsSearchedOnce) {
    clsZZTWorld w = kovtest::Boards(1);
    const int a = kovtest::PutStat(w, 0, 5, 5, kovtest::Code({"@Door", "#end", "'door door"}));
    const int b = kovtest::PutStat(w, 0, 6, 5, "");
    w.board(0).StatRef(b).Length = static_cast<int16_t>(-a);  // runs the code of a
    const auto found = Find(w, "door");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].Kind, FindKind::Name);
    for (const auto& m : found) EXPECT_EQ(m.Stat, a);
    EXPECT_EQ(found[1].Line, 3);
    EXPECT_EQ(found[1].Start, 1u);
    EXPECT_EQ(found[2].Start, 6u);
}

TEST(Find, LetterCaseIsIgnoredForAToZOnly) {
    clsZZTWorld w = kovtest::Boards(1);
    // 0x80 and 0x87 are capital and small C cedilla in code page 437: the game keeps them apart.
    kovtest::PutStat(w, 0, 5, 5, kovtest::Code({"fa\x87" "ade", "FA\x80" "ADE"}));
    EXPECT_EQ(Find(w, "FA\x87").size(), 1u);
    EXPECT_EQ(Find(w, "fa\x87", true).size(), 1u);
    EXPECT_EQ(Find(w, "fa").size(), 2u);
}

TEST(Find, ABadExpressionOrNothingToFindIsRefusedWithAMessage) {
    const clsZZTWorld w = kovtest::Boards(1);
    std::string error;
    EXPECT_TRUE(boardedit::FindInWorld(w, {"(", true}, error).empty());
    EXPECT_NE(error.find("regular expression is not valid"), std::string::npos) << error;
    error.clear();
    EXPECT_TRUE(boardedit::FindInWorld(w, {"", false}, error).empty());
    EXPECT_EQ(error, "There is nothing to find.");
}

TEST(Find, ReplaceChangesCodeNamesAndScrollsButNotTitlesOrFlags) {
    KOV_REQUIRE_WORLDS();
    const clsZZTWorld before = Town();
    clsZZTWorld w = before;
    boardedit::Finder finder;
    std::string error;
    ASSERT_TRUE(finder.Compile({"secret", false}, error));
    const auto found = boardedit::FindInWorld(w, finder);
    const auto r = boardedit::ReplaceInWorld(w, finder, "Riddle");
    EXPECT_EQ(r.Replacements, 1);
    EXPECT_EQ(r.StatsChanged, 1);
    EXPECT_EQ(r.Boards, std::vector<int>{21});
    const auto after = Find(w, "secret");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].Kind, FindKind::Flag);
    EXPECT_EQ(after[1].Kind, FindKind::BoardTitle);
    // Only the line with the match changed; everything else is as it was.
    std::string was = CodeOf(before.board(21), 38), now = CodeOf(w.board(21), 38);
    const size_t at = was.find("secret");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(now, was.replace(at, 6, "Riddle"));
    clsZZTWorld restored = w;
    restored.board(21) = before.board(21);
    EXPECT_TRUE(restored == before);
}

TEST(Find, RegexReplaceUsesTheGroupsOfEachMatch) {
    KOV_REQUIRE_WORLDS();
    clsZZTWorld w = Town();
    boardedit::Finder finder;
    std::string error;
    ASSERT_TRUE(finder.Compile({"#(give|take) gems ([0-9]+)", true}, error)) << error;
    const auto r = boardedit::ReplaceInWorld(w, finder, "#$1 score $2");
    EXPECT_EQ(r.Replacements, 3);
    EXPECT_EQ(Find(w, "#take gems").size(), 0u);
    const auto now = Find(w, "#take score 10 toopoor");
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].Board, 8);
    // Each stat still has its length equal to its code.
    for (int b = 0; b <= w.BoardCount(); ++b)
        for (int n = 0; n <= w.StatCount(b); ++n) {
            const Stat& s = w.board(b).GetStat(n);
            if (s.Length > 0) {
                EXPECT_EQ(static_cast<size_t>(s.Length), s.Code.size());
            }
        }
}

TEST(Find, ReplaceKeepsLineEndsAndEmptyLines) {
    clsZZTWorld w = kovtest::Boards(1);
    const int n = kovtest::PutStat(w, 0, 5, 5, "ab\r\n\r\nxab");  // no line end after the last line
    boardedit::Finder finder;
    std::string error;
    ASSERT_TRUE(finder.Compile({"AB", false}, error));
    EXPECT_EQ(boardedit::ReplaceInWorld(w, finder, "c").Replacements, 2);
    EXPECT_EQ(CodeOf(w.board(0), n), "c\r\rxc");
    // An expression that matches the empty string changes nothing where it matches nothing else.
    ASSERT_TRUE(finder.Compile({"q*", true}, error));
    EXPECT_EQ(boardedit::ReplaceInWorld(w, finder, "Z").Replacements, 0);
    EXPECT_EQ(CodeOf(w.board(0), n), "c\r\rxc");
}
