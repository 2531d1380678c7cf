// Where each board sits on the world map: boards joined by agreeing exits side by side on a grid,
// the groups that makes in layers below the start board along the remaining links.
#pragma once
#include <cstdint>
#include <vector>

#include "world/linkgraph.h"

// A place on the map in slots: one slot holds one board, grid neighbours are exactly one apart.
struct MapPoint {
    double X = 0;
    double Y = 0;
    bool operator==(const MapPoint&) const = default;
};

// Boards joined by exits: board a's exit on one side names b and b's exit on the opposite side
// names a or nothing. Every board in a group has its own whole-numbered cell, relative to the
// group's first board.
struct MapGroup {
    std::vector<int> Boards;                        // the first is where the group was started
    std::vector<std::pair<int, int>> Cells;         // column, row of each board, as Boards
    int Columns = 1, Rows = 1;                      // the cells span 0..Columns-1, 0..Rows-1
};
std::vector<MapGroup> ExitGroups(const clsLinkGraph& graph);

// The places of boards 0..LastBoard. The group of the start board (and the title screen's) comes
// first; each further layer holds the groups the earlier ones link to, and boards that nothing
// leads to end the map. No two boards share a slot.
std::vector<MapPoint> LayOutMap(const clsLinkGraph& graph);

// Changes when a board is added or removed or any exit or passage leads elsewhere; an arrangement
// the user made is kept while it stays the same.
uint64_t LinkFingerprint(const clsLinkGraph& graph);
