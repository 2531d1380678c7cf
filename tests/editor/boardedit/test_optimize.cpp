// The Optimize menu's clean-ups: what each changes, what it leaves, and that the world saved
// afterwards still loads and plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/boardedit/optimize.h"
#include "support/paths.h"
#include "worldchecks.h"

using namespace kovtest;
namespace fs = std::filesystem;

namespace {

TEST(EmptiesToColourZero, RecoloursOnlyEmptiesOfThatBoard) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        clsZZTWorld w = Boards(3, super);
        w.SetBoardCol(1, 0, 0, 0x1F);             // empty, coloured
        w.SetBoardCol(1, 1, 0, 0x80);             // empty, blinking black
        w.SetBoardID(1, 2, 0, 22);                // a normal wall keeps its colour
        w.SetBoardCol(1, 2, 0, 0x0E);
        w.SetBoardID(1, 3, 0, 53);                // white text: the colour byte is its letter
        w.SetBoardCol(1, 3, 0, 'A');
        w.SetBoardCol(2, 0, 0, 0x33);             // another board's empty
        const int player = w.board(1).GetStat(0).X - 1;
        const int playerColour = w.BoardCol(1, player, w.board(1).GetStat(0).Y - 1);

        EXPECT_EQ(boardedit::EmptiesToColourZero(w, 1), 2);
        EXPECT_EQ(w.BoardCol(1, 0, 0), 0);
        EXPECT_EQ(w.BoardCol(1, 1, 0), 0);
        EXPECT_EQ(w.BoardCol(1, 2, 0), 0x0E);
        EXPECT_EQ(w.BoardCol(1, 3, 0), 'A');
        EXPECT_EQ(w.BoardID(1, 3, 0), 53);
        EXPECT_EQ(w.BoardCol(1, player, w.board(1).GetStat(0).Y - 1), playerColour);
        EXPECT_EQ(w.BoardCol(2, 0, 0), 0x33);
        EXPECT_EQ(boardedit::EmptiesToColourZero(w, 1), 0);  // nothing left to do

        EXPECT_EQ(boardedit::EmptiesToColourZeroEverywhere(w), 1);
        EXPECT_EQ(w.BoardCol(2, 0, 0), 0);
        ExpectLoadableAfterSave(w);
    }
}

TEST(ClearStatPointers, ZeroesEveryStatButThePlayer) {
    clsZZTWorld w = Boards(2);
    const int a = PutStat(w, 1, 5, 5, Code({"@a"}));
    const int b = PutStat(w, 1, 6, 5, {});
    w.SetObjectPointer(1, 0, 777);
    w.SetObjectPointer(1, a, 0x12345678);
    w.SetObjectPointer(1, b, -1);
    EXPECT_EQ(boardedit::ClearStatPointers(w, 1), 2);
    EXPECT_EQ(w.board(1).GetStat(0).Pointer, 777);
    EXPECT_EQ(w.board(1).GetStat(a).Pointer, 0);
    EXPECT_EQ(w.board(1).GetStat(b).Pointer, 0);
    EXPECT_EQ(boardedit::ClearStatPointers(w, 1), 0);
    ExpectLoadableAfterSave(w);
}

// One board with objects of these codes (stat 1, 2, ... in order; an empty code is a stat
// without code), and what SimplifyBinds makes of it.
struct BindCase {
    const char* what;
    std::vector<std::string> codes;
    std::vector<int> boundTo;  // per stat: the stat it ends bound to, 0 when it keeps its code
    int savedFrom = 0;         // the stat whose code length is the bytes saved (0: none)
    int element = kObject;     // element of stat 1
};

