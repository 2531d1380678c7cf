// clsZZTWorld: empty worlds, the ZZT and Super ZZT world files, board management, the world header
// and the bounds-checked tile methods.
#include <algorithm>
#include <utility>

#include "world/bytes.h"
#include "world/cp437.h"
#include "world/zztworld.h"

using kovbytes::AddLine;
using kovbytes::ByteReader;
using kovbytes::ByteWriter;

namespace {

constexpr int kLastSlot = 255;
constexpr size_t kSuperHeaderBytes = 404;
constexpr size_t kZZTBoardsAt = 512;
constexpr size_t kSuperBoardsAt = 1024;
constexpr uint8_t kSignature[3] = {'K', 'O', 'V'};

// "3", "0 to 33", "1, 4 to 6"
std::string NumberList(const std::vector<int>& numbers) {
    std::string out;
    for (size_t i = 0; i < numbers.size();) {
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += std::to_string(numbers[i]);
        if (j > i) out += (j == i + 1 ? ", " : " to ") + std::to_string(numbers[j]);
        i = j + 1;
    }
    return out;
}

std::string Text(const uint8_t* bytes, size_t length, size_t limit) {
    const size_t n = std::min(length, limit);
    return std::string(bytes, bytes + n);
}

// The field lists below serve both directions: IO is a ByteReader (the record non-const) or a
// ByteWriter (the record const).

template <class IO, class F>
bool FlagFields(IO& io, F& f) {
    return io.U8(f.Length) && io.Bytes(f.Name.data(), f.Name.size());
}

// The 265-byte ZZT header.
template <class IO, class W>
bool ZZTHeaderFields(IO& io, W& wi) {
    bool ok = io.I16(wi.WorldType) && io.I16(wi.LastBoard) && io.I16(wi.Ammo) && io.I16(wi.Gems) &&
              io.Bytes(wi.Keys.data(), wi.Keys.size()) && io.I16(wi.Health) && io.I16(wi.StartBoard) &&
              io.I16(wi.Torches) && io.I16(wi.TorchCycles) && io.I16(wi.EnergyCycles) && io.I16(wi.Reserved) &&
              io.I16(wi.Score) && io.U8(wi.NameLength) && io.Bytes(wi.WorldName.data(), wi.WorldName.size());
    for (auto& f : wi.FlagNames) ok = ok && FlagFields(io, f);
    return ok && io.I16(wi.TimePassed) && io.I16(wi.TimePassed2) && io.U8(wi.Locked);
}

// The 404-byte Super ZZT header over the ZZT form; the bytes it does not interpret stay in `kept`
// (the header as last read), and the Z counter lives in TorchCycles.
template <class IO, class W, class X>
bool SuperHeaderFields(IO& io, W& wi, X& extraFlags, const uint8_t* kept) {
    bool ok = io.I16(wi.WorldType) && io.I16(wi.LastBoard) && io.I16(wi.Ammo) && io.I16(wi.Gems) &&
              io.Bytes(wi.Keys.data(), wi.Keys.size()) && io.I16(wi.Health) && io.I16(wi.StartBoard) &&
              io.Keep(kept + 19, 6) && io.I16(wi.Score) && io.U8(wi.NameLength) &&
              io.Bytes(wi.WorldName.data(), wi.WorldName.size());
    for (auto& f : wi.FlagNames) ok = ok && FlagFields(io, f);
    for (auto& f : extraFlags) ok = ok && FlagFields(io, f);
    return ok && io.Keep(kept + 384, 4) && io.U8(wi.Locked) && io.I16(wi.TorchCycles) && io.Keep(kept + 391, 11) &&
           io.I16(wi.TimePassed);
}

}  // namespace

clsZZTWorld::clsZZTWorld(bool bSuperZZT) { NewWorld(bSuperZZT); }

clsZZTWorld::clsZZTWorld(const clsZZTWorld& other)
    : info_(other.info_), superHeader_(other.superHeader_), extraFlags_(other.extraFlags_), width_(other.width_),
      height_(other.height_), tileCount_(other.tileCount_), unsaved_(other.unsaved_), superZZT_(other.superZZT_) {
    for (size_t i = 0; i < boards_.size(); ++i) boards_[i] = std::make_unique<clsZZTBoard>(*other.boards_[i]);
}

clsZZTWorld& clsZZTWorld::operator=(const clsZZTWorld& other) {
    if (this != &other) *this = clsZZTWorld(other);
    return *this;
}

