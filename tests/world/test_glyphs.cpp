// ObjectCharAt: stat-dependent and animated glyphs of a cell.
#include <gtest/gtest.h>

#include <string>

#include "world/zztboard.h"

namespace {

// A new board with one element placed at (10, 10), with a stat of the given steps if wanted.
clsZZTBoard BoardWith(int id, bool withStat, int xs = 0, int ys = 0, int p1 = 0, bool super = false) {
    clsZZTBoard b;
    b.ResetBoard(super);
    b.SetBoardID(10, 10, id);
    // The text test depends on this colour, as a text cell shows its colour byte as its character.
    b.SetBoardCol(10, 10, 0x0E);
    if (withStat) {
        // The player holds stat 0 of a reset board, so the stat made here is number 1, which the
        // object test uses directly.
        int n = b.CreateStat(10, 10);
        b.SetObjectInfo1(n, static_cast<int16_t>(xs), static_cast<int16_t>(ys), 1, static_cast<uint8_t>(p1), 0, 0);
    }
    return b;
}

struct FrameCase {
    // Names the case in a failure message. The steps choose the set of frames for a transporter;
    // the other elements here are tried with steps of 0.
    const char* what;
    int id, xs, ys;
    int frames[4];
};

}  // namespace

TEST(Glyphs, AnimatedElementsFollowTheirFrames) {
    // A transporter has its own frames only for the four straight directions. Standing still and a
    // diagonal step share one fallback set.
    const FrameCase cases[] = {
        {"transporter west", 30, -1, 0, {60, 40, 179, 40}},
        {"transporter north", 30, 0, -1, {126, 94, 196, 94}},
        {"transporter south", 30, 0, 1, {95, 118, 196, 118}},
        {"transporter east", 30, 1, 0, {62, 41, 179, 41}},
        {"transporter still", 30, 0, 0, {94, 196, 118, 95}},
        {"transporter diagonal", 30, 1, -1, {94, 196, 118, 95}},
        {"star", 15, 0, 0, {179, 47, 196, 92}},
        {"clockwise conveyor", 16, 0, 0, {179, 47, 196, 92}},
        {"counter-clockwise conveyor", 17, 0, 0, {47, 179, 92, 196}},
        {"spinning gun", 39, 0, 0, {24, 26, 25, 27}},
        {"dragon pup", 93, 0, 0, {149, 148, 162, 148}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clsZZTBoard b = BoardWith(c.id, true, c.xs, c.ys);
        // Frames count from 1, so frame 1 is the first entry of the array.
        for (int f = 1; f <= 4; ++f) EXPECT_EQ(b.ObjectCharAt(10, 10, f), c.frames[f - 1]) << "frame " << f;
    }
}

TEST(Glyphs, WithoutAStatOrAFrameTheDefaultGlyphShows) {
    const struct {
        int id, plain;
    } cases[] = {{30, 60}, {15, 47}, {16, 179}, {17, 92}, {39, 24}, {93, 148}, {40, 31}, {36, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("element " + std::to_string(c.id));
        // With no stat to put them in, the steps and the 65 are not stored, so even an object
        // falls back to its plain glyph, 2.
        clsZZTBoard bare = BoardWith(c.id, false, -1, 0, 65);
        for (int f : {0, 1, 3, 5}) EXPECT_EQ(bare.ObjectCharAt(10, 10, f), c.plain) << f;
        if (c.id == 40 || c.id == 36) continue;  // those two do not animate
        clsZZTBoard withStat = BoardWith(c.id, true, -1, 0);
        // With a stat present, only frames 1 to 4 animate; 0, negative and larger numbers give the
        // plain glyph and must not index a frame table.
        for (int f : {0, 5, -1, 100}) EXPECT_EQ(withStat.ObjectCharAt(10, 10, f), c.plain) << f;
    }
}

TEST(Glyphs, PusherPointsAlongItsSteps) {
    const struct {
        // Only the sign of a step counts, so -2 still points west. A direction needs the other
        // step to be 0: (-1, -1) is not west but falls back to 16, the same as east and no step.
        int xs, ys, glyph;
    } cases[] = {{-1, 0, 17}, {0, -1, 30}, {0, 1, 31}, {1, 0, 16}, {0, 0, 16}, {1, 1, 16}, {-1, -1, 16}, {-2, 0, 17}};
    for (const auto& c : cases) {
        clsZZTBoard b = BoardWith(40, true, c.xs, c.ys);
        EXPECT_EQ(b.ObjectCharAt(10, 10, 0), c.glyph) << c.xs << "," << c.ys;
    }
}

TEST(Glyphs, ObjectShowsItsCharacterParameter) {
    clsZZTBoard b = BoardWith(36, true, 0, 0, 65);
    EXPECT_EQ(b.ObjectCharAt(10, 10, 0), 65);
    // A parameter of 0 is shown as character 0; it does not bring back the plain glyph.
    b.StatRef(1).P1 = 0;
    EXPECT_EQ(b.ObjectCharAt(10, 10, 0), 0);
}

TEST(Glyphs, OtherElementsWithAStatShowTheirCatalogueGlyph) {
    // Line with a stat: no neighbour mask is computed, so the lone dot.
    EXPECT_EQ(BoardWith(31, true).ObjectCharAt(10, 10, 1), 249);
    // The step and the 65 are set to show that a lion uses neither.
    EXPECT_EQ(BoardWith(41, true, 1, 0, 65).ObjectCharAt(10, 10, 2), 234);
    EXPECT_EQ(BoardWith(50, true).ObjectCharAt(10, 10, 1), 0x0E);  // text shows its colour byte
    // The player's cell has stat 0 and shows the player.
    EXPECT_EQ(BoardWith(0, false).ObjectCharAt(30, 12, 1), 2);
}

TEST(Glyphs, BearFollowsTheKindOfBoard) {
    EXPECT_EQ(BoardWith(34, true, 0, 0, 0, false).ObjectCharAt(10, 10, 1), 153);
    EXPECT_EQ(BoardWith(34, true, 0, 0, 0, true).ObjectCharAt(10, 10, 1), 235);
}

TEST(Glyphs, CellsOffTheBoardShowNothing) {
    clsZZTBoard b = BoardWith(36, true, 0, 0, 65);
    // The board is 60 by 25 with cells counted from 0, so 60 and 25 are the first values outside.
    // Off the board gives 0, while an empty cell gives 32, as the blank board below shows.
    for (auto [x, y] : {std::pair{-1, 0}, {60, 0}, {0, 25}, {0, -1}}) EXPECT_EQ(b.ObjectCharAt(x, y, 1), 0);
    clsZZTBoard blank;
    EXPECT_EQ(blank.ObjectCharAt(0, 0, 1), 32);
}
