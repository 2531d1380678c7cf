// clsLinkGraph: exits and passages of every board, and the walk from the start board.
#include "world/linkgraph.h"

#include <algorithm>

#include "world/zztworld.h"

namespace {

constexpr int kPassage = 11;
// Highest stat number read, whatever count the board claims.
constexpr int kLastStat = 150;

// Links returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<BoardLink> kNoLinks;

}  // namespace

clsLinkGraph::clsLinkGraph(const clsZZTWorld& world)
    : lastBoard_(world.BoardCount()), startBoard_(world.StartBoard()) {
    // BoardCount is used as the last board's number, hence the + 1. The clamp stops a negative
    // size from turning into a huge unsigned one.
    links_.resize(static_cast<size_t>(std::max(lastBoard_ + 1, 0)));
    for (int b = 0; b <= lastBoard_; ++b) {
        std::vector<BoardLink>& out = links_[static_cast<size_t>(b)];
        const BoardInfo& info = world.board(b).Info();
        const std::pair<LinkKind, uint8_t> exits[] = {{LinkKind::North, info.BoardN},
                                                      {LinkKind::South, info.BoardS},
                                                      {LinkKind::West, info.BoardW},
                                                      {LinkKind::East, info.BoardE}};
        for (const auto& [side, to] : exits)
            if (to != 0) out.push_back({b, side, to});
        // The exits are already recorded by now, so a board without a stat list still keeps its
        // edge links.
        if (!world.board(b).HasStatList()) continue;
        const int last = std::min<int>(world.StatCount(b), kLastStat);
        for (int n = 0; n <= last; ++n) {
            const Stat& s = world.board(b).GetStat(n);
            // Stat positions count from 1 and board cells from 0. A zero coordinate is rejected
            // before the subtraction could make it -1.
            if (s.X == 0 || s.Y == 0 || world.BoardID(b, s.X - 1, s.Y - 1) != kPassage) continue;
            out.push_back({b, LinkKind::Passage, s.P3, n, s.X - 1, s.Y - 1,
                           static_cast<uint8_t>(world.BoardCol(b, s.X - 1, s.Y - 1))});
        }
    }

    reachable_.assign(links_.size(), false);
    if (!Exists(startBoard_)) return;
    std::vector<int> toSearch{startBoard_};
    // Boards are marked when pushed, not when popped, so each enters the stack at most once and a
    // loop of exits cannot keep the walk going.
    reachable_[static_cast<size_t>(startBoard_)] = true;
    while (!toSearch.empty()) {
        const int b = toSearch.back();
        toSearch.pop_back();
        for (const BoardLink& l : links_[static_cast<size_t>(b)]) {
            // The tests run in this order because reachable_ may only be indexed with an existing
            // board.
            if (l.To <= 0 || !Exists(l.To) || reachable_[static_cast<size_t>(l.To)]) continue;
            reachable_[static_cast<size_t>(l.To)] = true;
            toSearch.push_back(l.To);
        }
    }
}

const std::vector<BoardLink>& clsLinkGraph::Links(int board) const {
    return Exists(board) ? links_[static_cast<size_t>(board)] : kNoLinks;
}

int clsLinkGraph::Exit(int board, LinkKind side) const {
    // An exit naming a missing board reads as 0, so callers can index by any non-zero result.
    for (const BoardLink& l : Links(board))
        if (l.Kind == side) return Exists(l.To) ? l.To : 0;
    return 0;
}

std::vector<BoardLink> clsLinkGraph::MissingTargets() const {
    std::vector<BoardLink> out;
    for (const auto& links : links_)
        for (const BoardLink& l : links)
            if (!Exists(l.To)) out.push_back(l);
    return out;
}

bool clsLinkGraph::Reachable(int board) const { return Exists(board) && reachable_[static_cast<size_t>(board)]; }

std::vector<int> clsLinkGraph::UnreachableBoards() const {
    std::vector<int> out;
    for (int b = 0; b <= lastBoard_; ++b)
        if (!reachable_[static_cast<size_t>(b)]) out.push_back(b);
    return out;
}
