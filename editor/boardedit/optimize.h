// The world clean-ups of the Optimize menu: Empty tiles to colour 00, "#BIND" lines to real binds,
// stat pointers to 0, and the deletion of boards that no path from the start board reaches.
// Each returns what it changed, for the "Results" message; none of them can leave a board that
// the game cannot load (every bind points at an earlier stat with code, every link at a board).
#pragma once
#include <cstdint>
#include <set>
#include <vector>

class clsZZTWorld;

namespace boardedit {

// Gives every Empty tile of the board the colour 00; returns how many tiles changed colour.
int EmptiesToColourZero(clsZZTWorld& world, int board);
// Binds each stat whose code begins with the line "#BIND name" to the lowest-numbered object of
// that name on the same board, dropping its own code. Returns the code bytes removed.
int32_t SimplifyBinds(clsZZTWorld& world, int board);
// Sets the stored pointer of stats 1 to StatCount to 0 (the player keeps its own); returns how
// many were not 0.
int ClearStatPointers(clsZZTWorld& world, int board);

// The same on boards 0 to BoardCount.
int EmptiesToColourZeroEverywhere(clsZZTWorld& world);
int32_t SimplifyBindsEverywhere(clsZZTWorld& world);
int ClearStatPointersEverywhere(clsZZTWorld& world);

struct DeleteResult {
    int BoardsDeleted = 0;
    int LinksRepaired = 0;  // exits and passages that named no board, now leading nowhere new
    std::vector<int> Origin;  // for each board left, the number it had before
};
// Deletes every board (never the title screen) that the start board does not reach through
// board edges and passages; the later boards move down and every link follows its board.
// currentBoard follows its board, or goes to the board before it when that one is deleted.
// Links change through clsZZTBoard::SetLink, so a board kept as it was read stays so.
DeleteResult DeleteUnusedBoards(clsZZTWorld& world, int& currentBoard);

struct OptimizeResults {
    int BoardsDeleted = 0;
    int LinksRepaired = 0;
    int32_t BytesSaved = 0;
    int EmptiesRecoloured = 0;
    int PointersCleared = 0;
};
// Deletes the unused boards, then simplifies binds, recolours empties and clears pointers on
// every board that is left but those numbered in `keep` before the deletion.
OptimizeResults PerformAllOptimizations(clsZZTWorld& world, int& currentBoard, const std::set<int>& keep = {},
                                        std::vector<int>* retOrigin = nullptr);

}  // namespace boardedit
