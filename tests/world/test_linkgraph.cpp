// The link graph: which exits and passages each board has, which of them name no board, and
// which boards the start board reaches; by hand for two real worlds, by its rules for all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/boardedit/worldchecks.h"
#include "support/paths.h"
#include "world/linkgraph.h"
#include "world/zztworld.h"

using namespace kovtest;
namespace fs = std::filesystem;

namespace {

// A board's links written short: N7 = north exit to board 7, P5@30,12:1F>2 = stat 5, a passage
// at cell (30, 12) of colour 1F leading to board 2.
std::string Short(const BoardLink& l) {
    static const char* const kSides = "NSWE";
    if (l.Kind != LinkKind::Passage) return kSides[static_cast<int>(l.Kind)] + std::to_string(l.To);
    char colour[3];
    std::snprintf(colour, sizeof colour, "%02X", l.Color);
    return "P" + std::to_string(l.Stat) + "@" + std::to_string(l.X) + "," + std::to_string(l.Y) + ":" + colour +
           ">" + std::to_string(l.To);
}

std::string Short(const std::vector<BoardLink>& links) {
    std::string out;
    for (const BoardLink& l : links) out += (out.empty() ? "" : " ") + Short(l);
    return out;
}

struct RealWorldCase {
    const char* file;
    int start;
    std::vector<std::string> links;  // per board
    std::vector<std::string> missing;
    std::vector<int> unreachable;
};

// Read off the files' bytes with a separate reader, not with the model.
const RealWorldCase kRealWorlds[] = {
    {"TOUR.ZZT",
     1,
     {"",
      "P1@30,12:1F>2",
      "E7 P1@11,5:1F>1 P3@21,5:2F>3 P5@31,5:3F>4 P7@42,5:4F>5 P8@51,5:5F>6",
      "W29 P81@32,22:2F>2",
      "N10 P83@52,6:4F>21 P84@6,2:3F>2",
      "P36@25,22:4F>2 P61@33,13:1F>5 P62@25,13:5F>5",
      "P36@29,22:5F>2",
      "W2 P4@17,6:2F>8 P5@27,6:3F>9 P6@37,6:4F>11",
      "S11 P46@29,22:2F>7",
      "S32 W24 P1@29,22:3F>7",
      "",
      "E11 P29@49,19:7F>7 P30@6,12:4F>11"},
     {"W29", "P83@52,6:4F>21", "S32", "W24"},
     {0}},
    {"DEMO.ZZT",
     1,
     {"",
      "P1@38,9:1F>2 P2@38,13:3F>6 P3@38,11:7F>5",
      "P1@23,5:6F>7 P18@29,11:1F>1",
      "P15@33,11:6F>5",
      "P17@29,14:5F>5",
      "S12 P6@23,10:5F>4 P7@23,6:6F>3 P11@23,2:1F>8 P14@23,14:4F>9 P15@23,18:3F>10 P16@23,22:2F>11 "
      "P17@38,11:7F>1",
      "P1@38,13:3F>1",
      "P1@30,11:6F>2",
      "P1@33,11:1F>5",
      "P1@36,11:4F>5",
      "P1@31,11:3F>5",
      "P1@32,11:2F>5",
      "N5 P5@23,2:2F>13 P6@23,6:4F>14 P7@23,10:6F>15",
      "P1@32,11:2F>12",
      "P1@31,11:4F>12",
      "P1@33,11:6F>12"},
     {},
     {0}},
};

TEST(LinkGraph, RealWorldsAsReadByHand) {
    KOV_REQUIRE_WORLDS();
    for (const RealWorldCase& c : kRealWorlds) {
        SCOPED_TRACE(c.file);
        const clsZZTWorld w = LoadWorldFile(WorldsDir() / c.file);
        const clsLinkGraph g(w);
        EXPECT_EQ(g.StartBoard(), c.start);
        ASSERT_EQ(g.LastBoard() + 1, static_cast<int>(c.links.size()));
        for (int b = 0; b <= g.LastBoard(); ++b) EXPECT_EQ(Short(g.Links(b)), c.links[static_cast<size_t>(b)]) << b;
        std::vector<std::string> missing;
        for (const BoardLink& l : g.MissingTargets()) missing.push_back(Short(l));
        EXPECT_EQ(missing, c.missing);
        EXPECT_EQ(g.UnreachableBoards(), c.unreachable);
    }
}

// What must hold for any world: the links are what the board says, and the reachable boards are
// exactly those a walk from the start board gets to.
void ExpectConsistent(const clsZZTWorld& w, const clsLinkGraph& g) {
    ASSERT_EQ(g.LastBoard(), w.BoardCount());
    std::map<int, std::set<int>> from;  // board -> boards with a followed link to it
    std::vector<BoardLink> missing;
    for (int b = 0; b <= g.LastBoard(); ++b) {
        SCOPED_TRACE("board " + std::to_string(b));
        const BoardInfo& info = w.board(b).Info();
        const int exits[] = {info.BoardN, info.BoardS, info.BoardW, info.BoardE};
        int lastKind = -1;
        int passages = 0;
        for (const BoardLink& l : g.Links(b)) {
            EXPECT_EQ(l.From, b);
            EXPECT_GE(static_cast<int>(l.Kind), lastKind);  // exits in order, then passages
            if (l.Kind != LinkKind::Passage) {
                EXPECT_GT(static_cast<int>(l.Kind), lastKind);  // each side once
                EXPECT_EQ(l.To, exits[static_cast<int>(l.Kind)]);
            } else {
                ++passages;
                EXPECT_EQ(w.BoardID(b, l.X, l.Y), kPassage);
                EXPECT_EQ(w.BoardCol(b, l.X, l.Y), l.Color);
                const Stat& s = w.board(b).GetStat(l.Stat);
                EXPECT_EQ(s.X - 1, l.X);
                EXPECT_EQ(s.Y - 1, l.Y);
                EXPECT_EQ(s.P3, l.To);
            }
            lastKind = static_cast<int>(l.Kind);
            if (!g.Exists(l.To)) missing.push_back(l);
            else if (l.To != 0) from[l.To].insert(b);
        }
        for (int side = 0; side < 4; ++side) {
            const int e = exits[side];
            EXPECT_EQ(g.Exit(b, static_cast<LinkKind>(side)), e <= g.LastBoard() ? e : 0);
        }
        // Every stat on a passage tile is one of the passages.
        int onPassage = 0;
        if (w.board(b).HasStatList())
            for (int n = 0; n <= std::min<int>(w.StatCount(b), 150); ++n) {
                const Stat& s = w.board(b).GetStat(n);
                if (s.X > 0 && s.Y > 0 && w.BoardID(b, s.X - 1, s.Y - 1) == kPassage) ++onPassage;
            }
        EXPECT_EQ(passages, onPassage);
    }
    EXPECT_EQ(g.MissingTargets(), missing);

    const std::vector<int> unreachable = g.UnreachableBoards();
    for (int b = 0; b <= g.LastBoard(); ++b) {
        SCOPED_TRACE("board " + std::to_string(b));
        EXPECT_EQ(g.Reachable(b), std::find(unreachable.begin(), unreachable.end(), b) == unreachable.end());
        if (!g.Reachable(b)) continue;
        if (b == g.StartBoard()) continue;
        // Reached only through a link from a board that is reached itself.
        const auto& sources = from[b];
        EXPECT_TRUE(std::any_of(sources.begin(), sources.end(), [&](int s) { return g.Reachable(s); }));
    }
    // Nothing a reached board leads to is left out.
    for (int b = 0; b <= g.LastBoard(); ++b) {
        if (!g.Reachable(b)) continue;
        for (const BoardLink& l : g.Links(b)) {
            if (g.Exists(l.To) && l.To != 0) {
                EXPECT_TRUE(g.Reachable(l.To)) << Short(l);
            }
        }
    }
    EXPECT_EQ(g.Reachable(g.StartBoard()), g.Exists(g.StartBoard()));
    EXPECT_FALSE(g.Reachable(-1));
    EXPECT_FALSE(g.Reachable(g.LastBoard() + 1));
}

TEST(LinkGraph, EveryRealWorldIsConsistentWithItsBoards) {
    KOV_REQUIRE_WORLDS();
    const auto worlds = RealWorlds();
    ASSERT_FALSE(worlds.empty());
    for (const fs::path& p : worlds) {
        SCOPED_TRACE(p.filename().string());
        clsZZTWorld w = LoadWorldFile(p);
        const clsLinkGraph g(w);
        ExpectConsistent(w, g);
        // Saving writes the same links back.
        std::string error, warning;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(w.EncodeWorld(bytes, error)) << error;
        clsZZTWorld again;
        ASSERT_TRUE(again.LoadWorldFromBytes(bytes, error, warning)) << error;
        EXPECT_TRUE(clsLinkGraph(again) == g);
    }
}

TEST(LinkGraph, APassageIsAStatOnAPassageTile) {
    clsZZTWorld w = Boards(4);
    w.SetStartBoard(1);
    const int passage = PutPassage(w, 1, 10, 10, 2);
    // A stat with a destination on another element, and a passage tile without a stat, lead nowhere.
    const int decoy = PutStat(w, 1, 12, 12, Code({"@decoy"}));
    w.SetObjectInfo1(1, decoy, 0, 0, 0, 0, 0, 3);
    w.SetBoardID(1, 20, 20, kPassage);
    w.SetBoardCol(1, 20, 20, 0x3F);
    w.SetBoardCol(1, 10, 10, 0x4F);
    const clsLinkGraph g(w);
    EXPECT_EQ(Short(g.Links(1)), "P" + std::to_string(passage) + "@10,10:4F>2");
    EXPECT_EQ(g.UnreachableBoards(), (std::vector<int>{0, 3}));
    ExpectConsistent(w, g);
}

TEST(LinkGraph, TitleScreenIsReachedOnlyAsTheStartBoard) {
    clsZZTWorld w = Boards(5);
    SetExits(w, 0, 0, 0, 0, 4);  // the title leads to 4
    PutPassage(w, 1, 5, 5, 0);   // 1 leads to the title
    PutPassage(w, 2, 5, 5, 3);
    w.SetStartBoard(1);
    EXPECT_EQ(clsLinkGraph(w).UnreachableBoards(), (std::vector<int>{0, 2, 3, 4}));
    w.SetStartBoard(0);
    EXPECT_EQ(clsLinkGraph(w).UnreachableBoards(), (std::vector<int>{1, 2, 3}));
    w.SetStartBoard(2);
    EXPECT_EQ(clsLinkGraph(w).UnreachableBoards(), (std::vector<int>{0, 1, 4}));
    ExpectConsistent(w, clsLinkGraph(w));
}

TEST(LinkGraph, LinksToBoardsThatDoNotExist) {
    clsZZTWorld w = Boards(3);
    w.SetStartBoard(1);
    SetExits(w, 1, 2, 250, 1, 3);  // 3 is one past the last board
    const int passage = PutPassage(w, 2, 7, 8, 200);
    const clsLinkGraph g(w);
    std::vector<std::string> missing;
    for (const BoardLink& l : g.MissingTargets()) missing.push_back(Short(l));
    EXPECT_EQ(missing, (std::vector<std::string>{"S250", "E3", "P" + std::to_string(passage) + "@7,8:0F>200"}));
    EXPECT_EQ(g.Exit(1, LinkKind::North), 2);
    EXPECT_EQ(g.Exit(1, LinkKind::South), 0);
    EXPECT_EQ(g.Exit(1, LinkKind::West), 1);  // a board may lead to itself
    EXPECT_EQ(g.UnreachableBoards(), (std::vector<int>{0}));
    ExpectConsistent(w, g);
}

TEST(LinkGraph, NothingIsReachableFromAStartBoardThatDoesNotExist) {
    clsZZTWorld w = Boards(3);
    SetExits(w, 1, 2, 0, 0, 0);
    w.SetStartBoard(7);
    const clsLinkGraph g(w);
    EXPECT_EQ(g.UnreachableBoards(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(g.Links(7).empty());
    EXPECT_EQ(g.Exit(7, LinkKind::North), 0);
}

}  // namespace
