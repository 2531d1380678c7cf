// Checks shared by the fuzzers: a loaded board or world must save and read back the same.
#pragma once
#include <cstdlib>

#include "world/zztboard.h"
#include "world/zztworld.h"

namespace kovfuzz {

inline void Require(bool ok) {
    if (!ok) std::abort();
}

// zztRecord: the ZZT writer stores elements from 54 on as empty, so compare those as 0.
inline bool SameBoard(const clsZZTBoard& a, const clsZZTBoard& b, bool zztRecord, bool superRecord) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.BoardName() != b.BoardName()) return false;
    if (a.Tiles().size() != b.Tiles().size()) return false;
    for (size_t i = 0; i < a.Tiles().size(); ++i) {
        Tile x = a.Tiles()[i], y = b.Tiles()[i];
        if (zztRecord && x.ID >= 54) x.ID = 0;
        if (!(x == y)) return false;
    }
    const BoardInfo &x = a.Info(), &y = b.Info();
    if (superRecord) {
        if (x.Shots != y.Shots || x.BoardN != y.BoardN || x.BoardS != y.BoardS || x.BoardW != y.BoardW ||
            x.BoardE != y.BoardE || x.Restart != y.Restart || x.StatCount != y.StatCount)
            return false;
    } else if (!(x == y)) {
        return false;
    }
    if (a.HasStatList() != b.HasStatList()) return false;
    if (!a.HasStatList()) return true;
    for (int i = 0; i <= 150; ++i)
        if (!(a.GetStat(i) == b.GetStat(i))) return false;
    return true;
}

}  // namespace kovfuzz