bool clsZZTWorld::operator==(const clsZZTWorld& other) const {
    if (!(info_ == other.info_ && extraFlags_ == other.extraFlags_ && superZZT_ == other.superZZT_ &&
          width_ == other.width_ && height_ == other.height_))
        return false;
    // Of the kept Super ZZT header only the bytes the header does not interpret count.
    if (superZZT_) {
        for (const auto& [from, n] : {std::pair<size_t, size_t>{19, 6}, {384, 4}, {391, 11}})
            if (!std::equal(superHeader_.begin() + from, superHeader_.begin() + from + n,
                            other.superHeader_.begin() + from))
                return false;
    }
    const int last = std::clamp<int>(info_.LastBoard, 0, kLastSlot);
    for (int i = 0; i <= last; ++i)
        if (!(*boards_[static_cast<size_t>(i)] == *other.boards_[static_cast<size_t>(i)])) return false;
    return true;
}

void clsZZTWorld::NewWorld(bool bSuperZZT) {
    for (auto& b : boards_) b = std::make_unique<clsZZTBoard>();
    boards_[0]->ResetBoard(bSuperZZT);
    boards_[1]->ResetBoard(bSuperZZT);
    SetWorldName("Untitled");
    info_.Health = 100;
    info_.Ammo = info_.Gems = 0;
    info_.Keys.fill(0);
    info_.Torches = info_.EnergyCycles = info_.Score = info_.StartBoard = 0;
    info_.TimePassed = info_.TimePassed2 = info_.Reserved = 0;
    info_.Locked = 0;
    info_.FlagNames.fill(FlagName{});
    extraFlags_.fill(FlagName{});
    info_.WorldType = bSuperZZT ? -2 : -1;
    info_.TorchCycles = bSuperZZT ? -1 : 0;
    width_ = bSuperZZT ? 96 : 60;
    height_ = bSuperZZT ? 80 : 25;
    tileCount_ = width_ * height_;
    info_.LastBoard = 1;
    boards_[0]->SetBoardName("Title Screen");
    superZZT_ = bSuperZZT;
    unsaved_ = false;
}

bool clsZZTWorld::LoadWorld(const std::string& FileName, std::string& retError, std::string& retWarning,
                            const AskUnidentified& ask) {
    std::vector<uint8_t> data;
    if (!kovbytes::ReadWholeFile(FileName, data, retError)) return false;
    return LoadWorldFromBytes(data, retError, retWarning, ask);
}

