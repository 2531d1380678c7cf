// The world map's arrangement: boards joined by exits sit next to each other on the side the
// exits say, every other board finds a slot of its own, and the links' fingerprint.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/boardedit/worldchecks.h"
#include "support/paths.h"
#include "world/maplayout.h"

using namespace kovtest;
namespace fs = std::filesystem;

namespace {

MapPoint Offset(const std::vector<MapPoint>& at, int from, int to) {
    return {at[static_cast<size_t>(to)].X - at[static_cast<size_t>(from)].X,
            at[static_cast<size_t>(to)].Y - at[static_cast<size_t>(from)].Y};
}

// Boards never overlap: any two are at least one slot apart along one axis.
void ExpectNoOverlap(const std::vector<MapPoint>& at) {
    for (size_t a = 0; a < at.size(); ++a) {
        EXPECT_GE(at[a].X, 0);
        EXPECT_GE(at[a].Y, 0);
        for (size_t b = a + 1; b < at.size(); ++b) {
            const double d = std::max(std::abs(at[a].X - at[b].X), std::abs(at[a].Y - at[b].Y));
            EXPECT_GE(d, 1.0 - 1e-9) << "boards " << a << " and " << b;
        }
    }
}

// Boards 1 2 / 3 4 joined by exits both ways, entered at 1; the title leads nowhere.
clsZZTWorld Square() {
    clsZZTWorld w = Boards(5);
    w.SetStartBoard(1);
    SetExits(w, 1, 0, 3, 0, 2);
    SetExits(w, 2, 0, 4, 1, 0);
    SetExits(w, 3, 1, 0, 0, 4);
    SetExits(w, 4, 2, 0, 3, 0);
    return w;
}

TEST(MapLayout, FourBoardsInASquareOfExitsSitInASquare) {
    const clsZZTWorld w = Square();
    const clsLinkGraph g(w);
    const auto at = LayOutMap(g);
    ASSERT_EQ(at.size(), 5u);
    EXPECT_EQ(Offset(at, 1, 2), (MapPoint{1, 0}));
    EXPECT_EQ(Offset(at, 1, 3), (MapPoint{0, 1}));
    EXPECT_EQ(Offset(at, 1, 4), (MapPoint{1, 1}));
    ExpectNoOverlap(at);

    const auto groups = ExitGroups(g);
    ASSERT_EQ(groups.size(), 2u);  // the square, then the title screen alone
    EXPECT_EQ(groups[0].Boards, (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(groups[0].Columns, 2);
    EXPECT_EQ(groups[0].Rows, 2);
    EXPECT_EQ(groups[1].Boards, (std::vector<int>{0}));
}

TEST(MapLayout, ExitsJoinBoardsOnlyWhereTheyAgree) {
    struct Case {
        const char* name;
        int north2, south2, west2, east2;  // board 2's exits; board 1's east exit leads to 2
        bool joined;
    } cases[] = {
        {"both ways", 0, 0, 1, 0, true},
        {"one way, nothing back", 0, 0, 0, 0, true},
        {"back to another board", 0, 0, 3, 0, false},
        {"back to a board that does not exist", 0, 0, 77, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsZZTWorld w = Boards(4);
        w.SetStartBoard(1);
        SetExits(w, 1, 0, 0, 0, 2);
        SetExits(w, 2, c.north2, c.south2, c.west2, c.east2);
        const auto at = LayOutMap(clsLinkGraph(w));
        EXPECT_EQ(Offset(at, 1, 2) == (MapPoint{1, 0}), c.joined);
        ExpectNoOverlap(at);
    }
}

TEST(MapLayout, ABoardClaimedTwiceTakesOnlyOneSlot) {
    clsZZTWorld w = Square();
    // 3's east now leads to 2 as well, and 4 loops round to 1 from every side.
    SetExits(w, 3, 1, 0, 0, 2);
    SetExits(w, 4, 1, 1, 1, 1);
    const auto at = LayOutMap(clsLinkGraph(w));
    EXPECT_EQ(Offset(at, 1, 2), (MapPoint{1, 0}));
    EXPECT_EQ(Offset(at, 1, 3), (MapPoint{0, 1}));
    ExpectNoOverlap(at);
}

TEST(MapLayout, LayersFollowTheLinksFromTheStartBoard) {
    // 1 (start) -> passage -> 2 -> passage -> 3; 4 is reached by nothing; the title is alone.
    clsZZTWorld w = Boards(5);
    w.SetStartBoard(1);
    PutPassage(w, 1, 5, 5, 2);
    PutPassage(w, 2, 5, 5, 3);
    const auto at = LayOutMap(clsLinkGraph(w));
    EXPECT_EQ(at[1].Y, 0);
    EXPECT_EQ(at[0].Y, 0);  // the title screen beside the start board
    EXPECT_GT(at[2].Y, at[1].Y);
    EXPECT_GT(at[3].Y, at[2].Y);
    EXPECT_GT(at[4].Y, at[3].Y);
    ExpectNoOverlap(at);
}

TEST(MapLayout, EveryRealWorldGetsASlotForEachBoard) {
    KOV_REQUIRE_WORLDS();
    for (const fs::path& p : RealWorlds()) {
        SCOPED_TRACE(p.filename().string());
        const clsLinkGraph g(LoadWorldFile(p));
        const auto at = LayOutMap(g);
        ASSERT_EQ(static_cast<int>(at.size()), g.LastBoard() + 1);
        ExpectNoOverlap(at);
        // Every board is in exactly one group, and agreeing exits inside a group are one slot apart.
        std::vector<int> seen(at.size(), 0);
        for (const MapGroup& group : ExitGroups(g))
            for (int b : group.Boards) ++seen[static_cast<size_t>(b)];
        EXPECT_EQ(seen, std::vector<int>(at.size(), 1));
    }
}

TEST(MapLayout, FingerprintFollowsTheLinksOnly) {
    clsZZTWorld w = Square();
    const uint64_t before = LinkFingerprint(clsLinkGraph(w));
    w.SetBoardID(2, 30, 10, 22);  // a wall changes no link
    EXPECT_EQ(LinkFingerprint(clsLinkGraph(w)), before);
    SetExits(w, 4, 2, 0, 0, 0);
    const uint64_t cut = LinkFingerprint(clsLinkGraph(w));
    EXPECT_NE(cut, before);
    const int passage = PutPassage(w, 4, 9, 9, 1);
    const uint64_t withPassage = LinkFingerprint(clsLinkGraph(w));
    EXPECT_NE(withPassage, cut);
    w.SetObjectInfo1(4, passage, 0, 0, 0, 0, 0, 2);
    EXPECT_NE(LinkFingerprint(clsLinkGraph(w)), withPassage);
    w.CreateNewBoard();
    EXPECT_NE(LinkFingerprint(clsLinkGraph(w)), LinkFingerprint(clsLinkGraph(Square())));
}

}  // namespace
