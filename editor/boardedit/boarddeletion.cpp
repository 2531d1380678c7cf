#include "editor/boardedit/boarddeletion.h"

#include <algorithm>

#include "world/zztworld.h"

namespace boardedit {

namespace {

constexpr int kPassage = 11;

uint8_t ExitField(const BoardInfo& bi, int field) {
    switch (field) {
        case 0: return bi.BoardN;
        case 1: return bi.BoardS;
        case 2: return bi.BoardW;
        default: return bi.BoardE;
    }
}

}  // namespace

BoardDeletion DeleteBoard(clsZZTWorld& world, int b) {
    BoardDeletion d;
    const int last = world.BoardCount();
    if (b <= 0 || b > last) return d;
    d.Deleted = b;
    d.Board = world.board(b);
    d.StartBefore = world.StartBoard();

    // A link to the deleted board goes nowhere now; one to a later board follows it down. The
    // board sets it, so that a board kept as it was read stays so.
    auto relink = [&](uint8_t v, int board, int field, int stat) {
        if (v < b) return;
        d.Links.push_back({board, field, stat, v});
        if (v == b) ++d.Cleared;
        world.board(board).SetLink(field, stat, v == b ? 0 : static_cast<uint8_t>(v - 1));
    };
    for (int j = 0; j <= last; ++j) {
        if (j == b) continue;
        clsZZTBoard& brd = world.board(j);
        const BoardInfo& bi = brd.Info();
        for (int field = 0; field < 4; ++field) relink(ExitField(bi, field), j, field, 0);
        if (!brd.HasStatList()) continue;
        const int count = std::min<int>(brd.StatCount(), 150);
        for (int k = 0; k <= count; ++k) {
            const Stat& s = brd.GetStat(k);
            if (s.X > 0 && s.Y > 0 && brd.BoardID(s.X - 1, s.Y - 1) == kPassage) relink(s.P3, j, 4, k);
        }
    }
    // The start board follows the boards; the deleted one hands it to the board before.
    if (d.StartBefore >= b) world.SetStartBoard(d.StartBefore - 1);
    world.RemoveBoard(b);
    return d;
}

void UndoDeleteBoard(clsZZTWorld& world, const BoardDeletion& d) {
    if (d.Deleted < 0) return;
    world.InsertBoard(d.Deleted, d.Board);
    for (const BoardDeletion::Link& l : d.Links) {
        world.board(l.Board).SetLink(l.Field, l.Stat, l.Before);
    }
    world.SetStartBoard(d.StartBefore);
}

}  // namespace boardedit