TEST(SimplifyBinds, BindsToTheNamedObjectOfTheBoard) {
    const std::vector<BindCase> cases = {
        {"a #BIND to an object named in other letter case", {Code({"@DOOR", ":touch", "Locked."}), Code({"#bind door"})},
         {0, 1}, 2},
        {"the whole code goes, further lines included", {Code({"@door"}), Code({"#BIND DOOR", ":touch", "Hello"})},
         {0, 1}, 2},
        {"a trailing space is part of the name", {Code({"@DOOR"}), Code({"#BIND DOOR "})}, {0, 0}},
        {"two objects of the name: the lower number wins",
         {Code({"@door", "one"}), Code({"@door", "two"}), Code({"#bind door"})}, {0, 0, 1}, 3},
        {"a name no object has", {Code({"@door"}), Code({"#bind window"})}, {0, 0}},
        {"#BIND without its space", {Code({"@door"}), Code({"#BINDdoor"})}, {0, 0}},
        {"only a #BIND on the first line counts", {Code({"@door"}), Code({"'note", "#bind door"})}, {0, 0}},
        {"a scroll's @ line names nothing", {Code({"@door"}), Code({"#bind door"})}, {0, 0}, 0, kScroll},
        {"a bind to a later stat stays code: the game binds while reading stats in order",
         {Code({"#bind door"}), Code({"@door"})}, {0, 0}},
        {"code without a line end", {"@door", "#bind door"}, {0, 1}, 2},
        {"bytes above 127 compare as they are", {Code({"@d\x82j\x85"}), Code({"#bind D\x82J\x85"})}, {0, 1}, 2},
    };
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.what);
        clsZZTWorld w = Boards(2);
        std::vector<int> stat;
        std::vector<int16_t> lengths;
        for (size_t i = 0; i < c.codes.size(); ++i) {
            stat.push_back(PutStat(w, 1, 10 + static_cast<int>(i), 10, c.codes[i], i == 0 ? c.element : kObject));
            lengths.push_back(w.ObjectLength(1, stat.back()));
        }
        const std::vector<std::string> before = [&] {
            std::vector<std::string> v;
            for (int n : stat) v.push_back(w.ObjectOOP(1, n));
            return v;
        }();
        const int32_t saved = boardedit::SimplifyBinds(w, 1);
        EXPECT_EQ(saved, c.savedFrom ? lengths[static_cast<size_t>(c.savedFrom - 1)] : 0);
        for (size_t i = 0; i < stat.size(); ++i) {
            SCOPED_TRACE("stat " + std::to_string(stat[i]));
            if (c.boundTo[i]) {
                EXPECT_EQ(w.ObjectLength(1, stat[i]), -c.boundTo[i]);
                EXPECT_EQ(w.ObjectOOP(1, stat[i]), "");
            } else {
                EXPECT_EQ(w.ObjectLength(1, stat[i]), lengths[i]);
                EXPECT_EQ(w.ObjectOOP(1, stat[i]), before[i]);
            }
        }
        ExpectLoadableAfterSave(w);
    }
}

TEST(SimplifyBinds, NamesComeFromTheSameBoardOnly) {
    clsZZTWorld w = Boards(3);
    PutStat(w, 1, 5, 5, Code({"@door"}));
    const int binder = PutStat(w, 2, 5, 5, Code({"#bind door"}));
    const int16_t length = w.ObjectLength(2, binder);
    EXPECT_EQ(boardedit::SimplifyBinds(w, 2), 0);
    EXPECT_EQ(boardedit::SimplifyBindsEverywhere(w), 0);
    EXPECT_EQ(w.ObjectLength(2, binder), length);
    ExpectLoadableAfterSave(w);
}

TEST(SimplifyBinds, EverywhereAddsUpTheBytesOfEveryBoard) {
    clsZZTWorld w = Boards(3);
    int32_t expected = 0;
    for (int b : {0, 2}) {
        PutStat(w, b, 5, 5, Code({"@door"}));
        const int binder = PutStat(w, b, 6, 5, Code({"#bind door", std::string(10 * b, 'x')}));
        expected += w.ObjectLength(b, binder);
    }
    EXPECT_EQ(boardedit::SimplifyBindsEverywhere(w), expected);
    EXPECT_EQ(boardedit::SimplifyBindsEverywhere(w), 0);
    ExpectLoadableAfterSave(w);
}

