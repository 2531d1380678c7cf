// Fill regions and the fill pattern.
#include "editor/boardedit/fillregion.h"

#include <algorithm>
#include <functional>
#include <queue>

#include "world/zztboard.h"

namespace boardedit {

namespace {

int Modulo(int a, int n) {
    const int r = a % n;
    return r < 0 ? r + n : r;
}

bool OnBoard(const clsZZTBoard& b, int x, int y) { return x >= 0 && y >= 0 && x < b.Width() && y < b.Height(); }

}  // namespace

FillStyle FillStyle::Fresh() {
    FillStyle s;
    s.PatternWidth = s.PatternHeight = 4;
    s.PatternDefined = true;
    return s;
}

bool FillStyle::CellOn(int column, int row) const {
    if (column < 0 || row < 0 || column >= kMaxSize || row >= kMaxSize) return false;
    return FillPattern[static_cast<size_t>(column)][static_cast<size_t>(row)];
}

void FillStyle::SetCell(int column, int row, bool on) {
    if (column < 0 || row < 0 || column >= kMaxSize || row >= kMaxSize) return;
    FillPattern[static_cast<size_t>(column)][static_cast<size_t>(row)] = on;
}

bool FillStyle::PaintsAt(int dx, int dy) const {
    if (PatternWidth <= 0 || PatternHeight <= 0) return true;
    const int w = std::min(PatternWidth, kMaxSize), h = std::min(PatternHeight, kMaxSize);
    return CellOn(Modulo(dx, w), Modulo(dy, h));
}

std::vector<Cell> FloodRegion(const clsZZTBoard& board, int x, int y) {
    std::vector<Cell> out;
    if (!OnBoard(board, x, y)) return out;
    const int W = board.Width(), H = board.Height();
    const std::vector<Tile>& tiles = board.Tiles();
    const Tile start = tiles[static_cast<size_t>(y * W + x)];

    // The editor's order comes from whole-board scans (x outer, y inner) repeated until nothing
    // changes. A cell reached from the one being looked at is looked at later in the same scan
    // when it lies right or below (a higher scan index), in the next scan when left or above.
    // Walking each scan's cells in index order with a heap gives the same order in n log n
    // instead of one full scan per step of the region's longest winding path.
    enum : uint8_t { kOpen = 0, kReached = 1, kDone = 2, kOutside = 250 };
    std::vector<uint8_t> mark(static_cast<size_t>(W * H));
    for (int cy = 0; cy < H; ++cy)
        for (int cx = 0; cx < W; ++cx)
            mark[static_cast<size_t>(cx * H + cy)] = tiles[static_cast<size_t>(cy * W + cx)] == start ? kOpen : kOutside;

    auto reach = [&](int cx, int cy, std::vector<int>& into) {
        const int i = cx * H + cy;
        if (mark[static_cast<size_t>(i)] != kOpen) return;
        mark[static_cast<size_t>(i)] = kReached;
        out.push_back({cx, cy});
        into.push_back(i);
    };

    std::vector<int> scan, later, thisScan;
    reach(x, y, scan);
    while (!scan.empty()) {
        std::priority_queue<int, std::vector<int>, std::greater<int>> due(std::greater<int>{}, std::move(scan));
        scan.clear();
        later.clear();
        while (!due.empty()) {
            const int i = due.top();
            due.pop();
            const int cx = i / H, cy = i % H;
            thisScan.clear();
            if (cx > 0) reach(cx - 1, cy, later);
            if (cx + 1 < W) reach(cx + 1, cy, thisScan);
            if (cy > 0) reach(cx, cy - 1, later);
            if (cy + 1 < H) reach(cx, cy + 1, thisScan);
            for (int j : thisScan) due.push(j);
            mark[static_cast<size_t>(i)] = kDone;
        }
        scan.swap(later);
    }
    return out;
}

std::vector<Cell> FillCells(const clsZZTBoard& board, FillKind kind, Cell start, const Area& area,
                            const FillStyle& style) {
    std::vector<Cell> out;
    switch (kind) {
        case FillKind::Flood:
            return FloodRegion(board, start.X, start.Y);
        case FillKind::FloodPattern: {
            // Cells the pattern leaves off still carry the flood on; they only keep their tiles.
            for (const Cell& c : FloodRegion(board, start.X, start.Y))
                if (style.PaintsAt(c.X - start.X, c.Y - start.Y)) out.push_back(c);
            return out;
        }
        case FillKind::Rectangle:
        case FillKind::RectanglePattern: {
            if (!area.Complete()) return out;
            const bool pattern = kind == FillKind::RectanglePattern;
            for (int x = area.Left; x <= area.Right; ++x)
                for (int y = area.Top; y <= area.Bottom; ++y)
                    if (OnBoard(board, x, y) && (!pattern || style.PaintsAt(x - area.Left, y - area.Top)))
                        out.push_back({x, y});
            return out;
        }
        case FillKind::Outline: {
            if (!area.Complete()) return out;
            std::vector<bool> listed(static_cast<size_t>(board.Width() * board.Height()));
            auto add = [&](int x, int y) {
                if (!OnBoard(board, x, y)) return;
                const size_t i = static_cast<size_t>(y * board.Width() + x);
                if (listed[i]) return;
                listed[i] = true;
                out.push_back({x, y});
            };
            for (int x = area.Left; x <= area.Right; ++x) {
                add(x, area.Top);
                add(x, area.Bottom);
            }
            for (int y = area.Top; y <= area.Bottom; ++y) {
                add(area.Left, y);
                add(area.Right, y);
            }
            return out;
        }
        case FillKind::WholeBoard:
            out.reserve(static_cast<size_t>(board.Width() * board.Height()));
            for (int x = 0; x < board.Width(); ++x)
                for (int y = 0; y < board.Height(); ++y) out.push_back({x, y});
            return out;
    }
    return out;
}

FillOutcome ApplyCells(clsZZTBoard& board, const std::vector<Cell>& cells, const PlaceFunction& place) {
    FillOutcome r;
    for (const Cell& c : cells) {
        if (place(board, c.X, c.Y) == FillStep::Placed) ++r.Placed;
        else ++r.LeftOut;
    }
    return r;
}

}  // namespace boardedit