bool clsZZTWorld::LoadWorldFromBytes(const std::vector<uint8_t>& data, std::string& retError,
                                     std::string& retWarning, const AskUnidentified& ask) {
    if (data.empty()) {
        retError = "The file is empty.";
        return false;
    }
    if (data.size() < 2) {
        retError = "The file is too short to be a world (1 byte).";
        return false;
    }
    const int16_t type = kovbytes::GetI16(data.data());
    bool super = type == -2;
    if (type != -1 && type != -2) {
        if (!ask) {
            retError = "This is not a ZZT or Super ZZT world: its type word is " + std::to_string(type) + ".";
            return false;
        }
        if (!ask()) {
            NewWorld(false);
            retError.clear();
            return false;
        }
        super = false;
    }

    // Everything is read into a fresh world, which replaces this one only when all of it was read.
    clsZZTWorld w(super);
    std::string warning;
    WorldInfo& wi = w.info_;
    if (super) {
        if (data.size() < kSuperHeaderBytes) {
            retError = "The file is cut short: it ends inside the world header.";
            return false;
        }
        std::copy_n(data.begin(), kSuperHeaderBytes, w.superHeader_.begin());
        w.SuperHeaderToInfo();
    } else {
        ByteReader r(data, 0);
        if (!ZZTHeaderFields(r, wi)) {
            retError = "The file is cut short: it ends inside the world header.";
            return false;
        }
        // A file of unknown type that the user chose to read as ZZT is saved as one.
        wi.WorldType = -1;
    }
    if (wi.LastBoard < 0 || wi.LastBoard > kLastSlot) {
        retError = "The world header gives " + std::to_string(wi.LastBoard) +
                   " as its last board number; it must be 0 to 255.";
        return false;
    }

    std::vector<int> byContent;
    size_t offset = super ? kSuperBoardsAt : kZZTBoardsAt;
    for (int i = 0; i <= wi.LastBoard; ++i) {
        if (offset + 2 > data.size()) {
            retError = "The file is cut short: board " + std::to_string(i) + " is missing (the header lists boards 0 to " +
                       std::to_string(wi.LastBoard) + ").";
            return false;
        }
        const int size = kovbytes::GetI16(data.data() + offset);
        clsZZTBoard& b = *w.boards_[static_cast<size_t>(i)];
        size_t end = 0;
        const bool loaded = super ? b.LoadSuperBoard(data, offset, end, retError, warning, i)
                                  : b.LoadBoard(data, offset, end, retError, warning, i);
        if (!loaded) return false;
        // The game finds each board by the size field; a record that agrees with it is the rule.
        // A size field that cannot be right (it would end before the content or past the file) is
        // not followed: the next board starts where this one's content ended.
        const size_t bySize = offset + 2 + static_cast<size_t>(std::max(size, 0));
        const bool sizeUsable = size >= 0 && bySize >= end && bySize <= data.size();
        size_t next = end;
        if (b.StatCount() == -1) {
            // Its stats were not read, so only the size field knows where the record ends.
            if (sizeUsable) {
                next = bySize;
            } else if (i < wi.LastBoard) {
                retError = "Board " + std::to_string(i) + "'s stat count is out of range and its size field (" +
                           std::to_string(size) + ") does not say where board " + std::to_string(i + 1) +
                           " begins.";
                return false;
            }
        } else if (bySize != end) {
            if (sizeUsable) {
                next = bySize;
                AddLine(warning, "Board " + std::to_string(i) + " had " + std::to_string(bySize - end) +
                                     " unused bytes after its content; they were dropped.");
            } else {
                byContent.push_back(i);
            }
        }
        offset = next;
    }
    if (byContent.size() == 1) {
        AddLine(warning, "Board " + std::to_string(byContent[0]) +
                             "'s size field did not match its content; boards were read by their content.");
    } else if (!byContent.empty()) {
        AddLine(warning, "The size fields of boards " + NumberList(byContent) +
                             " did not match their content; boards were read by their content.");
    }
    if (wi.StartBoard < 0 || wi.StartBoard > wi.LastBoard) {
        AddLine(warning, "The start board (" + std::to_string(wi.StartBoard) +
                             ") does not exist; board 0 is the start board now.");
        wi.StartBoard = 0;
    }

    w.unsaved_ = false;
    *this = std::move(w);
    retError.clear();
    retWarning = warning;
    return true;
}

void clsZZTWorld::SuperHeaderToInfo() {
    ByteReader r(superHeader_.data(), superHeader_.size(), 0);
    SuperHeaderFields(r, info_, extraFlags_, superHeader_.data());
    info_.Torches = 0;
    info_.Reserved = 0;
    info_.TimePassed2 = 0;
    info_.EnergyCycles = 0;
}

void clsZZTWorld::InfoToSuperHeader() {
    std::vector<uint8_t> h;
    ByteWriter w(h);
    SuperHeaderFields(w, std::as_const(info_), std::as_const(extraFlags_), superHeader_.data());
    std::copy(h.begin(), h.end(), superHeader_.begin());
}

bool clsZZTWorld::EncodeWorld(std::vector<uint8_t>& out, std::string& retError) {
    std::vector<uint8_t> file;
    file.reserve(static_cast<size_t>(info_.LastBoard + 1) * 4096 + kSuperBoardsAt);
    ByteWriter w(file);
    const size_t boardsAt = superZZT_ ? kSuperBoardsAt : kZZTBoardsAt;
    if (superZZT_) {
        InfoToSuperHeader();
        w.Bytes(superHeader_.data(), superHeader_.size());
    } else {
        ZZTHeaderFields(w, std::as_const(info_));
    }
    w.Zeros(boardsAt - 3 - file.size());
    w.Bytes(kSignature, 3);
    const int last = std::clamp<int>(info_.LastBoard, 0, kLastSlot);
    for (int i = 0; i <= last; ++i) {
        clsZZTBoard& b = *boards_[static_cast<size_t>(i)];
        const int size = superZZT_ ? b.SaveSuperBoard(file, retError, i) : b.SaveBoard(file, retError, i);
        if (size < 0) return false;
    }
    out = std::move(file);
    return true;
}

