// clsZZTBoard: construction, the empty board, name, tiles with the player rules, board information.
#include <algorithm>

#include "world/zztboard.h"

namespace {
// Stat 0 carries this Pointer between a SetBoardID and SetBoardCol that set the tile under the player.
constexpr int32_t kUnderPlayerMarker = 1234;
constexpr int kStatSlots = 151;
}  // namespace

clsZZTBoard::clsZZTBoard() : tiles_(1) {}

void clsZZTBoard::ResetBoard(bool bSuperZZT) {
    width_ = bSuperZZT ? 96 : 60;
    height_ = bSuperZZT ? 80 : 25;
    tileCount_ = width_ * height_;
    tiles_.assign(static_cast<size_t>(tileCount_), Tile{});
    info_.EnterX = static_cast<uint8_t>(width_ / 2);
    info_.EnterY = static_cast<uint8_t>(height_ / 2);
    info_.Shots = 255;
    info_.StatCount = 0;
    stats_.assign(kStatSlots, Stat{});
    // What a new board's player carries in the game's own files.
    stats_[0].XStep = 25088;
    stats_[0].YStep = 1105;
    stats_[0].Cycle = 1;
    MovePlayer(width_ / 2, height_ / 2);
    superNameKept_ = false;
    kept_.reset();
    SetBoardName("Untitled");
}

std::string clsZZTBoard::BoardName() const {
    if (superNameKept_) {
        // A Super ZZT name may be up to 60 long; it is shown whole while it is unchanged.
        const size_t n = std::min<size_t>(superNameLength_, superName_.size());
        return std::string(superName_.begin(), superName_.begin() + static_cast<std::ptrdiff_t>(n));
    }
    size_t n = std::min<size_t>(nameLength_, name_.size());
    return std::string(name_.begin(), name_.begin() + static_cast<std::ptrdiff_t>(n));
}

void clsZZTBoard::SetBoardName(const std::string& newname) {
    // Setting the name it already has is no edit: a long Super ZZT name stays whole.
    if (superNameKept_ && newname == BoardName()) return;
    superNameKept_ = false;
    size_t n = std::min(newname.size(), name_.size());
    name_.fill(0);
    std::copy_n(newname.begin(), n, name_.begin());
    nameLength_ = static_cast<uint8_t>(n);
}

int clsZZTBoard::BoardID(int x, int y) const {
    if (!Inside(x, y)) return 0;
    return TileAt(x, y).ID;
}

int clsZZTBoard::BoardCol(int x, int y) const {
    if (!Inside(x, y)) return 0;
    return TileAt(x, y).Color;
}

void clsZZTBoard::SetBoardID(int x, int y, int id, bool /*bStats*/) {
    if (!Inside(x, y)) return;
    if (!stats_.empty()) {
        Stat& player = stats_[0];
        if (player.X == x + 1 && player.Y == y + 1) {
            // The player stays; empty or fake wall placed here becomes the tile under it.
            if (id == 0 || id == 27) {
                player.Pointer = kUnderPlayerMarker;
                player.UnderID = static_cast<uint8_t>(id);
            }
            return;
        }
        int last = std::min<int>(info_.StatCount, kStatSlots - 1);
        for (int n = 1; n <= last; ++n) {
            const Stat& s = stats_[static_cast<size_t>(n)];
            if (s.X == x + 1 && s.Y == y + 1) {
                DeleteStat(n);
                break;
            }
        }
    }
    TileAt(x, y).ID = static_cast<uint8_t>(id);
}

void clsZZTBoard::SetBoardCol(int x, int y, int c) {
    if (!Inside(x, y)) return;
    if (!stats_.empty()) {
        Stat& player = stats_[0];
        if (player.X == x + 1 && player.Y == y + 1) {
            if (player.Pointer == kUnderPlayerMarker) {
                player.Pointer = 0;
                player.UnderColor = static_cast<uint8_t>(c);
            }
            return;
        }
    }
    TileAt(x, y).Color = static_cast<uint8_t>(c);
}

void clsZZTBoard::GetBoardInfo(uint8_t& retShots, uint8_t& retDark, uint8_t& retRestart, uint8_t& retBoardN,
                               uint8_t& retBoardS, uint8_t& retBoardW, uint8_t& retBoardE,
                               int16_t& retTime) const {
    retShots = info_.Shots;
    retDark = info_.Dark;
    retRestart = info_.Restart;
    retBoardN = info_.BoardN;
    retBoardS = info_.BoardS;
    retBoardW = info_.BoardW;
    retBoardE = info_.BoardE;
    retTime = info_.Time;
}

void clsZZTBoard::SetBoardInfo(uint8_t Shots, uint8_t Dark, uint8_t Restart, uint8_t BoardN, uint8_t BoardS,
                               uint8_t BoardW, uint8_t BoardE, int16_t Time) {
    info_.Shots = Shots;
    info_.Dark = Dark;
    info_.Restart = Restart;
    info_.BoardN = BoardN;
    info_.BoardS = BoardS;
    info_.BoardW = BoardW;
    info_.BoardE = BoardE;
    info_.Time = Time;
}