// Board links of the world below (board: exits and passages), start board 1:
//   0 (title): east exit to 6     1: east exit to 2         2: passage to 4
//   3: passage to 5, north to 1   4: west exit to 2         5: nothing
//   6: south exit to 4
// 3 and 5 are reached only from each other and 6 only from the title screen: all three go.
clsZZTWorld LinkedWorld() {
    clsZZTWorld w = Boards(7);
    w.SetStartBoard(1);
    SetExits(w, 0, 0, 0, 0, 6);
    SetExits(w, 1, 0, 0, 0, 2);
    PutPassage(w, 2, 10, 10, 4);
    PutPassage(w, 3, 10, 10, 5);
    SetExits(w, 3, 1, 0, 0, 0);
    SetExits(w, 4, 0, 0, 2, 0);
    SetExits(w, 6, 0, 4, 0, 0);
    // A stat with a destination that is no passage links nowhere.
    const int n = PutStat(w, 1, 12, 12, Code({"@decoy"}));
    w.SetObjectInfo1(1, n, 0, 0, 0, 0, 0, 5);
    return w;
}

std::vector<std::string> Names(const clsZZTWorld& w) {
    std::vector<std::string> out;
    for (int b = 0; b <= w.BoardCount(); ++b) out.push_back(w.BoardName(b));
    return out;
}

TEST(DeleteUnusedBoards, KeepsWhatTheStartBoardReachesAndRenumbersItsLinks) {
    clsZZTWorld w = LinkedWorld();
    int current = 1;
    const auto r = boardedit::DeleteUnusedBoards(w, current);
    EXPECT_EQ(r.BoardsDeleted, 3);
    EXPECT_EQ(r.LinksRepaired, 0);
    EXPECT_EQ(Names(w), (std::vector<std::string>{"Board 0", "Board 1", "Board 2", "Board 4"}));
    EXPECT_EQ(w.StartBoard(), 1);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(w.board(1).Info().BoardE, 2);
    EXPECT_EQ(w.board(2).GetStat(1).P3, 3);  // the passage follows board 4, now 3
    EXPECT_EQ(w.board(3).Info().BoardW, 2);
    // The title screen is not the start board: its exit to deleted board 6 now leads to the board
    // before it, as deleting a board does.
    EXPECT_EQ(w.board(0).Info().BoardE, 3);
    ExpectLoadableAfterSave(w);
}

TEST(DeleteUnusedBoards, CurrentBoardFollowsItsBoardOrGoesToTheOneBefore) {
    struct Case {
        int current, after;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("current board " + std::to_string(c.current));
        clsZZTWorld w = LinkedWorld();
        int current = c.current;
        boardedit::DeleteUnusedBoards(w, current);
        EXPECT_EQ(current, c.after);
    }
}

TEST(DeleteUnusedBoards, TitleScreenAsStartBoardReachesItsBoards) {
    clsZZTWorld w = LinkedWorld();
    w.SetStartBoard(0);
    int current = 0;
    const auto r = boardedit::DeleteUnusedBoards(w, current);
    // From the title: 6, then 4, then 2; 1, 3 and 5 go.
    EXPECT_EQ(r.BoardsDeleted, 3);
    EXPECT_EQ(Names(w), (std::vector<std::string>{"Board 0", "Board 2", "Board 4", "Board 6"}));
    EXPECT_EQ(w.board(0).Info().BoardE, 3);
    EXPECT_EQ(w.board(3).Info().BoardS, 2);
    EXPECT_EQ(w.board(2).Info().BoardW, 1);
    EXPECT_EQ(w.board(1).GetStat(1).P3, 2);
    ExpectLoadableAfterSave(w);
}

TEST(DeleteUnusedBoards, LinksToBoardsThatNeverExistedLeadNowhereAfterwards) {
    clsZZTWorld w = Boards(4);
    w.SetStartBoard(1);
    SetExits(w, 1, 200, 0, 0, 3);  // north names no board
    const int passage = PutPassage(w, 3, 4, 4, 9);
    int current = 1;
    const auto r = boardedit::DeleteUnusedBoards(w, current);
    EXPECT_EQ(r.BoardsDeleted, 1);  // board 2
    EXPECT_EQ(r.LinksRepaired, 2);
    EXPECT_EQ(w.board(1).Info().BoardN, 0);
    EXPECT_EQ(w.board(1).Info().BoardE, 2);
    EXPECT_EQ(w.board(2).GetStat(passage).P3, 2);  // its own board
    ExpectLoadableAfterSave(w);
}