bool clsZZTWorld::SaveWorld(const std::string& FileName, bool bForTest, std::string& retError) {
    if (FileName.empty()) {
        retError = "No file name was given.";
        return false;
    }
    // The world takes the file's base name: after the last slash or backslash, before the last dot.
    std::string base = FileName;
    const size_t slash = base.find_last_of("/\\");
    if (slash != std::string::npos) base.erase(0, slash + 1);
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos) base.erase(dot);

    const WorldInfo before = info_;
    // File names are UTF-8; the name field holds code page 437, as the game shows it.
    SetWorldName(Utf8ToCp437(base));
    std::vector<uint8_t> bytes;
    const bool ok = EncodeWorld(bytes, retError) && kovbytes::WriteFileAtomically(FileName, bytes, retError);
    if (!ok || bForTest) {
        info_.NameLength = before.NameLength;
        info_.WorldName = before.WorldName;
    }
    if (ok && !bForTest) unsaved_ = false;
    return ok;
}

int clsZZTWorld::CreateNewBoard() {
    if (info_.LastBoard >= kLastSlot) return -1;
    ++info_.LastBoard;
    boards_[static_cast<size_t>(info_.LastBoard)]->ResetBoard(superZZT_);
    return info_.LastBoard;
}

void clsZZTWorld::DeleteBoard(int boardnumber) {
    const int last = info_.LastBoard;
    if (boardnumber <= 0 || boardnumber > last) return;
    if (info_.StartBoard >= boardnumber) --info_.StartBoard;
    auto shift = [boardnumber](uint8_t& n) {
        if (n >= boardnumber) --n;
    };
    for (int j = 0; j <= last; ++j) {
        clsZZTBoard& b = *boards_[static_cast<size_t>(j)];
        BoardInfo& bi = b.InfoRef();
        shift(bi.BoardN);
        shift(bi.BoardS);
        shift(bi.BoardW);
        shift(bi.BoardE);
        if (!b.HasStatList()) continue;
        const int count = std::min<int>(b.StatCount(), 150);
        for (int k = 0; k <= count; ++k) {
            Stat& s = b.StatRef(k);
            if (s.X > 0 && s.Y > 0 && b.BoardID(s.X - 1, s.Y - 1) == 11) shift(s.P3);
        }
    }
    for (int k = boardnumber; k < last; ++k) boards_[static_cast<size_t>(k)] = std::move(boards_[static_cast<size_t>(k + 1)]);
    boards_[static_cast<size_t>(last)] = std::make_unique<clsZZTBoard>();
    --info_.LastBoard;
}

bool clsZZTWorld::InsertBoard(int at, const clsZZTBoard& b) {
    const int last = info_.LastBoard;
    if (last >= kLastSlot || at < 1 || at > last + 1) return false;
    for (int k = last + 1; k > at; --k) boards_[static_cast<size_t>(k)] = std::move(boards_[static_cast<size_t>(k - 1)]);
    boards_[static_cast<size_t>(at)] = std::make_unique<clsZZTBoard>(b);
    ++info_.LastBoard;
    return true;
}

void clsZZTWorld::RemoveBoard(int at) {
    const int last = info_.LastBoard;
    if (at < 1 || at > last) return;
    for (int k = at; k < last; ++k) boards_[static_cast<size_t>(k)] = std::move(boards_[static_cast<size_t>(k + 1)]);
    boards_[static_cast<size_t>(last)] = std::make_unique<clsZZTBoard>();
    --info_.LastBoard;
}

bool clsZZTWorld::SaveBoard(int boardnumber, const std::string& FileName, std::string& retError) {
    if (boardnumber < 0 || boardnumber > kLastSlot) {
        retError = "There is no board " + std::to_string(boardnumber) + ".";
        return false;
    }
    clsZZTBoard& b = board(boardnumber);
    return superZZT_ ? b.SaveSuperBoardFile(FileName, retError) : b.SaveBoardFile(FileName, retError);
}

bool clsZZTWorld::LoadBoard(int boardnumber, const std::string& FileName, std::string& retError) {
    std::string warning;
    return LoadBoard(boardnumber, FileName, retError, warning);
}

bool clsZZTWorld::LoadBoard(int boardnumber, const std::string& FileName, std::string& retError,
                            std::string& retWarning) {
    if (boardnumber < 0 || boardnumber > kLastSlot) {
        retError = "There is no board " + std::to_string(boardnumber) + ".";
        return false;
    }
    clsZZTBoard& b = board(boardnumber);
    const bool ok = superZZT_ ? b.LoadSuperBoardFile(FileName, retError, retWarning)
                              : b.LoadBoardFile(FileName, retError, retWarning);
    if (ok) unsaved_ = true;
    return ok;
}

