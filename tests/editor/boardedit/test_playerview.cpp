// The Super ZZT player's view: placed from the player's position at the corners, edges and middle
// of a board, and the view the board record keeps at bytes 8 to 11 of its board information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/boardedit/playerview.h"
#include "world/zztboard.h"

using boardedit::ViewRect;

TEST(PlayerView, StartsWithThePlayerAtItsCentreInsideTheBoard) {
    struct Case {
        int x, y;  // the player's stat position, 1-based
        int left, top;  // the view's first board cell, 0-based
    };
    const Case cases[] = {
        {48, 40, 35, 29},  // middle: column 48 - 12, row 40 - 10 (1-based)
        {1, 1, 0, 0},      // corners
        {96, 1, 72, 0},
        {1, 80, 0, 60},
        {96, 80, 72, 60},
        {1, 40, 0, 29},  // edges
        {96, 40, 72, 29},
        {48, 1, 35, 0},
        {48, 80, 35, 60},
        {13, 11, 0, 0},  // the last positions that still start at the edge
        {14, 12, 1, 1},
        {85, 71, 72, 60},
        {84, 70, 71, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("player at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        const ViewRect r = boardedit::StartView(c.x, c.y, 96, 80);
        EXPECT_EQ(r.Left, c.left);
        EXPECT_EQ(r.Top, c.top);
        EXPECT_EQ(r.Columns, 24);
        EXPECT_EQ(r.Rows, 20);
    }
}

TEST(PlayerView, ComesFromTheBoardsPlayerStat) {
    clsZZTBoard b;
    b.ResetBoard(true);
    ASSERT_EQ(b.Width(), 96);
    b.StatRef(0).X = 90;
    b.StatRef(0).Y = 5;
    ASSERT_TRUE(boardedit::PlayerStartView(b));
    EXPECT_EQ(*boardedit::PlayerStartView(b), (ViewRect{72, 0, 24, 20}));
    b.StatRef(0).X = 0;  // no player on the board
    EXPECT_FALSE(boardedit::PlayerStartView(b));
    EXPECT_FALSE(boardedit::PlayerStartView(clsZZTBoard()));
}

TEST(PlayerView, StoredViewIsReadFromBytesEightToElevenAndKeptThroughARecord) {
    struct Case {
        int left, top;
        bool shown;
    };
    const Case cases[] = {{10, 20, true}, {1, 1, true}, {73, 61, true}, {0, 0, false}, {74, 1, false},
                          {1, 62, false}, {-3, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + ", " + std::to_string(c.top));
        clsZZTBoard b;
        b.ResetBoard(true);
        b.SetSuperView(static_cast<int16_t>(c.left), static_cast<int16_t>(c.top));
        std::vector<uint8_t> record;
        std::string error, warning;
        ASSERT_GT(b.SaveSuperBoard(record, error), 0) << error;
        clsZZTBoard read;
        size_t end = 0;
        ASSERT_TRUE(read.LoadSuperBoard(record, 0, end, error, warning)) << error;
        EXPECT_EQ(read.SuperViewLeft(), c.left);
        EXPECT_EQ(read.SuperViewTop(), c.top);
        const auto v = boardedit::StoredView(read);
        ASSERT_EQ(v.has_value(), c.shown);
        if (v) {
            EXPECT_EQ(*v, (ViewRect{c.left - 1, c.top - 1, 24, 20}));
        }
    }
}
