// clsZZTBoard: the ZZT and Super ZZT board records (tile runs, board information, stats and code),
// bind resolution and single-board files.
#include <algorithm>
#include <string>

#include "world/bytes.h"
#include "world/elements.h"
#include "world/zztboard.h"

using kovbytes::AddLine;
using kovbytes::ByteReader;
using kovbytes::ByteWriter;

namespace {

constexpr int kLastStat = 150;
constexpr size_t kStatSlots = 151;
constexpr size_t kZZTTiles = 1500;
constexpr size_t kSuperTiles = 7680;
constexpr int kMaxBoardSize = 32767;  // BoardSize is a signed 16-bit field

std::string Who(int boardnumber) {
    return boardnumber < 0 ? std::string("The board") : "Board " + std::to_string(boardnumber);
}

std::string Whose(int boardnumber) {
    return boardnumber < 0 ? std::string("The board's") : "Board " + std::to_string(boardnumber) + "'s";
}

bool Cut(std::string& retError, int boardnumber, const std::string& part) {
    retError = Who(boardnumber) + " is cut short: the file ends inside " + part + ".";
    return false;
}

// Fills `total` tiles from 3-byte runs. A ZZT count of 0 means 256 tiles, a Super ZZT count of 0
// means none; the run that passes the last tile is cut there.
bool DecodeRuns(ByteReader& r, std::vector<Tile>& tiles, size_t total, bool bSuperZZT) {
    tiles.assign(total, Tile{});
    size_t n = 0;
    while (n < total) {
        uint8_t run[3];
        if (!r.Bytes(run, 3)) return false;
        size_t count = run[0] == 0 ? (bSuperZZT ? 0 : 256) : run[0];
        count = std::min(count, total - n);
        Tile t;
        t.ID = static_cast<uint8_t>(bSuperZZT ? FromSuperZZT(run[1]) : run[1]);
        t.Color = run[2];
        std::fill_n(tiles.begin() + static_cast<std::ptrdiff_t>(n), count, t);
        n += count;
    }
    return true;
}

// Runs end at 255 tiles, at the end of the board and where colour or editor element code changes;
// the element is mapped only when stored.
void EncodeRuns(ByteWriter& w, const std::vector<Tile>& tiles, size_t total, bool bSuperZZT) {
    auto at = [&](size_t i) { return i < tiles.size() ? tiles[i] : Tile{}; };
    size_t i = 0;
    while (i < total) {
        const Tile t = at(i);
        size_t n = 1;
        while (i + n < total && n < 255 && at(i + n) == t) ++n;
        w.U8(static_cast<uint8_t>(n));
        w.U8(static_cast<uint8_t>(bSuperZZT ? ToSuperZZT(t.ID) : ZZTSaveCode(t.ID)));
        w.U8(t.Color);
        i += n;
    }
}

// The number of runs EncodeRuns writes for the same tiles.
size_t CountRuns(const std::vector<Tile>& tiles, size_t total) {
    auto at = [&](size_t i) { return i < tiles.size() ? tiles[i] : Tile{}; };
    size_t runs = 0;
    size_t i = 0;
    while (i < total) {
        const Tile t = at(i);
        size_t n = 1;
        while (i + n < total && n < 255 && at(i + n) == t) ++n;
        ++runs;
        i += n;
    }
    return runs;
}

// The field lists below serve both directions: IO is a ByteReader (S non-const) or a ByteWriter
// (S const). underID is the byte stored for UnderID, which a Super ZZT record keeps in its own
// numbering; statCount the count stored in the information block.

// The stat fields both records share, in record order (ZZT adds 8 reserved bytes).
template <class IO, class S, class U>
bool StatFields(IO& io, S& s, U& underID) {
    return io.U8(s.X) && io.U8(s.Y) && io.I16(s.XStep) && io.I16(s.YStep) && io.I16(s.Cycle) && io.U8(s.P1) &&
           io.U8(s.P2) && io.U8(s.P3) && io.I16(s.Follower) && io.I16(s.Leader) && io.U8(underID) &&
           io.U8(s.UnderColor) && io.I32(s.Pointer) && io.I16(s.Instruction) && io.I16(s.Length);
}

template <class IO, class I, class C>
bool ZZTInfoFields(IO& io, I& i, C& statCount) {
    return io.U8(i.Shots) && io.U8(i.Dark) && io.U8(i.BoardN) && io.U8(i.BoardS) && io.U8(i.BoardW) &&
           io.U8(i.BoardE) && io.U8(i.Restart) && io.U8(i.MessageLength) && io.Bytes(i.Message.data(), 58) &&
           io.U8(i.EnterX) && io.U8(i.EnterY) && io.I16(i.Time) && io.Bytes(i.Reserved.data(), 16) &&
           io.I16(statCount);
}

bool ReadCode(ByteReader& r, Stat& s) {
    if (s.Length <= 0) return true;
    s.Code.resize(static_cast<size_t>(s.Length));
    return r.Bytes(s.Code.data(), s.Code.size());
}

// Exactly Length bytes, so the record stays readable even if Code and Length disagree.
void WriteCode(ByteWriter& w, const Stat& s) {
    if (s.Length <= 0) return;
    const size_t n = static_cast<size_t>(s.Length);
    const size_t have = std::min(n, s.Code.size());
    w.Bytes(s.Code.data(), have);
    w.Zeros(n - have);
}

// A single-board file in memory; an empty file is named as such rather than as a cut record.
bool ReadBoardFile(const std::string& FileName, std::vector<uint8_t>& retData, std::string& retError) {
    if (!kovbytes::ReadWholeFile(FileName, retData, retError)) return false;
    if (!retData.empty()) return true;
    retError = "The file is empty.";
    return false;
}

// Refuses a record whose size field cannot hold it, undoing what was appended.
int FinishRecord(std::vector<uint8_t>& out, size_t start, const std::string& name, int boardnumber,
                 std::string& retError) {
    const size_t size = out.size() - start - 2;
    if (size > static_cast<size_t>(kMaxBoardSize)) {
        out.resize(start);
        retError = Who(boardnumber) + " (\"" + name + "\") is too large to save: " + std::to_string(size) +
                   " bytes; the limit is " + std::to_string(kMaxBoardSize) + ".";
        return -1;
    }
    kovbytes::PutI16(out.data() + start, static_cast<int16_t>(size));
    return static_cast<int>(size);
}

}  // namespace

