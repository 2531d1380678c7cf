// Every way the editor removes one stat from a board keeps the other stats running the code they
// ran: the later stats move down a number, and binds and centipede links follow them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/boardedit/brush.h"
#include "editor/boardedit/cellset.h"
#include "editor/boardedit/copiedblock.h"
#include "editor/boardedit/placement.h"
#include "support/boardfixture.h"
#include "world/elements.h"
#include "world/zztboard.h"

using kovtest::NewBoard;
using kovtest::Put;
using kovtest::RunsCode;

namespace {

// Runs one scenario through each editor call that can take a stat off a board. A fresh board gets
// seven objects, three of them bound to others, and the one at (10, 10) is removed. The checks
// then look stats up by cell rather than by number, because the removal renumbers them, and
// compare the code each one ends up running.
constexpr int kNormal = 22, kObject = 36, kX = 10, kY = 10;  // the removed object stands at (10, 10)

int PutObject(clsZZTBoard& b, int x, int y, const std::string& code) {
    Put(b, x, y, kObject, 0x0F);
    const int n = b.CreateStat(x, y);
    b.SetObjectOOP(n, code);
    return n;
}

// A bind is a negative Length holding the target's number, so 5 is stored as -5. The target must
// be above 0, since -0 would read as an ordinary stat with no code.
void Bind(clsZZTBoard& b, int n, int to) {
    b.StatRef(n).Code.clear();
    b.StatRef(n).Length = static_cast<int16_t>(-to);
}

Brush MakeBrush(int element, bool stats) {
    Brush br;
    br.Element = element;
    br.WithStats = stats;
    br.Template.Cycle = static_cast<int16_t>(DefaultCycle(element));
    br.Template.P1 = static_cast<uint8_t>(DefaultP1(element));
    br.Template.ParamsChosen = true;
    // Called last, once the element and template it works from are filled in.
    br.Derive(false);
    return br;
}

}  // namespace

TEST(Binds, RemovingOneStatKeepsEveryOtherRunningItsCode) {
    const struct {
        const char* how;
        std::function<void(clsZZTBoard&)> remove;
    } ways[] = {
        {"erasing the area", [](clsZZTBoard& b) { boardedit::EraseArea(b, {kX, kY, kX, kY}); }},
        {"cutting cells Select Same chose",
         [](clsZZTBoard& b) {
             boardedit::CellSet cells(b.Width(), b.Height());
             cells.Add(kX, kY);
             boardedit::EraseCells(b, cells);
         }},
        {"deleting the objects in a rectangle", [](clsZZTBoard& b) { boardedit::EraseStatsIn(b, {kX, kY, kX, kY}); }},
        {"pasting a wall over it",
         [](clsZZTBoard& b) {
             clsZZTBoard walls = NewBoard();
             Put(walls, 0, 0, kNormal, 0x0E);
             boardedit::PasteBlock(b, boardedit::CopyBlock(walls, {0, 0, 0, 0}, false), kX, kY);
         }},
        {"pasting another object over it",
         [](clsZZTBoard& b) {
             // This source brings a stat of its own, so one call both removes and adds a stat. Its
             // different code lets the check at (10, 10) tell the two objects apart.
             clsZZTBoard other = NewBoard();
             PutObject(other, 0, 0, "@pasted\r");
             boardedit::PasteBlock(b, boardedit::CopyBlock(other, {0, 0, 0, 0}, false), kX, kY);
         }},
        {"erasing the cell by hand",
         [](clsZZTBoard& b) { boardedit::PlaceTile(b, false, kX, kY, MakeBrush(kNormal, false), 0, 0, true); }},
        {"painting a plain wall over it",
         [](clsZZTBoard& b) { boardedit::PlaceTile(b, false, kX, kY, MakeBrush(kNormal, false)); }},
        {"painting an object over it",
         [](clsZZTBoard& b) { boardedit::PlaceTile(b, false, kX, kY, MakeBrush(kObject, true)); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        clsZZTBoard b = NewBoard();
        PutObject(b, 1, 1, "@first\r");
        const int early = PutObject(b, 2, 1, "@early\r");
        // Stats number in creation order: early is 2, gone 3, toEarly 4, late 5, toLate 6 and
        // toGone 7. With 3 removed, late becomes 4, so toLate's Length must go from -5 to -4,
        // while toEarly keeps -2.
        const int gone = PutObject(b, kX, kY, "@gone\r");
        const int toEarly = PutObject(b, 3, 1, "");
        const int late = PutObject(b, 5, 1, "@late\r");
        const int toLate = PutObject(b, 6, 1, "");
        const int toGone = PutObject(b, 7, 1, "");
        Bind(b, toEarly, early);
        Bind(b, toLate, late);
        Bind(b, toGone, gone);
        // The cases depend on this order: toEarly has to move down itself while its target stays
        // put.
        ASSERT_LT(early, gone);
        ASSERT_LT(gone, toEarly);

        way.remove(b);
        EXPECT_NE(RunsCode(b, kX, kY), "@gone\r");
        EXPECT_EQ(RunsCode(b, 1, 1), "@first\r");
        EXPECT_EQ(RunsCode(b, 2, 1), "@early\r");
        EXPECT_EQ(RunsCode(b, 3, 1), "@early\r") << "bound to an earlier stat the removal did not touch";
        EXPECT_EQ(RunsCode(b, 5, 1), "@late\r");
        EXPECT_EQ(RunsCode(b, 6, 1), "@late\r") << "bound to a later stat, which moved down";
        EXPECT_EQ(RunsCode(b, 7, 1), "@gone\r") << "bound to the removed stat: it takes over the code";
        // The game reads a bind only to a stat before the bound one.
        for (int n = 1; n <= b.StatCount(); ++n) {
            // Stat 0 is the player and StatCount leaves it out, hence 1 through StatCount
            // inclusive. Stats with code of their own, or none, have no negative Length and are
            // skipped.
            if (b.GetStat(n).Length < 0) {
                EXPECT_LT(-b.GetStat(n).Length, n) << "stat " << n;
            }
        }
    }
}
