// The Optimize menu's clean-ups on the world model.
#include "editor/boardedit/optimize.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "world/zztworld.h"

namespace boardedit {

namespace {

constexpr int kEmpty = 0;
constexpr int kPassage = 11;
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

// Each stat standing on a passage with its destination, for reading or changing it.
template <class World, class F>
void ForEachPassage(World& world, int board, F f) {
    const int last = LastStat(world, board);
    for (int n = 0; n <= last; ++n) {
        int x = 0, y = 0;
        world.GetStatLocation(board, n, x, y);
        if (x > 0 && y > 0 && world.BoardID(board, x - 1, y - 1) == kPassage) f(n);
    }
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
    enum : uint8_t { kUnseen = 0, kToSearch = 1, kSearched = 2, kNoBoard = 3 };
    std::array<uint8_t, 256> mark{};
    int last = world.BoardCount();
    for (int b = last + 1; b < 256; ++b) mark[static_cast<size_t>(b)] = kNoBoard;
    const int start = world.StartBoard();
    if (start >= 0 && start <= last) mark[static_cast<size_t>(start)] = kToSearch;
    auto reach = [&](int b) {
        if (b > 0 && b < 256 && mark[static_cast<size_t>(b)] == kUnseen) mark[static_cast<size_t>(b)] = kToSearch;
    };
    // A board found during a pass is searched in the same pass when it comes later, else in the next.
    for (bool found = true; found;) {
        found = false;
        for (int j = 0; j <= last; ++j) {
            if (mark[static_cast<size_t>(j)] != kToSearch) continue;
            found = true;
            const BoardInfo& info = world.board(j).Info();
            for (int exit : {info.BoardN, info.BoardS, info.BoardE, info.BoardW}) reach(exit);
            ForEachPassage(world, j, [&](int n) { reach(world.board(j).GetStat(n).P3); });
            mark[static_cast<size_t>(j)] = kSearched;
        }
    }

    DeleteResult result;
    for (int b = 1; b <= last;) {
        if (mark[static_cast<size_t>(b)] != kUnseen) {
            ++b;
            continue;
        }
        world.DeleteBoard(b);
        std::move(mark.begin() + b + 1, mark.end(), mark.begin() + b);
        mark[255] = kNoBoard;
        ++result.BoardsDeleted;
        if (currentBoard >= b) --currentBoard;
        last = world.BoardCount();
    }

    // Links to boards that never existed stay past the last board through the renumbering; the
    // game would read a board that is not there. An exit becomes no exit, a passage leads to its
    // own board.
    for (int j = 0; j <= last; ++j) {
        BoardInfo& info = world.board(j).InfoRef();
        for (uint8_t* exit : {&info.BoardN, &info.BoardS, &info.BoardE, &info.BoardW}) {
            if (*exit <= last) continue;
            *exit = 0;
            ++result.LinksRepaired;
        }
        ForEachPassage(world, j, [&](int n) {
            Stat& s = world.board(j).StatRef(n);
            if (s.P3 <= last) return;
            s.P3 = static_cast<uint8_t>(j);
            ++result.LinksRepaired;
        });
    }
    return result;
}

OptimizeResults PerformAllOptimizations(clsZZTWorld& world, int& currentBoard) {
    OptimizeResults r;
    const DeleteResult deleted = DeleteUnusedBoards(world, currentBoard);
    r.BoardsDeleted = deleted.BoardsDeleted;
    r.LinksRepaired = deleted.LinksRepaired;
    for (int b = 0; b <= world.BoardCount(); ++b) {
        r.BytesSaved += SimplifyBinds(world, b);
        r.EmptiesRecoloured += EmptiesToColourZero(world, b);
        r.PointersCleared += ClearStatPointers(world, b);
    }
    return r;
}

}  // namespace boardedit
