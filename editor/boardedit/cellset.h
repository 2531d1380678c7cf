// CellSet: an area of any shape, as Select Same makes it; the area commands take it beside the
// rectangle.
#pragma once
#include <vector>

#include "editor/boardedit/fillregion.h"

namespace boardedit {

// A set of cells of one board, for the area commands that take any shape.
class CellSet {
public:
    CellSet() = default;
    CellSet(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return count_ == 0; }
    int Count() const { return count_; }
    bool Contains(int x, int y) const;
    void Add(int x, int y);  // cells off the set's board are ignored
    // The cells in the order the fills place them: x outer, y inner, both upwards.
    std::vector<Cell> Cells() const;
    // The smallest rectangle holding every cell; incomplete when the set is empty.
    Area Bounds() const;
    bool operator==(const CellSet&) const = default;

private:
    int width_ = 0, height_ = 0, count_ = 0;
    std::vector<bool> in_;  // rows from the top
};

}  // namespace boardedit