void clsZZTBoard::ResolveBinds(std::string& retWarning, int boardnumber) {
    if (stats_.empty()) return;
    const int last = std::min<int>(info_.StatCount, kLastStat);
    std::string cut;
    for (int i = 0; i <= last; ++i) {
        Stat& s = stats_[static_cast<size_t>(i)];
        for (int round = 0; round < 150; ++round) {
            const int len = s.Length;
            if (len >= 0) break;
            const int target = -len;
            if (target > kLastStat) {
                // There is no such slot to follow; the stat keeps no code rather than a dangling bind.
                s.Length = 0;
                cut += (cut.empty() ? "" : ", ") + std::to_string(i);
                break;
            }
            const int16_t targetLength = stats_[static_cast<size_t>(target)].Length;
            if (targetLength > 0) break;
            s.Length = targetLength;
        }
    }
    if (!cut.empty())
        AddLine(retWarning, Who(boardnumber) + ": stat " + cut +
                                " was bound to a stat number above 150, which cannot exist; the bind was removed.");
}

bool clsZZTBoard::LoadBoard(const std::vector<uint8_t>& data, size_t offset, size_t& retEnd, std::string& retError,
                            std::string& retWarning, int boardnumber) {
    // Decode into a copy so that a bad record leaves this board untouched (the copy keeps the
    // Super ZZT parts, which a ZZT record does not carry).
    clsZZTBoard b = *this;
    std::string warning;
    ByteReader r(data, offset);
    if (!r.I16(b.boardSize_) || !r.U8(b.nameLength_) || !r.Bytes(b.name_.data(), b.name_.size()))
        return Cut(retError, boardnumber, "its name");
    b.width_ = 60;
    b.height_ = 25;
    b.tileCount_ = static_cast<int>(kZZTTiles);
    if (!DecodeRuns(r, b.tiles_, kZZTTiles, false)) return Cut(retError, boardnumber, "its tiles");
    if (!ZZTInfoFields(r, b.info_, b.info_.StatCount)) return Cut(retError, boardnumber, "its board information");
    b.stats_.assign(kStatSlots, Stat{});
    const int16_t count = b.info_.StatCount;
    if (count < 0 || count > kLastStat) {
        b.info_.StatCount = -1;
        AddLine(warning, Whose(boardnumber) + " stat count (" + std::to_string(count) +
                             ") is out of range; the board was loaded without stats.");
    } else {
        for (int i = 0; i <= count; ++i) {
            Stat& s = b.stats_[static_cast<size_t>(i)];
            if (!StatFields(r, s, s.UnderID) || !r.Bytes(s.Reserved.data(), s.Reserved.size()))
                return Cut(retError, boardnumber, "stat " + std::to_string(i));
            if (!ReadCode(r, s)) return Cut(retError, boardnumber, "the code of stat " + std::to_string(i));
        }
    }
    b.ResolveBinds(warning, boardnumber);
    retEnd = r.Pos();
    *this = std::move(b);
    if (!warning.empty()) AddLine(retWarning, warning);
    return true;
}

