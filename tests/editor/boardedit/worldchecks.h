// Small worlds built through the model for the clean-up tests, and the check that a world still
// is one the game can load after it was saved and read back.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "world/recordbuilder.h"
#include "world/zztworld.h"

namespace kovtest {

constexpr int kObject = 36;
constexpr int kPassage = 11;
constexpr int kScroll = 10;

// Code as the model takes it: lines joined with CR LF.
inline std::string Code(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// An element with a stat at (x, y) of board b carrying this code; returns the stat number.
inline int PutStat(clsZZTWorld& w, int b, int x, int y, const std::string& code, int element = kObject) {
    w.SetBoardID(b, x, y, element);
    w.SetBoardCol(b, x, y, 0x0F);
    const int n = w.CreateStat(b, x, y);
    if (!code.empty()) w.SetObjectOOP(b, n, code);
    return n;
}

inline int PutPassage(clsZZTWorld& w, int b, int x, int y, int destination) {
    const int n = PutStat(w, b, x, y, {}, kPassage);
    w.SetObjectInfo1(b, n, 0, 0, 0, 0, 0, static_cast<uint8_t>(destination));
    return n;
}

inline void SetExits(clsZZTWorld& w, int b, int north, int south, int west, int east) {
    uint8_t shots, dark, restart, n, s, we, e;
    int16_t time;
    w.GetBoardInfo(b, shots, dark, restart, n, s, we, e, time);
    w.SetBoardInfo(b, shots, dark, restart, static_cast<uint8_t>(north), static_cast<uint8_t>(south),
                   static_cast<uint8_t>(west), static_cast<uint8_t>(east), time);
}

// A world file read through the model; a failure to read it fails the test.
inline clsZZTWorld LoadWorldFile(const std::filesystem::path& path) {
    clsZZTWorld w;
    std::string error, warning;
    EXPECT_TRUE(w.LoadWorld(path.string(), error, warning)) << path << ": " << error;
    return w;
}

// A world of `boards` boards (0 to boards - 1), each named after its number.
inline clsZZTWorld Boards(int boards, bool super = false) {
    clsZZTWorld w(super);
    while (w.BoardCount() < boards - 1) w.CreateNewBoard();
    for (int b = 0; b < boards; ++b) w.SetBoardName(b, "Board " + std::to_string(b));
    return w;
}

// Saves the world, reads the bytes back through the model and checks, on every board, what the
// game needs to load and play it: every stat stands on the board or its edge, at most 150 stats besides the
// player, every bind names a stat of the board that has code, and every exit, passage and the
// start board name a board that exists. The world read back must equal the one saved.
inline void ExpectLoadableAfterSave(clsZZTWorld& w) {
    std::vector<uint8_t> bytes;
    std::string error, warning;
    ASSERT_TRUE(w.EncodeWorld(bytes, error)) << error;
    clsZZTWorld r;
    ASSERT_TRUE(r.LoadWorldFromBytes(bytes, error, warning)) << error;
    EXPECT_EQ(warning, "");
    const int last = r.BoardCount();
    ASSERT_EQ(last, w.BoardCount());
    EXPECT_GE(r.StartBoard(), 0);
    EXPECT_LE(r.StartBoard(), last);
    for (int b = 0; b <= last; ++b) {
        SCOPED_TRACE("board " + std::to_string(b));
        const clsZZTBoard& board = r.board(b);
        ExpectSameBoard(board, w.board(b), {}, r.IsSuperZZT());
        const BoardInfo& info = board.Info();
        for (int exit : {info.BoardN, info.BoardS, info.BoardW, info.BoardE}) EXPECT_LE(exit, last);
        ASSERT_TRUE(board.HasStatList());
        const int count = board.StatCount();
        ASSERT_GE(count, 0);
        ASSERT_LE(count, 150);
        for (int n = 0; n <= count; ++n) {
            SCOPED_TRACE("stat " + std::to_string(n));
            const Stat& s = board.GetStat(n);
            // 0 and the size plus one are the game's board edge, which has tiles too.
            EXPECT_LE(s.X, board.Width() + 1);
            EXPECT_LE(s.Y, board.Height() + 1);
            if (s.Length < 0) {
                EXPECT_LE(-s.Length, count);
                EXPECT_NE(-s.Length, n);
                if (-s.Length <= count) {
                    EXPECT_GT(board.GetStat(-s.Length).Length, 0);
                }
            }
            if (board.BoardID(s.X - 1, s.Y - 1) == kPassage) {
                EXPECT_LE(s.P3, last);
            }
        }
    }
}

}  // namespace kovtest
