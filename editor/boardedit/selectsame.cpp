/*
 * Collects the cells of a board whose tiles pass a test, for use as a selection or as the targets
 * of a replacement, and thins a cell set to what a pattern paints. One scan serves both searches;
 * the replacement runs the caller's placement over the cells found.
 */
#include "editor/boardedit/selectsame.h"

#include "world/zztworld.h"

namespace boardedit {

namespace {

template <class Same>
CellSet CellsWhere(const clsZZTBoard& board, Same same) {
    CellSet set(board.Width(), board.Height());
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y)
            if (same(board.Tiles()[static_cast<size_t>(y * board.Width() + x)])) set.Add(x, y);
    return set;
}

}  // namespace

CellSet SelectSame(const clsZZTBoard& board, int x, int y, bool sameColour) {
    if (x < 0 || y < 0 || x >= board.Width() || y >= board.Height()) return CellSet(board.Width(), board.Height());
    const Tile t = board.Tiles()[static_cast<size_t>(y * board.Width() + x)];
    return CellsWhere(board, [&](const Tile& c) { return c.ID == t.ID && (!sameColour || c.Color == t.Color); });
}

CellSet TilesLike(const clsZZTBoard& board, Tile tile) {
    return CellsWhere(board, [&](const Tile& c) { return c == tile; });
}

bool FillsCellSet(FillKind kind) { return kind == FillKind::Rectangle || kind == FillKind::RectanglePattern; }

std::vector<Cell> FillCellsIn(const CellSet& cells, FillKind kind, const FillStyle& style) {
    std::vector<Cell> out = cells.Cells();
    if (kind != FillKind::RectanglePattern) return out;
    const Area a = cells.Bounds();
    // The pattern is asked with offsets from the bounds: in a set whose bounds begin at (5, 3),
    // cell (7, 4) is tested as (2, 1).
    std::erase_if(out, [&](const Cell& c) { return !style.PaintsAt(c.X - a.Left, c.Y - a.Top); });
    return out;
}

ReplaceTilesOutcome ReplaceTiles(clsZZTBoard& board, Tile from, const PlaceFunction& place) {
    ReplaceTilesOutcome r;
    // The list is complete before the first placement, so a tile written by the placement is not
    // visited again, even when it equals `from`.
    const FillOutcome f = ApplyCells(board, TilesLike(board, from).Cells(), place);
    r.Replaced = f.Placed;
    r.LeftOut = f.LeftOut;
    return r;
}

ReplaceTilesOutcome ReplaceTilesEverywhere(clsZZTWorld& world, Tile from, const PlaceFunction& place) {
    ReplaceTilesOutcome r;
    for (int b = 0; b <= world.BoardCount(); ++b) {
        clsZZTBoard& board = world.board(b);
        // Replaced counts placements, and a placement can leave the board as it was, so the board
        // is compared with a copy to tell whether it belongs in the list.
        const clsZZTBoard before = board;
        const ReplaceTilesOutcome one = ReplaceTiles(board, from, place);
        r.Replaced += one.Replaced;
        r.LeftOut += one.LeftOut;
        if (!(board == before)) r.Boards.push_back(b);
    }
    return r;
}

}  // namespace boardedit
