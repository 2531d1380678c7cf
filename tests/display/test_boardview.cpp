// Board view rendering: tile glyph and colour rules, the main-timer tick, presenting and outlines.
#include <memory>
#include <set>

#include "display/boardview.h"
#include "display_fixture.h"
#include "world/elements.h"
#include "world/random.h"
#include "world/zztworld.h"

using kovtest::CellIsSolid;
using kovtest::CellMismatch;
using kovtest::kMarker;

namespace {

// Builds small boards, lets a board view draw them and compares the result pixel by pixel with the
// expected glyph and colour. The helpers write tiles and stats to board 0 of the world; the view
// reads that board, draws cells into frame 0, and DrawMethod, PresentTileAt and Tick carry them on
// to the target image. The base set-up has to run first, because font, palette and frames must
// exist before anything is drawn. A test that needs the other world kind calls UseWorld before it
// places tiles, as that call replaces both world and view.
class BoardViewTest : public kovtest::DisplayTest {
protected:
    clsZZTWorld world;
    std::unique_ptr<clsBoardView> view;

    void SetUp() override {
        DisplayTest::SetUp();
        UseWorld(false);
    }

    // Starts over with a new world and a new view, so scroll, frame counter and paste state fall
    // back to the view's defaults. The board size is copied by hand after NewWorld, since it
    // depends on the kind of world. The frames are not recreated: pixels drawn earlier stay until
    // they are drawn over.
    void UseWorld(bool superZZT) {
        world.NewWorld(superZZT);
        view = std::make_unique<clsBoardView>(world);
        view->BoardWidth = world.Width();
        view->BoardHeight = world.Height();
    }

    // Coordinates count from 0 here, while GetStatLocation counts from 1. The colour byte is
    // stored raw, so for text elements it holds the character instead.
    void Put(int x, int y, int e, int c) {
        world.SetBoardID(0, x, y, e);
        world.SetBoardCol(0, x, y, c);
    }

    // Places a tile with a stat; returns the stat's number.
    int PutStat(int x, int y, int e, int c, int16_t xs = 0, int16_t ys = 0, int16_t cycle = 1, uint8_t p1 = 0) {
        Put(x, y, e, c);
        // The new stat takes the next free number. Several glyph rules depend on that number, so
        // tests that care about the phase check the returned value.
        const int n = world.CreateStat(0, x, y);
        world.SetObjectInfo1(0, n, xs, ys, cycle, p1, 0, 0);
        return n;
    }

    // Stats on far cells, so that the next stat placed gets number `next`.
    void FillStatsUpTo(int next) {
        // StatCount leaves out the player, stat 0: in a new world it is 0 and numbering goes on at
        // 1. For next = 3 the loop places stats 1 and 2 at (2, 23) and (3, 23), away from the
        // probed cell. For next = 1 it places nothing.
        for (int i = world.StatCount(0) + 1; i < next; ++i) PutStat(i % 50 + 1, 23, 36, 0x0F, 0, 0, 3, 1);
    }

