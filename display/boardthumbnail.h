// clsBoardThumbnail: a board drawn small, every cell as the board view shows it with its glyph
// shrunk to a few pixels, for the world map.
#pragma once
#include <QImage>
#include <array>
#include <vector>

#include "world/zztworld.h"

class clsBoardThumbnail {
public:
    // Takes the glyphs as they are now (modFont's sheet) shrunk to cellWidth x cellHeight pixels.
    clsBoardThumbnail(int cellWidth, int cellHeight);
    int CellWidth() const { return cellW_; }
    int CellHeight() const { return cellH_; }
    // The whole board (not only the 60 x 25 view) at the first animation and blink frame.
    QImage Draw(const clsZZTWorld& world, int board) const;

private:
    int cellW_, cellH_;
    // How much of each thumbnail pixel of each glyph is foreground, 0..255.
    std::vector<std::array<uint8_t, 256>> cover_;  // per pixel of the cell, per glyph
};
