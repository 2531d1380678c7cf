/*
 * Keeps one flag per board cell and a running count, so a membership test is one lookup, while
 * listing the cells or finding their bounds scans the whole grid.
 */
#include "editor/boardedit/cellset.h"

#include <algorithm>

namespace boardedit {

CellSet::CellSet(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), in_(static_cast<size_t>(width_ * height_)) {}

bool CellSet::Contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && in_[static_cast<size_t>(y * width_ + x)];
}

void CellSet::Add(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = static_cast<size_t>(y * width_ + x);
    // A cell added twice must count once, since Empty and Cells go by count_.
    if (in_[i]) return;
    in_[i] = true;
    ++count_;
}

std::vector<Cell> CellSet::Cells() const {
    std::vector<Cell> out;
    out.reserve(static_cast<size_t>(count_));
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y)
            if (in_[static_cast<size_t>(y * width_ + x)]) out.push_back({x, y});
    return out;
}

Area CellSet::Bounds() const {
    Area a;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (!in_[static_cast<size_t>(y * width_ + x)]) continue;
            // The first member found sets all four sides; Top needs no update later because rows
            // are scanned downwards.
            if (!a.Complete()) a = {x, y, x, y};
            a.Left = std::min(a.Left, x);
            a.Right = std::max(a.Right, x);
            a.Bottom = y;
        }
    return a;
}

}  // namespace boardedit