    // What frame 0 shows at a view cell after drawing it, against the expected glyph and colour.
    std::string Shows(int vx, int vy, int glyph, int color) {
        // Drawing first means the comparison sees the current tile and frame number, not what an
        // earlier step left in the frame. An empty result is a match; otherwise the text names the
        // first wrong pixel.
        view->DrawTileAt(vx, vy);
        return CellMismatch(*modFont::Frame(0), vx, vy, glyph, color);
    }
};

// ---- line and web joints ----

struct JointCase {
    const char* name;
    bool superZZT;
    int element;
    std::vector<std::pair<int, int>> cells;  // same-element tiles; the first is probed
    int otherAt[2];                          // a different element here (-1: none)
    // Sum of the joined sides: 1 above, 2 below, 4 left, 8 right. Left and right together give 12;
    // a cell in the top row with both neighbours gives 1 + 4 + 8 = 13.
    int mask;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const JointCase& c, std::ostream* os) { *os << c.name; }

class Joints : public BoardViewTest, public ::testing::WithParamInterface<JointCase> {};

// A side counts as joined when the same element is there or when the board ends there. The
// expected glyph comes from the mask through LineChar or WebChar, so the test pins the mask and
// not the character tables.
TEST_P(Joints, BoardEdgesCountAsJoined) {
    const JointCase& c = GetParam();
    UseWorld(c.superZZT);
    for (auto [x, y] : c.cells) Put(x, y, c.element, 0x0B);
    // The other element is the other joining kind, a web beside a line or a line beside a web, so
    // the case shows that the two kinds do not join each other.
    if (c.otherAt[0] >= 0) Put(c.otherAt[0], c.otherAt[1], c.element == 31 ? 90 : 31, 0x0B);
    const auto [bx, by] = c.cells.front();
    // Scrolls just far enough to bring the probed cell into the 60 x 25 view. Cell (95, 79) gives
    // scroll 36 and 55 and is then probed at view cell (59, 24); cells already inside leave the
    // scroll at 0.
    view->HScroll = std::max(0, bx - 59);
    view->VScroll = std::max(0, by - 24);
    const int glyph = c.element == 31 ? LineChar(c.mask) : WebChar(c.mask);
    EXPECT_EQ(Shows(bx - view->HScroll, by - view->VScroll, glyph, 0x0B), "");
}

// The edge cases depend on the board size, not the view size. Cell (59, 24) is the last one of the
// smaller board, so a line there joins right and below, 8 + 2 = 10. On the 96 x 80 board the same
// cell is an inner one and a lone web has mask 0.
INSTANTIATE_TEST_SUITE_P(
    Cells, Joints,
    ::testing::Values(JointCase{"LineLeftRight", false, 31, {{10, 10}, {9, 10}, {11, 10}}, {10, 11}, 12},
                      JointCase{"LineTopRow", false, 31, {{10, 0}, {9, 0}, {11, 0}}, {-1, 0}, 13},
                      JointCase{"LineTopLeftCorner", false, 31, {{0, 0}}, {-1, 0}, 5},
                      JointCase{"LineBottomRightCorner", false, 31, {{59, 24}}, {-1, 0}, 10},
                      JointCase{"LineRightEdge", false, 31, {{59, 10}}, {-1, 0}, 8},
                      JointCase{"LineAloneBesideWeb", false, 31, {{20, 10}}, {19, 10}, 0},
                      JointCase{"LineDownOnly", false, 31, {{20, 10}, {20, 11}}, {-1, 0}, 2},
                      JointCase{"WebBottomRightCorner", true, 90, {{95, 79}}, {-1, 0}, 10},
                      JointCase{"WebLeftEdge", true, 90, {{0, 40}}, {-1, 0}, 4},
                      JointCase{"WebNotAtEdgeInSuperZZT", true, 90, {{59, 24}}, {-1, 0}, 0},
                      JointCase{"WebUpOnly", true, 90, {{70, 60}, {70, 59}}, {-1, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Drawing a tile updates its own cell only, so a line placed beside another leaves the old one
// with its unjoined glyph 249. RedrawNeighbours has to follow the change: then the left cell shows
// a joint to the right (8) and the new one a joint to the left (4).
TEST_F(BoardViewTest, RedrawNeighboursRejoinsLines) {
    Put(10, 10, 31, 0x0F);
    view->DrawAllTiles();
    EXPECT_EQ(CellMismatch(*modFont::Frame(0), 10, 10, 249, 0x0F), "");
    Put(11, 10, 31, 0x0F);
    view->DrawTileAt(11, 10);
    view->RedrawNeighbours(11, 10);
    EXPECT_EQ(CellMismatch(*modFont::Frame(0), 10, 10, LineChar(8), 0x0F), "");
    EXPECT_EQ(CellMismatch(*modFont::Frame(0), 11, 10, LineChar(4), 0x0F), "");
}

// ---- stat glyphs and their phases ----

struct StatCase {
    const char* name;
    int element;
    bool withStat;
    // Must be at least 1 when withStat is set, since number 0 is the player. Cases without a stat
    // carry -1, which is not used.
    int n;  // stat number
    int16_t cycle, xs, ys;
    uint8_t p1;
    int frame;
    int glyph;
};

void PrintTo(const StatCase& c, std::ostream* os) { *os << c.name; }

class StatGlyphs : public BoardViewTest, public ::testing::WithParamInterface<StatCase> {};

// Sets the frame number directly instead of ticking, so each case tests one frame of one stat.
// Stat number, cycle, step and P1 are the other inputs the glyph may depend on.
TEST_P(StatGlyphs, FollowTheElementsPhaseRule) {
    const StatCase& c = GetParam();
    if (c.withStat) {
        FillStatsUpTo(c.n);
        // The fill stats are there to make this number come out right. If it were off by one, a
        // star or conveyor would show another phase and the glyph check would fail for the wrong
        // reason.
        ASSERT_EQ(PutStat(10, 10, c.element, 0x0E, c.xs, c.ys, c.cycle, c.p1), c.n);
    } else {
        Put(10, 10, c.element, 0x0E);
    }
    view->AnimFrame = c.frame;
    // The star is the one element of this table whose colour moves with the frame as well. The
    // others must keep the stored 0x0E.
    const int color = c.element == 15 ? ElementColor(15, 0x0E, c.frame) : 0x0E;
    EXPECT_EQ(Shows(10, 10, c.glyph, color), "");
}

// Even stars run one frame behind odd ones: stat 2 shows 179 at frame 1, as stat 1 does at frame
// 0. Clockwise conveyors with cycle 3 also differ by stat number: at frame 2 stat 1 shows 47 and
// stat 3 shows 179. Frames 118 and 119 cover the end of the counter's range. A transporter with
// cycle 0, a negative cycle or no stat shows 60, so a cycle that cannot be divided by must not
// reach the phase calculation.
INSTANTIATE_TEST_SUITE_P(
    Elements, StatGlyphs,
    ::testing::Values(StatCase{"ObjectShowsP1", 36, true, 1, 3, 0, 0, 65, 7, 65},
                      StatCase{"ObjectWithoutStat", 36, false, -1, 0, 0, 0, 0, 0, 2},
                      StatCase{"PusherWest", 40, true, 1, 4, -1, 0, 0, 5, 17},
                      StatCase{"PusherNorth", 40, true, 1, 4, 0, -1, 0, 0, 30},
                      StatCase{"PusherDiagonal", 40, true, 1, 4, 1, 1, 0, 0, 16},
                      StatCase{"StarOddFrame0", 15, true, 1, 1, 0, 0, 0, 0, 179},
                      StatCase{"StarOddFrame1", 15, true, 1, 1, 0, 0, 0, 1, 47},
                      StatCase{"StarEvenFrame1", 15, true, 2, 1, 0, 0, 0, 1, 179},
                      StatCase{"StarEvenFrame2", 15, true, 2, 1, 0, 0, 0, 2, 47},
                      StatCase{"ConveyorCCW", 17, true, 1, 2, 0, 0, 0, 1, 179},
                      StatCase{"SpinningGunPhase3", 39, true, 2, 2, 0, 0, 0, 4, 25},
                      StatCase{"ConveyorCWStat1Frame2", 16, true, 1, 3, 0, 0, 0, 2, 47},
                      StatCase{"ConveyorCWStat2Frame0", 16, true, 2, 3, 0, 0, 0, 0, 179},
                      StatCase{"ConveyorCWStat2Frame1", 16, true, 2, 3, 0, 0, 0, 1, 47},
                      StatCase{"ConveyorCWStat3Frame2", 16, true, 3, 3, 0, 0, 0, 2, 179},
                      StatCase{"ConveyorCWFrame118", 16, true, 1, 3, 0, 0, 0, 118, 92},
                      StatCase{"ConveyorCWFrame119", 16, true, 1, 3, 0, 0, 0, 119, 179},
                      StatCase{"TransporterNorthFrame0", 30, true, 1, 7, 0, -1, 0, 0, 126},
                      StatCase{"TransporterNorthFrame6", 30, true, 1, 7, 0, -1, 0, 6, 94},
                      StatCase{"TransporterNorthFrame119", 30, true, 1, 7, 0, -1, 0, 119, 94},
                      StatCase{"TransporterStillFrame14", 30, true, 1, 7, 0, 0, 0, 14, 118},
                      StatCase{"TransporterCycle0", 30, true, 1, 0, 0, -1, 0, 20, 60},
                      StatCase{"TransporterNegativeCycle", 30, true, 1, -2, 0, -1, 0, 20, 60},
                      StatCase{"TransporterWithoutStat", 30, false, -1, 0, 0, 0, 0, 20, 60},
                      StatCase{"DragonPupPhase1", 93, true, 1, 1, 0, 0, 0, 3, 149},
                      StatCase{"DragonPupPhase3", 93, true, 1, 1, 0, 0, 0, 1, 162},
                      StatCase{"DragonPupCycle3", 93, true, 1, 3, 0, 0, 0, 3, 149},
                      StatCase{"DragonPupNegativeCycle", 93, true, 2, -2, 0, 0, 0, 3, 149},
                      StatCase{"DragonPupCycle0", 93, true, 1, 0, 0, 0, 0, 3, 148}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- colour rules ----

TEST_F(BoardViewTest, ColourRulesPerElement) {
    // For text elements the stored byte is the glyph and the element gives the colour: 65 in
    // element 50 draws character 65 in 0x4F. The two cycling cases fit 9 + (stored + frame) mod 7:
    // 3 + 5 = 8 gives 10, and 4 + 3 = 7 gives 9. A player tile turns white on blue only when it
    // has a stat.
    struct Case {
        const char* name;
        int element, stored;
        bool withStat;
        int frame, glyph, color;
    } cases[] = {
        {"empty is black", 0, 0x4F, false, 0, 32, 0x00},
        {"red text shows its byte", 50, 65, false, 0, 65, 0x4F},
        {"blue text", 47, 66, false, 0, 66, 0x1F},
        {"white text", 53, 0xDB, false, 0, 0xDB, 0x0F},
        {"scroll cycles", 10, 3, true, 5, 232, 10},
        {"star cycles", 15, 4, true, 3, 196, 9},
        {"door keeps its stored colour", 9, 0x0C, false, 0, 10, 0x0C},
        {"board edge keeps its stored colour", 1, 0x9C, false, 0, 69, 0x9C},
        {"player clone with stat", 4, 0x4E, true, 0, 2, 0x1F},
        {"player clone without stat", 4, 0x4E, false, 0, 2, 0x4E},
        {"bear in ZZT", 34, 0x06, true, 0, 153, 0x06},
    };
    for (const auto& c : cases) {
        // A new world for each case makes its stat number 1 again. With stats left over from
        // earlier cases the star could have an even number and show another glyph.
        UseWorld(false);
        if (c.withStat)
            PutStat(12, 7, c.element, c.stored);
        else
            Put(12, 7, c.element, c.stored);
        view->AnimFrame = c.frame;
        EXPECT_EQ(Shows(12, 7, c.glyph, c.color), "") << c.name;
    }
    // The same bear tile has glyph 153 in the smaller world kind and 235 here, so the glyph table
    // depends on the world.
    UseWorld(true);
    PutStat(12, 7, 34, 0x06);
    EXPECT_EQ(Shows(12, 7, 235, 0x06), "") << "bear in Super ZZT";
}

TEST_F(BoardViewTest, TheRealPlayerIsWhiteOnBlue) {
    int x, y;
    // The stat position counts from 1 and the view from 0, hence the subtraction below.
    world.GetStatLocation(0, 0, x, y);
    EXPECT_EQ(Shows(x - 1, y - 1, 2, 0x1F), "");
}

TEST_F(BoardViewTest, StoneDrawsARandomLetterInABrightColourEachTime) {
    // A fixed seed makes the draws, and so the two spread checks below, repeatable.
    kovrandom::Seed(7);
    PutStat(5, 5, 89, 0x00);
    std::set<int> letters, colours;
    for (int i = 0; i < 40; ++i) {
        int glyph, color;
        // Each call draws new random numbers, so asking for the look twice gives unrelated
        // answers. The stored colour 0x00 plays no part: the colour lies between 9 and 15.
        ASSERT_TRUE(view->TileLook(5, 5, glyph, color));
        ASSERT_GE(glyph, 65);
        ASSERT_LE(glyph, 90);
        ASSERT_GE(color, 9);
        ASSERT_LE(color, 15);
        letters.insert(glyph);
        colours.insert(color);
    }
    EXPECT_GT(letters.size(), 5u);
    EXPECT_GT(colours.size(), 3u);
    // What is drawn is one such letter on black.
    view->DrawTileAt(5, 5);
    // The look used by DrawTileAt cannot be asked for afterwards, so the test tries the 26 letters
    // in 7 colours, 182 pairs, until one matches the cell.
    bool matched = false;
    for (int g = 65; g <= 90 && !matched; ++g)
        for (int c = 9; c <= 15 && !matched; ++c) matched = CellMismatch(*modFont::Frame(0), 5, 5, g, c).empty();
    EXPECT_TRUE(matched);
}

TEST_F(BoardViewTest, ScrolledViewShowsTheBoardCellsOffset) {
    UseWorld(true);
    Put(36, 55, 21, 0x0C);
    Put(95, 79, 21, 0x0A);
    // One column left of the scrolled view. It would show at view cell (0, 0) if the scroll were
    // off by one.
    Put(35, 55, 21, 0x09);
    // 36 + 59 = 95 and 55 + 24 = 79, so this is the furthest scroll at which the view still lies
    // wholly on the board.
    view->HScroll = 36;
    view->VScroll = 55;
    view->DrawAllTiles();
    EXPECT_EQ(CellMismatch(*modFont::Frame(0), 0, 0, 219, 0x0C), "");
    EXPECT_EQ(CellMismatch(*modFont::Frame(0), 59, 24, 219, 0x0A), "");
    // Outside the view or the board nothing is drawn.
    view->HScroll = 37;
    // A known glyph is put straight into the frame. If one of the next calls drew something in
    // this cell, even a blank, the check at the end would notice.
    modFont::DrawCell(59, 24, 1, 0x07);
    view->DrawTileAt(59, 24);  // board cell (96, 79) is off the board
    view->DrawTileAt(60, 0);
    view->DrawTileAt(-1, 0);
    EXPECT_EQ(CellMismatch(*modFont::Frame(0), 59, 24, 1, 0x07), "");
}

// The whole-board drawing uses the stored colour byte as it is. The empty tile keeps 0x4F and
// fills its cell with background 4, lines stay at glyph 249 although they touch, and the player
// tile keeps 0x4E despite its stat. The text tile uses 65 twice, as its character and as colour
// 0x41.
TEST_F(BoardViewTest, DrawWholeBoardIgnoresTheSpecialRules) {
    Put(0, 0, 0, 0x4F);
    Put(5, 5, 31, 0x0F);
    Put(6, 5, 31, 0x0F);
    PutStat(7, 7, 4, 0x4E);
    Put(8, 8, 50, 65);
    DrawWholeBoard(world, 0);
    const QImage& f = *modFont::Frame(0);
    EXPECT_TRUE(CellIsSolid(f, 0, 0, modFont::PaletteColor(4)));
    EXPECT_EQ(CellMismatch(f, 5, 5, 249, 0x0F), "");
    EXPECT_EQ(CellMismatch(f, 7, 7, 2, 0x4E), "");
    EXPECT_EQ(CellMismatch(f, 8, 8, 65, 65), "");
}

// ---- presenting ----

TEST_F(BoardViewTest, PresentTileAtLeavesThePasteRectangleAlone) {
    // Solid walls in colours 1 to 15 fill the view, so a presented cell cannot be mistaken for the
    // marker colour.
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 25; ++y) Put(x, y, 21, 0x01 + (x + y) % 15);
    view->DrawAllTiles();
    view->PasteMode = true;
    view->PasteX = 10;
    view->PasteY = 5;
    // Width and height count the cells beyond the first one, so 3 and 2 at (10, 5) cover columns
    // 10 to 13 and rows 5 to 7. Cell (13, 7) is therefore still inside, while (14, 7) and (13, 8)
    // are outside.
    view->PasteW = 3;
    view->PasteH = 2;
    const struct {
        int bx, by;
        bool presented;
    } cases[] = {{10, 5, false}, {13, 7, false}, {11, 6, false}, {14, 7, true}, {9, 5, true}, {13, 8, true}, {12, 4, true}};
    for (const auto& c : cases) {
        view->PresentTileAt(c.bx, c.by);
        const bool shown = !CellIsSolid(target, c.bx, c.by, kMarker);
        EXPECT_EQ(shown, c.presented) << c.bx << "," << c.by;
    }
    // The rectangle's position is kept, so it is the mode flag alone that holds cells back.
    view->PasteMode = false;
    view->PresentTileAt(10, 5);
    EXPECT_FALSE(CellIsSolid(target, 10, 5, kMarker));
}

TEST_F(BoardViewTest, DrawMethodPresentsAtTheViewScale) {
    Put(59, 24, 21, 0x0E);
    view->DrawAllTiles();
    view->DrawMethod();
    // At scale 1 presenting is an exact copy, so the whole images can be compared.
    EXPECT_EQ(target, *modFont::Frame(0));
    // Only the target changes size; the frame is still 480 x 400. The 8 x 16 cell must arrive as
    // 16 x 32 pixels, with each frame pixel repeated twice in both directions.
    MakeTargetKeepingFrames(2.0f);
    view->ViewScale = 2.0f;
    view->DrawMethod();
    EXPECT_EQ(CellMismatch(target, 59, 24, 219, 0x0E, 16, 32), "");
    EXPECT_TRUE(CellIsSolid(target, 0, 0, modFont::PaletteColor(0), 16, 32));
}

// Units are frame pixels: 8 across and 16 down per cell. A unit is multiplied by the scale but the
// line stays one pixel thick, so the last cell's right edge is at 479 for scale 1 and at 479 * 2 =
// 958, not 959, for scale 2.
TEST_F(BoardViewTest, UnitOutlinesMapToPixelsAtEachScale) {
    const QRgb red = qRgb(204, 68, 0);
    for (float scale : {1.0f, 2.0f}) {
        MakeTargetKeepingFrames(scale);
        const int vx = 59, vy = 24, k = static_cast<int>(scale);
        view->DrawUnitsRect(vx * 8, vy * 16, vx * 8 + 7, vy * 16 + 15, red);
        const int left = vx * 8 * k, top = vy * 16 * k, right = (vx * 8 + 7) * k, bottom = (vy * 16 + 15) * k;
        // The scan goes one pixel beyond the rectangle on each side, cut off at the image border,
        // so a line that is too thick or too long is caught as well as a gap.
        for (int y = top - 1; y <= bottom + 1 && y < target.height(); ++y)
            for (int x = left - 1; x <= right + 1 && x < target.width(); ++x) {
                const bool edge = (x == left || x == right) && y >= top && y <= bottom;
                const bool side = (y == top || y == bottom) && x >= left && x <= right;
                ASSERT_EQ(target.pixel(x, y) == red, edge || side) << x << "," << y << " scale " << scale;
            }
    }
    MakeTargetKeepingFrames(1.0f);
    // Both end points belong to the line. The two long lines below are drawn from right to left
    // and from bottom to top, so the order of the end points must not matter.
    view->DrawUnitsLine(0, 0, 15, 15, red);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(target.pixel(i, i), red) << i;
    EXPECT_EQ(target.pixel(1, 0), kMarker);
    view->DrawUnitsLine(479, 399, 0, 399, red);
    for (int x = 0; x < 480; ++x) ASSERT_EQ(target.pixel(x, 399), red) << x;
    view->DrawUnitsLine(100, 398, 100, 0, red);
    for (int y = 0; y < 399; ++y) ASSERT_EQ(target.pixel(100, y), red) << y;
    EXPECT_EQ(target.pixel(101, 10), kMarker);
    // Partly outside the view: clipped, the inside part still drawn.
    view->DrawUnitsRect(472, 384, 495, 420, red);
    EXPECT_EQ(target.pixel(472, 390), red);
    EXPECT_EQ(target.pixel(479, 384), red);
    EXPECT_EQ(target.pixel(476, 390), kMarker);
}

// ---- the main-timer tick ----

TEST_F(BoardViewTest, TickCountsFramesAndBlinkSteps) {
    // Close to the wrap: after 119 the counter returns to 0. The two ticks with Animate at 0 leave
    // it at 1, while the blink counter goes on, so blinking does not depend on animation.
    view->AnimFrame = 118;
    const int16_t animate[] = {-1, -1, -1, 0, 0, -1};
    const int frames[] = {119, 0, 1, 1, 1, 2};
    // The phase changes on each third tick, when this counter returns to 0.
    const int blinkTicks[] = {1, 2, 0, 1, 2, 0};
    const int phases[] = {0, 0, 1, 1, 1, 0};  // the first blink step shows frame 1
    for (int i = 0; i < 6; ++i) {
        view->Animate = animate[i];
        view->Tick();
        EXPECT_EQ(view->AnimFrame, frames[i]) << "tick " << i;
        EXPECT_EQ(view->BlinkTick, blinkTicks[i]) << "tick " << i;
        EXPECT_EQ(modFont::BlinkPhase(), phases[i]) << "tick " << i;
    }
    EXPECT_EQ(view->BlinkToggle, 0);
}

TEST_F(BoardViewTest, TickRedrawsStatCellsAndPresentsBlinkingCells) {
    const int star = PutStat(20, 3, 15, 0x04);
    Put(21, 3, 15, 0x04);      // a star without a stat only changes when redrawn
    Put(22, 3, 21, 0x9C);      // blinking wall
    view->DrawAllTiles();
    view->DrawMethod();
    // The glyph expected at frame 1 holds for an odd stat number; stat 2 would still show 179
    // there.
    ASSERT_EQ(star, 1);
    view->Tick();  // frame 1
    EXPECT_EQ(CellMismatch(target, 20, 3, 47, ElementColor(15, 4, 1)), "");
    // The tile without a stat is not redrawn by the tick, so its cell still has the colour of
    // frame 0 although the counter is at 1.
    EXPECT_EQ(CellMismatch(target, 21, 3, 47, ElementColor(15, 4, 0)), "");
    EXPECT_EQ(CellMismatch(target, 22, 3, 219, 0x9C), "");
    // Two more ticks reach frame 3 and complete the first group of three. The wall's colour 0x9C
    // has the blink bit 0x80 set over background 1, so a hidden glyph leaves the cell solid in
    // palette colour 1.
    view->Tick();
    view->Tick();  // frame 3, first blink step: the wall's glyph is hidden on screen
    EXPECT_EQ(CellMismatch(target, 20, 3, 196, ElementColor(15, 4, 3)), "");
    EXPECT_TRUE(CellIsSolid(target, 22, 3, modFont::PaletteColor(1)));
    view->Tick();
    view->Tick();
    view->Tick();  // second blink step: visible again
    EXPECT_EQ(CellMismatch(target, 22, 3, 219, 0x9C), "");
}

TEST_F(BoardViewTest, TickDrawsAgainOnlyTheStatCellsWhoseLookMovedOn) {
    PutStat(10, 5, 36, 0x0F, 0, 0, 3, 2);  // an object: the same at every frame
    PutStat(20, 3, 15, 0x04);              // a star: turns and changes colour
    view->DrawAllTiles();
    view->DrawMethod();
    target.fill(kMarker);  // what a tick presents stands out against the marker
    // Gives 1 for a changed mark, 0 for an unchanged one and -1 when the stat has no mark, so a
    // missing mark fails the checks instead of passing as unchanged.
    const auto changedAt = [](const std::vector<clsBoardView::StatMark>& marks, int vx, int vy) {
        for (const auto& m : marks)
            if (m.vx == vx && m.vy == vy) return m.changed ? 1 : 0;
        return -1;  // no mark
    };
    auto marks = view->Tick();  // frame 1
    EXPECT_EQ(changedAt(marks, 10, 5), 0);
    EXPECT_EQ(changedAt(marks, 20, 3), 1);
    EXPECT_TRUE(CellIsSolid(target, 10, 5, kMarker));
    int glyph = 0, color = 0;
    // The tick has already moved the frame counter on, so the look asked for now is the one the
    // tick has just drawn.
    ASSERT_TRUE(view->TileLook(20, 3, glyph, color));
    EXPECT_EQ(CellMismatch(target, 20, 3, glyph, color), "");
    // Without animation nothing moves on, and nothing is drawn again.
    view->Animate = 0;
    // Cleared again, because the star presented by the previous tick would otherwise hide whether
    // this one draws it.
    target.fill(kMarker);
    marks = view->Tick();
    EXPECT_EQ(changedAt(marks, 10, 5), 0);
    EXPECT_EQ(changedAt(marks, 20, 3), 0);
    EXPECT_TRUE(CellIsSolid(target, 20, 3, kMarker));
    // Another palette changes every cell's look, drawn or not.
    modFont::SetPaletteEntry(15, 10, 20, 30);
    // The object's glyph and colour number are the same as before, so comparing those alone would
    // miss the change. The palette has to be part of what the tick compares.
    marks = view->Tick();
    EXPECT_EQ(changedAt(marks, 10, 5), 1);
    EXPECT_EQ(changedAt(marks, 20, 3), 1);
    EXPECT_EQ(CellMismatch(target, 10, 5, 2, 0x0F), "");
}

TEST_F(BoardViewTest, TickMarksStatsInsideTheViewWithTheirCode) {
    UseWorld(true);
    const int withCode = PutStat(40, 20, 36, 0x0F, 0, 0, 3, 2);
    world.SetObjectOOP(0, withCode, "@door\r\n#end\r\n");
    PutStat(41, 20, 36, 0x0F, 0, 0, 3, 2);
    PutStat(90, 70, 36, 0x0F, 0, 0, 3, 2);  // out of view until scrolled
    // The player stands at (48, 40), below the unscrolled view.
    auto marks = view->Tick();
    // The marks follow the stat numbers, so the object with code, placed first, comes first.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].vx, 40);
    EXPECT_EQ(marks[0].vy, 20);
    EXPECT_TRUE(marks[0].hasCode);
    EXPECT_FALSE(marks[1].hasCode);

    // The view now covers columns 36 to 95 and rows 55 to 79. Both earlier objects and the player
    // at row 40 are outside, and only the object at (90, 70) is left.
    view->HScroll = 36;
    view->VScroll = 55;
    marks = view->Tick();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].vx, 90 - 36);
    EXPECT_EQ(marks[0].vy, 70 - 55);
    // One column further the stat at (40, 20) drops out; the player comes into view.
    view->HScroll = 41;
    view->VScroll = 20;
    marks = view->Tick();
    ASSERT_EQ(marks.size(), 2u);
    // The player is stat 0 and so comes first: 48 - 41 = 7 and 40 - 20 = 20. The object at (41,
    // 20) lands on (0, 0). Both cells are on the target without a DrawAllTiles call, so a tick
    // also draws cells that have just come into view.
    EXPECT_EQ(std::make_pair(marks[0].vx, marks[0].vy), std::make_pair(7, 20));
    EXPECT_EQ(std::make_pair(marks[1].vx, marks[1].vy), std::make_pair(0, 0));
    EXPECT_EQ(CellMismatch(target, 0, 0, 2, 0x0F), "");
    EXPECT_EQ(CellMismatch(target, 7, 20, 2, 0x1F), "");
}

}  // namespace
