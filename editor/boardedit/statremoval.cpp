// Removing stats from a board: the later stats move down a number, and the binds and centipede
// links of the others follow them.
#include "editor/boardedit/statremoval.h"

#include <algorithm>

#include "world/zztboard.h"

namespace boardedit {

namespace {

constexpr int kLastSlot = 150;

}  // namespace

void RemoveStat(clsZZTBoard& b, int n) {
    if (n < 1 || n > std::min<int>(b.StatCount(), kLastSlot)) return;
    const Stat gone = b.GetStat(n);
    b.DeleteStat(n);
    auto renumber = [n](int v) { return v > n ? v - 1 : v; };
    int heir = -1;  // the stat that took over the code of the removed one
    const int last = std::min<int>(b.StatCount(), kLastSlot);
    for (int k = 0; k <= last; ++k) {
        Stat& s = b.StatRef(k);
        if (s.Follower == n) s.Follower = -1;
        else s.Follower = static_cast<int16_t>(renumber(s.Follower));
        if (s.Leader == n) s.Leader = -1;
        else s.Leader = static_cast<int16_t>(renumber(s.Leader));
        if (s.Length >= 0) continue;
        const int target = -s.Length;
        if (target != n) {
            s.Length = static_cast<int16_t>(-renumber(target));
        } else if (heir >= 0) {
            s.Length = static_cast<int16_t>(-heir);
        } else if (gone.Length < 0 && -gone.Length != n) {
            s.Length = static_cast<int16_t>(-renumber(-gone.Length));
        } else if (gone.Length > 0) {
            s.Code.assign(gone.Code.begin(),
                          gone.Code.begin() + std::min<std::ptrdiff_t>(gone.Length, static_cast<std::ptrdiff_t>(gone.Code.size())));
            s.Length = static_cast<int16_t>(s.Code.size());
            heir = k;
        } else {
            s.Length = 0;
        }
    }
}

void RemoveStatsAt(clsZZTBoard& b, int x, int y, bool restoreUnder) {
    if (b.ObjectAt(x, y) == 0) return;  // the player's cell keeps all it holds
    // With the player elsewhere, ObjectAt finds the lowest of the other stats on the cell.
    int n = b.ObjectAt(x, y);
    if (n < 1) return;
    const int underID = b.GetStat(n).UnderID, underColour = b.GetStat(n).UnderColor;
    // Two stats may share a cell; the board's own tile writes would drop the second unrenumbered.
    for (; n >= 1; n = b.ObjectAt(x, y)) RemoveStat(b, n);
    if (restoreUnder) {
        b.SetBoardID(x, y, underID);
        b.SetBoardCol(x, y, underColour);
    }
}

}  // namespace boardedit