void clsZZTWorld::ChangeAllTiles(int fromID, int fromColor, int toID, int toColor) {
    const int last = std::clamp<int>(info_.LastBoard, 0, kLastSlot);
    for (int i = 0; i <= last; ++i) boards_[static_cast<size_t>(i)]->ChangeTiles(fromID, fromColor, toID, toColor);
}

std::string clsZZTWorld::WorldName() const {
    return Text(info_.WorldName.data(), info_.NameLength, info_.WorldName.size());
}

void clsZZTWorld::SetWorldName(const std::string& newname) {
    const size_t first = newname.find_first_not_of(' ');
    std::string name = first == std::string::npos ? std::string() : newname.substr(first);
    name.erase(name.find_last_not_of(' ') + 1);
    if (name.size() > info_.WorldName.size()) name.resize(info_.WorldName.size());
    info_.WorldName.fill(0);
    std::copy(name.begin(), name.end(), info_.WorldName.begin());
    info_.NameLength = static_cast<uint8_t>(name.size());
}

void clsZZTWorld::GetWorldInfo1(int16_t& xAmmo, int16_t& xGems, std::array<uint8_t, 7>& xKeys, int16_t& xHealth,
                                int16_t& xTorches, int16_t& xTorchCycles, int16_t& xEnergyCycles) const {
    xAmmo = info_.Ammo;
    xGems = info_.Gems;
    xKeys = info_.Keys;
    xHealth = info_.Health;
    xTorches = info_.Torches;
    xTorchCycles = info_.TorchCycles;
    xEnergyCycles = info_.EnergyCycles;
}

void clsZZTWorld::SetWorldInfo1(int16_t xAmmo, int16_t xGems, const std::array<uint8_t, 7>& xKeys, int16_t xHealth,
                                int16_t xTorches, int16_t xTorchCycles, int16_t xEnergyCycles) {
    info_.Ammo = xAmmo;
    info_.Gems = xGems;
    info_.Keys = xKeys;
    info_.Health = xHealth;
    info_.Torches = xTorches;
    info_.TorchCycles = xTorchCycles;
    info_.EnergyCycles = xEnergyCycles;
}

void clsZZTWorld::GetWorldInfo2(int16_t& xScore, std::array<std::string, 16>& xFlagNames, int16_t& xTimePassed,
                                uint8_t& xLocked) const {
    xScore = info_.Score;
    for (size_t i = 0; i < 16; ++i) {
        const FlagName& f = i < 10 ? info_.FlagNames[i] : extraFlags_[i - 10];
        xFlagNames[i] = Text(f.Name.data(), f.Length, f.Name.size());
    }
    xTimePassed = info_.TimePassed;
    xLocked = info_.Locked;
}

void clsZZTWorld::SetWorldInfo2(int16_t xScore, const std::array<std::string, 16>& xFlagNames, int16_t xTimePassed,
                                uint8_t xLocked) {
    info_.Score = xScore;
    for (size_t i = 0; i < 16; ++i) {
        FlagName& f = i < 10 ? info_.FlagNames[i] : extraFlags_[i - 10];
        const std::string& name = xFlagNames[i];
        const size_t n = std::min(name.size(), f.Name.size());
        f.Name.fill(' ');
        std::copy_n(name.begin(), n, f.Name.begin());
        f.Length = static_cast<uint8_t>(n);
    }
    info_.TimePassed = xTimePassed;
    info_.Locked = xLocked;
}

int clsZZTWorld::BoardID(int boardnumber, int x, int y) const {
    if (!Inside(boardnumber, x, y)) return 0;
    return board(boardnumber).BoardID(x, y);
}

int clsZZTWorld::BoardCol(int boardnumber, int x, int y) const {
    if (!Inside(boardnumber, x, y)) return 0;
    return board(boardnumber).BoardCol(x, y);
}

void clsZZTWorld::SetBoardID(int boardnumber, int x, int y, int id) {
    if (Inside(boardnumber, x, y))
        board(boardnumber).SetBoardID(x, y, id);
    unsaved_ = true;
}

void clsZZTWorld::SetBoardCol(int boardnumber, int x, int y, int c) {
    if (Inside(boardnumber, x, y))
        board(boardnumber).SetBoardCol(x, y, c);
    unsaved_ = true;
}
