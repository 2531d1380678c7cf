#include "editor/boardedit/placement.h"

#include <cstdlib>

#include "editor/boardedit/statremoval.h"
#include "world/elements.h"
#include "world/zztboard.h"

namespace boardedit {

namespace {

// Elements a new stat keeps under it, for everyone.
bool KeepsUnder(int e) {
    switch (e) {
        case 0: case 27: case 88: case 90: case 95: case 96: case 97: case 98: return true;
        default: return false;
    }
}

// Water and lava stay under a stat only when it can swim.
bool KeepsUnderSwimmer(int e) { return e == 19 || e == 99; }
bool IsSwimmer(int e) { return e == 15 || e == 18 || e == 38; }

}  // namespace

bool KindStores(int element, bool bSuperZZT) {
    if (element < 0 || element > 255) return false;
    if (!bSuperZZT) return ZZTSaveCode(element) == element;
    return FromSuperZZT(ToSuperZZT(element)) == element;
}

bool NeedsNoStatEditor(int e) {
    switch (e) {
        case 2: case 3: case 4: case 13: case 16: case 17: case 45: case 89: return true;
        default: return false;
    }
}

PlaceResult PlaceTile(clsZZTBoard& board, bool bSuperZZT, int x, int y, const Brush& brush, int element,
                      int colour, bool plain) {
    PlaceResult r;
    r.Element = element;
    r.Color = colour;
    if (x < 0 || x >= board.Width() || y < 0 || y >= board.Height()) return r;

    // The player is moved, never copied.
    if (element == -1 && brush.MovesPlayer) {
        int px = 0, py = 0;
        board.GetStatLocation(0, px, py);
        if (px == x + 1 && py == y + 1) return r;
        board.MovePlayer(x, y);
        r.Changed = r.MovedPlayer = true;
        return r;
    }
    if (element == -1) element = brush.Element;
    if (colour == -1) colour = brush.Color;
    r.Element = element;
    r.Color = colour;
    if (!KindStores(element, bSuperZZT)) return r;

    // A stat written over goes with the numbers of the others kept right; the board's own tile
    // writes would drop it without.
    if (plain || !brush.WithStats) {
        RemoveStatsAt(board, x, y, false);
        board.SetBoardID(x, y, element);
        board.SetBoardCol(x, y, colour);
        r.Changed = true;
        return r;
    }
    // A stat element never replaces the player (slot 0), and needs a free slot.
    const int n = board.NextFreeStat(x, y);
    if (n <= 0) return r;
    RemoveStatsAt(board, x, y, true);
    const int u = board.BoardID(x, y), uc = board.BoardCol(x, y);
    board.SetBoardID(x, y, element);
    const int s = board.CreateStat(x, y);
    bool keepBackground = false;
    if (s >= 0) {
        const StatTemplate& t = brush.Template;
        board.SetObjectInfo1(s, t.XStep, t.YStep, t.Cycle, t.P1, t.P2, t.P3);
        board.SetObjectOOP(s, t.Code);
        int underId = 0, underColour = 0;
        if (KeepsUnder(u) || (KeepsUnderSwimmer(u) && IsSwimmer(element))) {
            underId = u;
            underColour = uc;
            keepBackground = true;
        }
        board.SetObjectInfo2(s, t.Follower, t.Leader, static_cast<uint8_t>(underId), static_cast<uint8_t>(underColour),
                             t.Pointer, t.Instruction, t.Length);
        r.StatPlaced = true;
    }
    // A stat without a background of its own takes that of the tile it stands on.
    if ((colour & 0x70) == 0 && keepBackground && u != 0) colour |= board.BoardCol(x, y) & 0x70;
    board.SetBoardCol(x, y, colour);
    r.Color = colour;
    r.Changed = true;
    return r;
}

bool WritesOnlyTile(const clsZZTBoard& board, int x, int y, const Brush& brush, int element, bool plain) {
    if (element == -1 && brush.MovesPlayer) return false;
    if (!plain && brush.WithStats) return false;
    // Writing over a stat's cell removes the stat, or on the player's the tile under it.
    return board.ObjectAt(x, y) < 0;
}

FillStep PlaceForFill(clsZZTBoard& board, bool bSuperZZT, int x, int y, const Brush& brush) {
    const bool wantsStat = brush.WithStats && !brush.MovesPlayer && ElementHasStats(brush.Element);
    const bool full = board.NextFreeStat(x, y) < 0;
    const PlaceResult placed = PlaceTile(board, bSuperZZT, x, y, brush);
    return !placed.Changed && wantsStat && full ? FillStep::LeftOut : FillStep::Placed;
}

std::vector<std::pair<int, int>> LineCells(int x0, int y0, int x1, int y1) {
    std::vector<std::pair<int, int>> cells;
    if (x0 == x1 && y0 == y1) {
        cells.emplace_back(x0, y0);
        return cells;
    }
    const int dx = x1 - x0, dy = y1 - y0;
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    const bool alongY = std::abs(dx) < std::abs(dy);
    const int L = alongY ? std::abs(dy) : std::abs(dx);
    const int S = alongY ? std::abs(dx) : std::abs(dy);
    // L / 2 rounded to the nearest, halves to even.
    int e = L / 2;
    if (L % 2 == 1 && e % 2 == 1) ++e;
    int x = x0, y = y0;
    for (int i = 0; i <= L; ++i) {
        cells.emplace_back(x, y);
        e += S;
        if (e < L) {
            if (alongY) y += sy; else x += sx;
        } else {
            e -= L;
            x += sx;
            y += sy;
        }
    }
    return cells;
}

bool PlaceLine(clsZZTBoard& board, bool bSuperZZT, const Brush& brush, int x0, int y0, int x1, int y1) {
    bool changed = false;
    for (const auto& [x, y] : LineCells(x0, y0, x1, y1))
        changed = PlaceTile(board, bSuperZZT, x, y, brush).Changed || changed;
    return changed;
}

}  // namespace boardedit
