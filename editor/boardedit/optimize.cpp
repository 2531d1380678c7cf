// The Optimize menu's clean-ups on the world model.
#include "editor/boardedit/optimize.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "world/linkgraph.h"
#include "world/zztworld.h"

namespace boardedit {

namespace {

constexpr int kEmpty = 0;
constexpr int kLastStat = 150;

// The last stat number of a board that can be visited safely.
int LastStat(const clsZZTWorld& world, int board) {
    if (!world.board(board).HasStatList()) return -1;
    return std::min<int>(world.StatCount(board), kLastStat);
}

// ZZT-OOP compares names in ASCII upper case; other bytes stay as they are.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

int EmptiesToColourZero(clsZZTWorld& world, int board) {
    const auto& tiles = world.board(board).Tiles();
    const int changed = static_cast<int>(
        std::count_if(tiles.begin(), tiles.end(), [](const Tile& t) { return t.ID == kEmpty && t.Color != 0; }));
    world.ChangeTiles(board, kEmpty, 256, 256, 0);
    return changed;
}

int32_t SimplifyBinds(clsZZTWorld& world, int board) {
    const int last = LastStat(world, board);
    std::vector<std::pair<std::string, int>> names;
    for (int n = 1; n <= last; ++n) {
        const std::string name = world.ObjectName(board, n);
        if (!name.empty()) names.emplace_back(Upper(name), n);
    }
    if (names.empty()) return 0;

    static const std::string kBind = "#BIND ";
    int32_t saved = 0;
    for (int i = 1; i <= last; ++i) {
        std::string code = world.ObjectOOP(board, i);
        if (code.size() < kBind.size()) continue;
        code = Upper(code.substr(0, code.find('\r')));
        if (code.compare(0, kBind.size(), kBind) != 0) continue;
        const std::string wanted = code.substr(kBind.size());
        const auto match = std::find_if(names.begin(), names.end(), [&](const auto& e) { return e.first == wanted; });
        // The game resolves a bind while it reads the stats in order: a bind to a later stat would
        // pick up whatever that slot held before. Such a #BIND keeps its code and binds at run time.
        if (match == names.end() || match->second >= i) continue;
        const int16_t length = world.ObjectLength(board, i);
        world.SetObjectOOP(board, i, std::string());
        world.SetObjectLength(board, i, static_cast<int16_t>(-match->second));
        saved += length;
    }
    return saved;
}

int ClearStatPointers(clsZZTWorld& world, int board) {
    const int last = LastStat(world, board);
    int changed = 0;
    for (int n = 1; n <= last; ++n) {
        if (world.board(board).GetStat(n).Pointer == 0) continue;
        world.SetObjectPointer(board, n, 0);
        ++changed;
    }
    return changed;
}

int EmptiesToColourZeroEverywhere(clsZZTWorld& world) {
    int changed = 0;
    for (int b = 0; b <= world.BoardCount(); ++b) changed += EmptiesToColourZero(world, b);
    return changed;
}

int32_t SimplifyBindsEverywhere(clsZZTWorld& world) {
    int32_t saved = 0;
    for (int b = 0; b <= world.BoardCount(); ++b) saved += SimplifyBinds(world, b);
    return saved;
}

int ClearStatPointersEverywhere(clsZZTWorld& world) {
    int changed = 0;
    for (int b = 0; b <= world.BoardCount(); ++b) changed += ClearStatPointers(world, b);
    return changed;
}

DeleteResult DeleteUnusedBoards(clsZZTWorld& world, int& currentBoard) {
    std::vector<bool> used;
    {
        const clsLinkGraph graph(world);
        for (int b = 0; b <= graph.LastBoard(); ++b) used.push_back(graph.Reachable(b));
    }

    DeleteResult result;
    result.Origin.resize(used.size());
    for (size_t b = 0; b < used.size(); ++b) result.Origin[b] = static_cast<int>(b);
    for (int b = 1; b < static_cast<int>(used.size());) {
        if (used[static_cast<size_t>(b)]) {
            ++b;
            continue;
        }
        world.DeleteBoard(b);
        used.erase(used.begin() + b);
        result.Origin.erase(result.Origin.begin() + b);
        ++result.BoardsDeleted;
        if (currentBoard >= b) --currentBoard;
    }

    // Links to boards that never existed stay past the last board through the renumbering; the
    // game would read a board that is not there. An exit becomes no exit, a passage leads to its
    // own board.
    // Through SetLink, so that a board kept as it was read stays so.
    for (const BoardLink& l : clsLinkGraph(world).MissingTargets()) {
        const bool passage = l.Kind == LinkKind::Passage;
        world.board(l.From).SetLink(static_cast<int>(l.Kind), passage ? l.Stat : 0,
                                    passage ? static_cast<uint8_t>(l.From) : uint8_t{0});
        ++result.LinksRepaired;
    }
    return result;
}

OptimizeResults PerformAllOptimizations(clsZZTWorld& world, int& currentBoard, const std::set<int>& keep,
                                        std::vector<int>* retOrigin) {
    OptimizeResults r;
    DeleteResult deleted = DeleteUnusedBoards(world, currentBoard);
    r.BoardsDeleted = deleted.BoardsDeleted;
    r.LinksRepaired = deleted.LinksRepaired;
    for (int b = 0; b <= world.BoardCount(); ++b) {
        if (keep.count(deleted.Origin[static_cast<size_t>(b)]) != 0) continue;
        r.BytesSaved += SimplifyBinds(world, b);
        r.EmptiesRecoloured += EmptiesToColourZero(world, b);
        r.PointersCleared += ClearStatPointers(world, b);
    }
    if (retOrigin) *retOrigin = std::move(deleted.Origin);
    return r;
}

}  // namespace boardedit
