// Helpers of the board-editing tests: a board with a few tiles and stats, the code a stat runs,
// and the flood fill written straight from its description to compare orders with.
#pragma once
#include <string>
#include <vector>

#include "editor/boardedit/fillregion.h"
#include "world/zztboard.h"

namespace kovtest {

inline clsZZTBoard NewBoard(bool super = false) {
    clsZZTBoard b;
    b.ResetBoard(super);
    return b;
}

inline void Put(clsZZTBoard& b, int x, int y, int id, int colour) {
    b.SetBoardID(x, y, id);
    b.SetBoardCol(x, y, colour);
}

// The code the stat on a cell runs, following its binds; "<no stat>" when none stands there.
inline std::string RunsCode(const clsZZTBoard& b, int x, int y) {
    int n = b.ObjectAt(x, y);
    if (n < 0) return "<no stat>";
    for (int guard = 0; guard < 151 && b.GetStat(n).Length < 0 && -b.GetStat(n).Length <= 150; ++guard)
        n = -b.GetStat(n).Length;
    const Stat& s = b.GetStat(n);
    if (s.Length <= 0) return std::string();
    return std::string(s.Code.begin(), s.Code.begin() + std::min<size_t>(static_cast<size_t>(s.Length), s.Code.size()));
}

// The flood as repeated whole-board scans until a scan changes nothing.
inline std::vector<boardedit::Cell> ScanFlood(const clsZZTBoard& b, int sx, int sy) {
    const int W = b.Width(), H = b.Height();
    std::vector<int> mark(static_cast<size_t>(W * H));
    auto at = [&](int x, int y) -> int& { return mark[static_cast<size_t>(y * W + x)]; };
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            at(x, y) = b.BoardID(x, y) == b.BoardID(sx, sy) && b.BoardCol(x, y) == b.BoardCol(sx, sy) ? 0 : 250;
    std::vector<boardedit::Cell> out{{sx, sy}};
    at(sx, sy) = 1;
    for (bool changed = true; changed;) {
        changed = false;
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) {
                if (at(x, y) != 1) continue;
                const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= W || ny[k] >= H || at(nx[k], ny[k]) != 0) continue;
                    at(nx[k], ny[k]) = 1;
                    out.push_back({nx[k], ny[k]});
                }
                at(x, y) = 2;
                changed = true;
            }
    }
    return out;
}

}  // namespace kovtest