bool clsZZTBoard::LoadSuperBoard(const std::vector<uint8_t>& data, size_t offset, size_t& retEnd,
                                 std::string& retError, std::string& retWarning, int boardnumber) {
    clsZZTBoard b = *this;
    std::string warning;
    ByteReader r(data, offset);
    if (!r.I16(b.superBoardSize_) || !r.U8(b.superNameLength_) ||
        !r.Bytes(b.superName_.data(), b.superName_.size()))
        return Cut(retError, boardnumber, "its name");
    b.width_ = 96;
    b.height_ = 80;
    b.tileCount_ = static_cast<int>(kSuperTiles);
    if (!DecodeRuns(r, b.tiles_, kSuperTiles, true)) return Cut(retError, boardnumber, "its tiles");
    if (!r.Bytes(b.superInfo_.data(), b.superInfo_.size()))
        return Cut(retError, boardnumber, "its board information");
    int16_t count = kovbytes::GetI16(b.superInfo_.data() + 28);
    if (count > kLastStat) {
        retError = Who(boardnumber) + " has a stat count of " + std::to_string(count) + "; the limit is 150.";
        return false;
    }
    b.stats_.assign(kStatSlots, Stat{});
    if (count < 0) {
        AddLine(warning, Whose(boardnumber) + " stat count (" + std::to_string(count) +
                             ") is out of range; the board was loaded without stats.");
        count = -1;
    }
    for (int i = 0; i <= count; ++i) {
        Stat& s = b.stats_[static_cast<size_t>(i)];
        if (!StatFields(r, s, s.UnderID)) return Cut(retError, boardnumber, "stat " + std::to_string(i));
        if (!ReadCode(r, s)) return Cut(retError, boardnumber, "the code of stat " + std::to_string(i));
        s.UnderID = static_cast<uint8_t>(FromSuperZZT(s.UnderID));
    }
    b.boardSize_ = b.superBoardSize_;
    const size_t nameLength = std::min<size_t>(b.superNameLength_, b.superName_.size());
    b.SetBoardName(std::string(b.superName_.begin(), b.superName_.begin() + static_cast<std::ptrdiff_t>(nameLength)));
    b.info_.Dark = 0;
    b.info_.Shots = b.superInfo_[0];
    b.info_.BoardN = b.superInfo_[1];
    b.info_.BoardS = b.superInfo_[2];
    b.info_.BoardW = b.superInfo_[3];
    b.info_.BoardE = b.superInfo_[4];
    b.info_.Restart = b.superInfo_[5];
    b.info_.StatCount = count;
    b.ResolveBinds(warning, boardnumber);
    retEnd = r.Pos();
    *this = std::move(b);
    if (!warning.empty()) AddLine(retWarning, warning);
    return true;
}

size_t clsZZTBoard::RecordSize(bool bSuperZZT) const {
    // Name length byte and name, tile runs, information block; per stat its fields and code.
    constexpr size_t kZZTHead = 1 + 50, kSuperHead = 1 + 60;
    constexpr size_t kZZTInfo = 88, kSuperInfo = 30;
    constexpr size_t kZZTStat = 33, kSuperStat = 25;
    size_t size = bSuperZZT ? kSuperHead + 3 * CountRuns(tiles_, kSuperTiles) + kSuperInfo
                            : kZZTHead + 3 * CountRuns(tiles_, kZZTTiles) + kZZTInfo;
    const int count = stats_.empty() ? -1 : std::min<int>(info_.StatCount, kLastStat);
    for (int i = 0; i <= count; ++i) {
        const Stat& s = stats_[static_cast<size_t>(i)];
        size += (bSuperZZT ? kSuperStat : kZZTStat) + static_cast<size_t>(std::max<int>(s.Length, 0));
    }
    return size;
}

int clsZZTBoard::SaveBoard(std::vector<uint8_t>& out, std::string& retError, int boardnumber) {
    const size_t start = out.size();
    ByteWriter w(out);
    w.I16(0);  // size, patched below
    w.U8(nameLength_);
    w.Bytes(name_.data(), name_.size());
    EncodeRuns(w, tiles_, kZZTTiles, false);
    // A count the record cannot hold is written as "no stats", which reads back the same way.
    const int16_t count = stats_.empty() ? int16_t{-1} : std::min<int16_t>(info_.StatCount, kLastStat);
    ZZTInfoFields(w, info_, count);
    for (int i = 0; i <= count; ++i) {
        const Stat& s = stats_[static_cast<size_t>(i)];
        StatFields(w, s, s.UnderID);
        w.Bytes(s.Reserved.data(), s.Reserved.size());
        WriteCode(w, s);
    }
    const int size = FinishRecord(out, start, BoardName(), boardnumber, retError);
    if (size >= 0) boardSize_ = static_cast<int16_t>(size);
    return size;
}

