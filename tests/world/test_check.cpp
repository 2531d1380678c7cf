// World Check: one small world per rule with exactly its finding, the same world mended with none,
// the messages as an author reads them, and a one-board recheck equal to a whole check.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/checkfixture.h"
#include "support/paths.h"
#include "world/check.h"
#include "world/zztworld.h"

namespace {

using worldcheck::Finding;
using worldcheck::Severity;

// A stat of `id` at the 1-based cell (x, y) of board b with `code` (lines end in "\r").
int Put(clsZZTWorld& w, int b, int x, int y, int id, const std::string& code = {}) {
    // Callers pass 1-based cells, as stats and findings have them, while these board calls take
    // 0-based ones, so (20,10) is written at (19,9).
    w.SetBoardID(b, x - 1, y - 1, id);
    w.SetBoardCol(b, x - 1, y - 1, 0x0F);
    const int n = w.CreateStat(b, x - 1, y - 1);
    // Without code the stat is left as CreateStat made it, which the bind cases need: they set its
    // length themselves afterwards.
    if (!code.empty()) w.SetObjectOOP(b, n, code);
    return n;
}

constexpr int kObject = 36;
constexpr int kPassage = 11;
constexpr int kLion = 41;

// Board 1 is the start board; on it stands @a, which has the label :hit.
clsZZTWorld BaseWorld(bool super = false) {
    // The cases rely on there being no board 2: it is the first number an exit or passage can name
    // in vain.
    clsZZTWorld w(super);  // boards 0 and 1
    w.SetStartBoard(1);
    w.SetBoardName(1, "Room");
    // The player is stat 0, so @a becomes stat 1 and the first object a case adds becomes stat 2.
    // Sends to a:hit, zaps and binds in the cases below all aim at this object.
    Put(w, 1, 5, 5, kObject, "@a\r#end\r:hit\r#die\r");
    return w;
}

// What is not information.
std::vector<Finding> Problems(const clsZZTWorld& w) {
    // A check also tells the start board and the world's size as information, so without this
    // filter even a mended world would never come out empty.
    std::vector<Finding> out;
    for (const Finding& f : worldcheck::CheckWorld(w))
        if (f.Level != Severity::Info) out.push_back(f);
    return out;
}

std::string Describe(const std::vector<Finding>& fs) {
    std::string s;
    // One line per finding, so a failed count shows what was found, and "(none)" gives the mended
    // worlds a fixed text to compare with.
    for (const Finding& f : fs) s += std::string(worldcheck::SeverityName(f.Level)) + " " + f.Rule + ": " + f.Message + "\n";
    return s.empty() ? "(none)" : s;
}

// One rule and the finding it must give. The same make function builds both halves of the test,
// each time on a fresh base world, so it must leave that world free of problems when broken is
// false.
struct Case {
    const char* name;
    Severity level;
    const char* rule;
    int line;  // the code line the finding names; 0 none
    // Makes the world show the problem (broken) or not.
    std::function<void(clsZZTWorld&, bool broken)> make;
};

// An object @o at (20,10) on board 1 running `bad` or `good`.
Case Code(const char* name, Severity level, const char* rule, int line, std::string bad, std::string good) {
    // The lambda takes both strings by value because it is kept in the static case list, long
    // after this function's arguments are gone.
    return {name, level, rule, line, [bad, good](clsZZTWorld& w, bool broken) {
                Put(w, 1, 20, 10, kObject, broken ? bad : good);
            }};
}

const std::vector<Case>& Cases() {
    // A static inside the function is built on first use. The list is already asked for its size
    // while the test suite is being registered, before main runs.
    static const std::vector<Case> cases = {
        {"BoardTooLarge", Severity::Error, "board-too-large", 0,
         [](clsZZTWorld& w, bool broken) {
             std::string code;
             // Each line is 49 bytes with its "\r", so the code is 420 * 49 = 20580 bytes or 300 *
             // 49 = 14700. Both stay below 32767, so code-too-long does not join in.
             const int lines = broken ? 420 : 300;
             for (int i = 0; i < lines; ++i) code += "This line of text is here to make the code long.\r";
             Put(w, 1, 20, 10, kObject, code);
         }},
        {"ExitToMissingBoard", Severity::Error, "missing-board", 0,
         [](clsZZTWorld& w, bool broken) { w.board(1).InfoRef().BoardE = broken ? 7 : 1; }},
        {"PassageToMissingBoard", Severity::Error, "missing-board", 0,
         [](clsZZTWorld& w, bool broken) {
             const int n = Put(w, 1, 20, 10, kPassage);
             // P3 is the passage's destination board. Board 2 does not exist here; board 1 leads
             // back to the same board, which is allowed.
             w.board(1).StatRef(n).P3 = broken ? 2 : 1;
         }},
        {"BindToLaterStat", Severity::Error, "bad-bind", 0,
         [](clsZZTWorld& w, bool broken) {
             // A negative length -n binds an object to the code of stat n. The two objects are
             // stats 2 and 3: broken, stat 2 gets -3 and points forward; mended, stat 3 gets -1
             // and points back to @a.
             const int first = Put(w, 1, 20, 10, kObject);
             const int second = Put(w, 1, 21, 10, kObject, "#end\r");
             if (broken) w.SetObjectLength(1, first, static_cast<int16_t>(-second));
             else w.SetObjectLength(1, second, -1);
         }},
        {"BindPastStatCount", Severity::Error, "bad-bind", 0,
         [](clsZZTWorld& w, bool broken) {
             const int n = Put(w, 1, 20, 10, kObject);
             // The board holds stats 0 to 2 at this point, so -9 names a stat that is not there,
             // while -1 names @a.
             w.SetObjectLength(1, n, static_cast<int16_t>(broken ? -9 : -1));
         }},
        {"StatBeyondTheBoard", Severity::Error, "stat-off-board", 0,
         [](clsZZTWorld& w, bool broken) {
             const int n = Put(w, 1, 20, 10, kLion);
             // The board is 60 columns wide, so 61 is the first value past column 60 and its
             // border. The mended half uses 0 to show that the check accepts the border column on
             // the left.
             w.board(1).StatRef(n).X = static_cast<uint8_t>(broken ? 61 : 0);
         }},
        Code("BadCommand", Severity::Error, "bad-command", 2, "@o\r#open\r", "@o\r#open\r:open\r"),
        Code("BadCommandAfterMoves", Severity::Error, "bad-command", 1, "/n/s#jump\r", "/n/s#hit\r:hit\r"),
        Code("BadDirectionOfGo", Severity::Error, "bad-direction", 1, "#go up\r", "#go rndp cw n\r"),
        Code("BadDirectionOfMove", Severity::Error, "bad-direction", 1, "/n/northeast\r", "/n/rndne\r"),
        Code("BadDirectionOfTry", Severity::Error, "bad-direction", 1, "?i#try opp there\r", "?i#try opp seek\r"),
        Code("BadDirectionOfShoot", Severity::Error, "bad-direction", 1, "#shoot ccw flow2\r", "#shoot ccw flow\r"),
        Code("BadBecome", Severity::Error, "bad-element", 1, "#become dragon\r", "#become red lion\r"),
        Code("BadPut", Severity::Error, "bad-element", 1, "#put n blue gem2\r", "#put n blue gem\r"),
        Code("BadChangeFrom", Severity::Error, "bad-element", 1, "#change rock boulder\r", "#change yellow boulder empty\r"),
        Code("BadChangeTo", Severity::Error, "bad-element", 1, "#change boulder rock\r", "#change boulder water\r"),
        Code("BadIfAny", Severity::Error, "bad-element", 1, "#if any green dor #end\r", "#if any green door #end\r"),
        Code("SuperZZTElementInZZT", Severity::Error, "bad-element", 1, "#put s lava\r", "#put s forest\r"),
        Code("SendToMissingLabel", Severity::Warning, "missing-label", 1, "#send a:run\r", "#send a:hit\r"),
        Code("SendToOwnMissingLabel", Severity::Warning, "missing-label", 1, "#send run\r", "#send run\r:run\r"),
        Code("ZapOfMissingLabel", Severity::Warning, "missing-label", 1, "#zap a:run\r", "#zap a:hit\r"),
        Code("RestoreOfMissingLabel", Severity::Warning, "missing-label", 3, "#end\r'hot\r#restore hit\r",
             "#end\r'hit\r#restore hit\r"),
        Code("SendToMissingObject", Severity::Warning, "unknown-object", 1, "#send b:hit\r", "#send a:restart\r"),
        Code("TargetLabelOfMissingObject", Severity::Warning, "unknown-object", 1, "#b:hit\r", "#a:hit\r"),
        Code("TargetLabelAfterIf", Severity::Warning, "missing-label", 1, "#if contact a:run\r",
             "#if contact others:run\r#if contact then a:hit\r"),
        Code("BindToMissingObject", Severity::Warning, "bind-unknown-object", 1, "#bind b\r", "#bind a\r"),
        {"TooManyFlags", Severity::Warning, "too-many-flags", 11,
         [](clsZZTWorld& w, bool broken) {
             std::string code;
             for (int i = 0; i < (broken ? 11 : 10); ++i) code += "#set f" + std::to_string(i) + "\r";
             // Naming f0 and f1 again must not count as new flags; otherwise the mended world with
             // its ten names would be reported too.
             code += "#set f0\r#clear f1\r";
             Put(w, 1, 20, 10, kObject, code);
         }},
        {"TooManyStats", Severity::Warning, "too-many-stats", 0,
         [](clsZZTWorld& w, bool broken) {
             if (broken) {
                 w.board(1).InfoRef().StatCount = -1;
             }
         }},
        {"PlayerClone", Severity::Warning, "player-clone", 0,
         [](clsZZTWorld& w, bool broken) { w.SetBoardID(1, 40, 20, broken ? 4 : 0); }},
        {"NoPlayer", Severity::Warning, "no-player", 0,
         [](clsZZTWorld& w, bool broken) {
             // The player's stat moves off its tile; the tile is then cleared.
             int x = 0, y = 0;
             // The place is read before the stat moves, so that the clearing below hits the tile
             // the player stood on and not the new column 40.
             w.GetStatLocation(1, 0, x, y);
             if (!broken) return;
             w.board(1).StatRef(0).X = 40;
             w.SetBoardID(1, x - 1, y - 1, 0);
         }},
        {"TwoStatsOnOneCell", Severity::Warning, "shared-cell", 0,
         [](clsZZTWorld& w, bool broken) {
             Put(w, 1, 20, 10, kLion);
             const int n = Put(w, 1, 21, 10, kLion);
             if (broken) {
                 // The second lion is made on its own cell and then moved onto the first one's,
                 // (20,10).
                 w.board(1).StatRef(n).X = 20;
                 // In 0-based cells (20,9) is (21,10), the cell the second lion left. Clearing it
                 // keeps a lion tile without a stat out of the world, so the shared cell is the
                 // sole oddity.
                 w.SetBoardID(1, 20, 9, 0);
             }
         }},
        {"UndefinedElement", Severity::Warning, "undefined-element", 0,
         [](clsZZTWorld& w, bool broken) { w.SetBoardID(1, 30, 3, broken ? 60 : 53); }},
    };
    return cases;
}

// The parameter is an index into Cases(), from which both the test body and the name generator
// look up the case.
class EachRule : public ::testing::TestWithParam<size_t> {};

// Exactly one finding is demanded, so a case also fails when a second rule fires on the same
// mistake. The mended world is built anew rather than repaired from the broken one.
TEST_P(EachRule, FindsExactlyItsProblemAndNothingOnceMended) {
    const Case& c = Cases()[GetParam()];
    clsZZTWorld broken = BaseWorld();
    c.make(broken, true);
    const std::vector<Finding> found = Problems(broken);
    // This must stop the test on a wrong count, since the checks below read found[0].
    ASSERT_EQ(found.size(), 1u) << Describe(found);
    EXPECT_EQ(found[0].Rule, c.rule) << found[0].Message;
    EXPECT_EQ(found[0].Level, c.level) << found[0].Message;
    EXPECT_EQ(found[0].Line, c.line) << found[0].Message;
    EXPECT_EQ(found[0].Board, 1) << found[0].Message;
    // Searching backwards from position 0 can match at the very start alone, so this tests the
    // beginning of the message.
    EXPECT_EQ(found[0].Message.rfind("Board 1 'Room'", 0), 0u) << found[0].Message;

    clsZZTWorld mended = BaseWorld();
    c.make(mended, false);
    EXPECT_EQ(Describe(Problems(mended)), "(none)");
}

// Range leaves out its end, so the indices run from 0 to size - 1. The case names become test
// names and must therefore be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(WorldCheck, EachRule, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) { return Cases()[i.param].name; });

TEST(WorldCheck, SaysWhereAndWhyAsAnAuthorReadsIt) {
    clsZZTWorld w;
    // A new world has boards 0 and 1; two more make board 3 the last one.
    for (int i = 0; i < 2; ++i) w.CreateNewBoard();
    w.SetBoardName(3, "Armory");
    Put(w, 3, 12, 7, kObject, "@guard\r#end\r:touch\r#open\r");
    const std::vector<Finding> found = Problems(w);
    ASSERT_EQ(found.size(), 1u) << Describe(found);
    EXPECT_EQ(found[0].Message,
              "Board 3 'Armory', object @guard at (12,7), line 4: #OPEN is neither a command nor a label of this "
              "object; the game will stop it with ERR: Bad command OPEN.");
    EXPECT_EQ(found[0].Stat, 1);
    EXPECT_EQ(found[0].X, 12);
    EXPECT_EQ(found[0].Y, 7);
}

TEST(WorldCheck, CodeTooLongForTheGame) {
    for (const size_t size : {size_t{32767}, size_t{32768}}) {
        clsZZTWorld w = BaseWorld();
        // The stat is changed directly to reach a size that its 16-bit length field cannot
        // express.
        Stat& s = w.board(1).StatRef(1);
        s.Code.resize(size, ' ');
        // Length is the same in both rounds, so the check can tell 32767 from 32768 by the real
        // size of the code alone.
        s.Length = 32767;
        std::vector<std::string> rules;
        for (const Finding& f : Problems(w)) rules.push_back(f.Rule);
        // Such code cannot fit the game's board memory either.
        const std::vector<std::string> expected =
            size > 32767 ? std::vector<std::string>{"board-too-large", "code-too-long"}
                         : std::vector<std::string>{"board-too-large"};
        // The order counts as well: the board's finding comes before the stat's.
        EXPECT_EQ(rules, expected);
    }
}

TEST(WorldCheck, CodeOfABoundObjectIsCheckedOnceWhereItIsWritten) {
    clsZZTWorld w = BaseWorld();
    // The code's owner is created first, because a bind may point only to an earlier stat.
    const int n = Put(w, 1, 20, 10, kObject, "#go up\r");
    const int bound = Put(w, 1, 22, 10, kObject);
    w.SetObjectLength(1, bound, static_cast<int16_t>(-n));
    // And a bound object answers to the name of the code it runs.
    Put(w, 1, 24, 10, kObject, "#send a:hit\r");
    const std::vector<Finding> found = Problems(w);
    // Two objects run the bad #go, yet one finding is expected, and it names the stat that holds
    // the text.
    ASSERT_EQ(found.size(), 1u) << Describe(found);
    EXPECT_EQ(found[0].Stat, n);
}

TEST(WorldCheck, SuperZZTTakesItsOwnElementsAndSixteenFlags) {
    clsZZTWorld w = BaseWorld(true);
    std::string code = "#put s lava\r#become floor\r";
    // The flags f0 to f15 are exactly the sixteen allowed, so this world must still be free of
    // problems.
    for (int i = 0; i < 16; ++i) code += "#set f" + std::to_string(i) + "\r";
    Put(w, 1, 20, 10, kObject, code);
    EXPECT_EQ(Describe(Problems(w)), "(none)");
    // The seventeenth flag is set by another object, which shows that flags are counted across
    // objects. The finding belongs to that object: stat 3, after the player, @a and the one above.
    Put(w, 1, 21, 10, kObject, "#set f16\r");
    const std::vector<Finding> found = Problems(w);
    ASSERT_EQ(found.size(), 1u) << Describe(found);
    EXPECT_EQ(found[0].Rule, "too-many-flags");
    EXPECT_EQ(found[0].Stat, 3);
}

TEST(WorldCheck, TellsTheStartBoardAndTheWorldsSize) {
    clsZZTWorld w = BaseWorld();
    std::vector<uint8_t> bytes;
    std::string error;
    // The expected size is taken from a real encoding of the same world, so the message is held to
    // what saving would write.
    ASSERT_TRUE(w.EncodeWorld(bytes, error)) << error;
    std::vector<std::string> info;
    for (const Finding& f : worldcheck::CheckWorld(w))
        if (f.Level == Severity::Info && f.Rule != "unreachable-board") info.push_back(f.Message);
    EXPECT_EQ(info, (std::vector<std::string>{"The start board is Board 1 'Room'.",
                                              "The world takes " + std::to_string(bytes.size()) + " bytes."}));
}

TEST(WorldCheck, TellsTheBoardsNoPathReaches) {
    clsZZTWorld w = BaseWorld();
    w.CreateNewBoard();
    w.SetBoardName(2, "Cellar");
    // Runs a whole new check at each call and holds the world by reference, so the second call
    // sees the passage added in between.
    auto unreachable = [&w] {
        std::vector<std::string> out;
        for (const Finding& f : worldcheck::CheckWorld(w))
            if (f.Rule == "unreachable-board") out.push_back(f.Message);
        return out;
    };
    // The title screen is never counted: Delete Unused Boards keeps it.
    EXPECT_EQ(unreachable(), (std::vector<std::string>{"Board 2 'Cellar': no path of board edges and passages leads "
                                                       "here from the start board; Delete Unused Boards would remove "
                                                       "it."}));
    const int n = Put(w, 1, 20, 10, kPassage);
    // A single passage from the start board is enough; board 2 needs no way back.
    w.board(1).StatRef(n).P3 = 2;
    EXPECT_EQ(unreachable(), std::vector<std::string>{});
}

TEST(WorldCheck, ARecheckOfOneBoardEqualsAWholeCheck) {
    clsZZTWorld w = BaseWorld();
    w.CreateNewBoard();
    // Six flags on the board that is not rechecked. With the five of the second step they make
    // eleven, one over the limit, so a recheck of board 1 has to count board 2's flags too.
    Put(w, 2, 3, 3, kObject, "#set x1\r#set x2\r#set x3\r#set x4\r#set x5\r#set x6\r");
    worldcheck::Checker checker;
    checker.CheckAll(w);
    // Each step changes board 1 only: a new bad line, the flags that pass the limit, a mend.
    const std::vector<std::string> steps = {"#go up\r", "#set y1\r#set y2\r#set y3\r#set y4\r#set y5\r", "#end\r"};
    for (const std::string& code : steps) {
        // The whole code of @a is replaced, so each step also undoes the one before: the bad
        // direction is gone in step two and the extra flags in step three.
        w.SetObjectOOP(1, 1, "@a\r" + code + ":hit\r");
        checker.CheckBoard(w, 1);
        // All findings are compared, information included, so the recheck must also renew what
        // concerns the whole world, such as its size in bytes, which changes with the code.
        EXPECT_EQ(checker.Findings(), worldcheck::CheckWorld(w)) << code;
    }
    EXPECT_EQ(checker.Count(Severity::Error), 0);
}

}  // namespace

// Each real world's errors and warnings, read one by one against the world's content.
TEST(WorldCheckRealWorlds, FindExactlyTheConfirmedProblems) {
    KOV_REQUIRE_WORLDS();
    for (const std::filesystem::path& file : kovtest::RealWorlds()) {
        SCOPED_TRACE(file.string());
        clsZZTWorld w;
        std::string error, warning;
        // A world that fails to load ends the whole test, whereas a difference in the findings
        // below lets the remaining worlds be checked.
        ASSERT_TRUE(w.LoadWorld(file.string(), error, warning)) << error;
        EXPECT_EQ(kovtest::ProblemLines(worldcheck::CheckWorld(w)), kovtest::ConfirmedFindings(file));
    }
}
