// Deleting a board from a world and putting it back: exits and passages that named the
// deleted board are cleared (0), those naming later boards move down with them, and the
// record keeps every value it changed so that the deletion can be undone exactly.
#pragma once
#include <cstdint>
#include <vector>

#include "world/zztboard.h"

class clsZZTWorld;

namespace boardedit {

struct BoardDeletion {
    // One link field as it was: an exit (Field 0..3 = N, S, W, E) or a passage's P3 (Field 4,
    // Stat its slot), on a board numbered as before the deletion.
    struct Link {
        int Board = 0;
        int Field = 0;
        int Stat = 0;
        uint8_t Before = 0;
    };
    int Deleted = -1;         // -1: nothing was deleted
    clsZZTBoard Board;        // the deleted board as it was
    int16_t StartBefore = 0;  // the world's start board before
    std::vector<Link> Links;  // every link field that changed
    int Cleared = 0;          // links that named the deleted board
};

// Deletes board b (1..last). Board 0 and boards that do not exist are refused (Deleted -1).
BoardDeletion DeleteBoard(clsZZTWorld& world, int b);
// Puts the board back and every changed link and the start board as they were.
void UndoDeleteBoard(clsZZTWorld& world, const BoardDeletion& d);

}  // namespace boardedit