TEST(DeleteUnusedBoards, AWorldWhereEveryBoardIsUsedStaysAsItWas) {
    clsZZTWorld w = LinkedWorld();
    SetExits(w, 1, 3, 6, 0, 2);
    std::vector<uint8_t> before, after;
    std::string error;
    ASSERT_TRUE(w.EncodeWorld(before, error));
    int current = 4;
    EXPECT_EQ(boardedit::DeleteUnusedBoards(w, current).BoardsDeleted, 0);
    ASSERT_TRUE(w.EncodeWorld(after, error));
    EXPECT_EQ(before, after);
    EXPECT_EQ(current, 4);
}

TEST(PerformAllOptimizations, DeletesFirstThenCleansEveryBoardLeft) {
    clsZZTWorld w = LinkedWorld();
    // Board 4 (kept, becomes 3): a bind, a coloured empty and a pointer.
    PutStat(w, 4, 3, 3, Code({"@door"}));
    const int binder = PutStat(w, 4, 4, 3, Code({"#bind door"}));
    const int16_t bindLength = w.ObjectLength(4, binder);
    w.SetBoardCol(4, 20, 20, 0x44);
    w.SetObjectPointer(4, binder, 99);
    // Board 5 (deleted): its own clean-ups must not be counted.
    PutStat(w, 5, 3, 3, Code({"@door"}));
    PutStat(w, 5, 4, 3, Code({"#bind door"}));
    w.SetBoardCol(5, 20, 20, 0x44);

    int current = 5;
    const auto r = boardedit::PerformAllOptimizations(w, current);
    EXPECT_EQ(r.BoardsDeleted, 3);
    EXPECT_EQ(r.BytesSaved, bindLength);
    EXPECT_EQ(r.EmptiesRecoloured, 1);
    EXPECT_EQ(r.PointersCleared, 1);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(w.ObjectLength(3, binder), -1);
    EXPECT_EQ(w.BoardCol(3, 20, 20), 0);
    EXPECT_EQ(w.board(3).GetStat(binder).Pointer, 0);
    ExpectLoadableAfterSave(w);
}

TEST(PerformAllOptimizations, AGiantWorldOfOneChainKeepsOnlyTheChain) {
    // 256 boards: the even boards form a chain from the start board, each odd board links to the
    // next odd one. Every odd board goes.
    clsZZTWorld w = Boards(256);
    for (int b = 0; b + 2 < 256; ++b) SetExits(w, b, 0, 0, 0, b + 2);
    w.SetStartBoard(2);
    int current = 255;
    const auto r = boardedit::PerformAllOptimizations(w, current);
    EXPECT_EQ(r.BoardsDeleted, 128);
    EXPECT_EQ(w.BoardCount(), 127);
    EXPECT_EQ(w.StartBoard(), 1);
    EXPECT_EQ(w.BoardName(1), "Board 2");
    EXPECT_EQ(w.BoardName(127), "Board 254");
    EXPECT_EQ(current, 127);
    for (int b = 1; b < 127; ++b) EXPECT_EQ(w.board(b).Info().BoardE, b + 1);
    ExpectLoadableAfterSave(w);
}

TEST(PerformAllOptimizations, PlayerMadeWorldsStayLoadable) {
    KOV_REQUIRE_WORLDS();
    for (const fs::path& p : RealWorlds()) {
        SCOPED_TRACE(p.filename().string());
        clsZZTWorld w;
        std::string error, warning;
        ASSERT_TRUE(w.LoadWorld(p.string(), error, warning)) << error;
        const int boards = w.BoardCount();
        int current = w.StartBoard();
        const auto r = boardedit::PerformAllOptimizations(w, current);
        EXPECT_EQ(w.BoardCount(), boards - r.BoardsDeleted);
        EXPECT_EQ(current, w.StartBoard());  // the start board is never deleted and keeps its place
        ExpectLoadableAfterSave(w);
    }
}

}  // namespace