int clsZZTBoard::SaveSuperBoard(std::vector<uint8_t>& out, std::string& retError, int boardnumber) {
    // The 60-byte name read from a Super ZZT record is written back byte for byte while the board
    // keeps that name; a changed name is written as the 50-byte name and 10 spaces.
    const bool nameKept = nameLength_ <= name_.size() && superNameLength_ == nameLength_ &&
                          std::equal(name_.begin(), name_.begin() + nameLength_, superName_.begin());
    if (!nameKept) {
        std::copy(name_.begin(), name_.end(), superName_.begin());
        std::fill(superName_.begin() + static_cast<std::ptrdiff_t>(name_.size()), superName_.end(), uint8_t{' '});
        superNameLength_ = nameLength_;
    }
    const int16_t count = stats_.empty() ? int16_t{-1} : std::min<int16_t>(info_.StatCount, kLastStat);
    superInfo_[0] = info_.Shots;
    superInfo_[1] = info_.BoardN;
    superInfo_[2] = info_.BoardS;
    superInfo_[3] = info_.BoardW;
    superInfo_[4] = info_.BoardE;
    superInfo_[5] = info_.Restart;
    kovbytes::PutI16(superInfo_.data() + 28, count);

    const size_t start = out.size();
    ByteWriter w(out);
    w.I16(0);
    w.U8(superNameLength_);
    w.Bytes(superName_.data(), superName_.size());
    EncodeRuns(w, tiles_, kSuperTiles, true);
    w.Bytes(superInfo_.data(), superInfo_.size());
    for (int i = 0; i <= count; ++i) {
        const Stat& s = stats_[static_cast<size_t>(i)];
        const auto underID = static_cast<uint8_t>(ToSuperZZT(s.UnderID));
        StatFields(w, s, underID);
        WriteCode(w, s);
    }
    const int size = FinishRecord(out, start, BoardName(), boardnumber, retError);
    if (size >= 0) boardSize_ = superBoardSize_ = static_cast<int16_t>(size);
    return size;
}

namespace {
// Reads a single-board file of the wanted kind into `board`. A file that fills exactly as a record
// of the other kind, and not as the wanted one, is refused by its kind: a Super ZZT record read as
// ZZT can decode to a garbage board.
bool LoadBoardFileOfKind(clsZZTBoard& board, const std::string& FileName, bool wantSuper, std::string& retError,
                         std::string& retWarning) {
    std::vector<uint8_t> data;
    if (!ReadBoardFile(FileName, data, retError)) return false;
    auto load = [&data](clsZZTBoard& b, bool super, size_t& end, std::string& error, std::string& warning) {
        return super ? b.LoadSuperBoard(data, 0, end, error, warning) : b.LoadBoard(data, 0, end, error, warning);
    };
    clsZZTBoard wanted = board;
    size_t end = 0;
    std::string error, warning;
    const bool ok = load(wanted, wantSuper, end, error, warning);
    if (!ok || end != data.size()) {
        clsZZTBoard probe;
        size_t otherEnd = 0;
        std::string otherError, otherWarning;
        if (load(probe, !wantSuper, otherEnd, otherError, otherWarning) && otherEnd == data.size()) {
            retError = wantSuper ? "The file holds a ZZT board, not a Super ZZT board."
                                 : "The file holds a Super ZZT board, not a ZZT board.";
            return false;
        }
    }
    if (!ok) {
        retError = error;
        return false;
    }
    board = std::move(wanted);
    AddLine(retWarning, warning);
    return true;
}
}  // namespace

bool clsZZTBoard::LoadBoardFile(const std::string& FileName, std::string& retError, std::string& retWarning) {
    return LoadBoardFileOfKind(*this, FileName, false, retError, retWarning);
}

bool clsZZTBoard::LoadSuperBoardFile(const std::string& FileName, std::string& retError, std::string& retWarning) {
    return LoadBoardFileOfKind(*this, FileName, true, retError, retWarning);
}

bool clsZZTBoard::SaveBoardFile(const std::string& FileName, std::string& retError) {
    std::vector<uint8_t> out;
    if (SaveBoard(out, retError) < 0) return false;
    return kovbytes::WriteFileAtomically(FileName, out, retError);
}

bool clsZZTBoard::SaveSuperBoardFile(const std::string& FileName, std::string& retError) {
    std::vector<uint8_t> out;
    if (SaveSuperBoard(out, retError) < 0) return false;
    return kovbytes::WriteFileAtomically(FileName, out, retError);
}
