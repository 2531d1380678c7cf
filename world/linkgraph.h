// The links between a world's boards (board edges and passages), the links that name no board,
// and the boards a player who starts on the start board can get to.
#pragma once
#include <cstdint>
#include <vector>

class clsZZTWorld;

// Which way a link leaves its board: one of the four board edges, or a passage.
enum class LinkKind : uint8_t { North, South, West, East, Passage };

// One way from a board to another board.
struct BoardLink {
    int From = 0;
    LinkKind Kind = LinkKind::North;
    int To = 0;          // the board number the link names
    int Stat = -1;       // a passage's stat; -1 for an edge
    int X = -1, Y = -1;  // a passage's cell (0-based); -1 for an edge
    uint8_t Color = 0;   // a passage's colour byte; 0 for an edge
    bool operator==(const BoardLink&) const = default;
};

// The board exits of a world and the passages that stand on its boards, read once from the model.
class clsLinkGraph {
public:
    explicit clsLinkGraph(const clsZZTWorld& world);
    bool operator==(const clsLinkGraph&) const = default;

    int LastBoard() const { return lastBoard_; }
    int StartBoard() const { return startBoard_; }
    bool Exists(int board) const { return board >= 0 && board <= lastBoard_; }
    // A board's links: its exits that are not 0 (north, south, west, east), then the passages in
    // stat order. A passage is a stat whose cell holds a Passage tile; it leads to its P3.
    const std::vector<BoardLink>& Links(int board) const;
    // The board an exit names, 0 for none (and for a board that does not exist).
    int Exit(int board, LinkKind side) const;
    // Every link whose target board does not exist, by board and then as Links lists them.
    std::vector<BoardLink> MissingTargets() const;
    // The start board and every board a walk through exits and passages leads to from it. The
    // title screen (board 0) counts only as the start board: a link to it is not followed, as
    // Delete Unused Boards never has. Nothing is reachable when the start board does not exist.
    bool Reachable(int board) const;
    std::vector<int> UnreachableBoards() const;

private:
    int lastBoard_ = 0;
    int startBoard_ = 0;
    std::vector<std::vector<BoardLink>> links_;  // per board 0..lastBoard_
    std::vector<bool> reachable_;
};
