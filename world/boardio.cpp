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
constexpr size_t kSuperTimeAt = 12;   // the time limit's place in the Super ZZT board information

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

// Whether an element number read from a record is written back as another one: a ZZT record
// holds elements 0 to 53 only, and some Super ZZT numbers map to editor codes that are saved
// under a different number.
bool ComesBackChanged(int stored, bool bSuperZZT) {
    return bSuperZZT ? ToSuperZZT(FromSuperZZT(stored)) != stored : stored >= 54;
}

// Fills `total` tiles from 3-byte runs. A ZZT count of 0 means 256 tiles, a Super ZZT count of 0
// means none; the run that passes the last tile is cut there. retChanged counts the tiles whose
// element would not be saved back as read.
bool DecodeRuns(ByteReader& r, std::vector<Tile>& tiles, size_t total, bool bSuperZZT, int& retChanged) {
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
        if (ComesBackChanged(run[1], bSuperZZT)) retChanged += static_cast<int>(count);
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
                 std::string& retError, bool keepOversize) {
    const size_t size = out.size() - start - 2;
    if (size > static_cast<size_t>(kMaxBoardSize) && keepOversize) {
        // Stored unsigned, as the loader reads a record over the limit; a longer one is read by content.
        kovbytes::PutI16(out.data() + start, static_cast<int16_t>(std::min<size_t>(size, 0xFFFF)));
        return static_cast<int>(size);
    }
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

// What a record could hold past the model: the bytes as read and the board as decoded from them.
struct clsZZTBoard::Kept {
    std::vector<uint8_t> bytes;
    bool super = false;
    bool damaged = false;
    Layout layout;
    clsZZTBoard loaded;  // the board right after reading, without this record
};

bool clsZZTBoard::ReadRecord(const std::vector<uint8_t>& data, size_t offset, size_t limit, bool bSuperZZT,
                             bool partial, size_t& retEnd, std::string& retCut, std::string& retWarning,
                             int boardnumber, Layout* layout) {
    // Decode into a copy so that a bad record leaves this board untouched (the copy keeps the
    // parts the other kind of record does not carry).
    clsZZTBoard b = *this;
    b.kept_.reset();
    std::string warning;
    ByteReader r(data.data(), std::min(limit, data.size()), offset);
    const size_t tiles = bSuperZZT ? kSuperTiles : kZZTTiles;
    b.width_ = bSuperZZT ? 96 : 60;
    b.height_ = bSuperZZT ? 80 : 25;
    b.tileCount_ = static_cast<int>(tiles);
    int16_t count = -1;
    std::string cut;
    auto stop = [&](const std::string& part) {
        cut = retCut = part;
        return partial;
    };
    auto finishName = [&b, bSuperZZT] {
        if (!bSuperZZT) return;
        const size_t nameLength = std::min<size_t>(b.superNameLength_, b.superName_.size());
        b.superNameKept_ = false;
        b.SetBoardName(
            std::string(b.superName_.begin(), b.superName_.begin() + static_cast<std::ptrdiff_t>(nameLength)));
        b.superNameKept_ = true;
    };
    b.tiles_.assign(tiles, Tile{});
    b.stats_.assign(kStatSlots, Stat{});
    if (!bSuperZZT) b.superNameKept_ = false;
    do {
        const bool header = bSuperZZT ? r.I16(b.superBoardSize_) && r.U8(b.superNameLength_) &&
                                            r.Bytes(b.superName_.data(), b.superName_.size())
                                      : r.I16(b.boardSize_) && r.U8(b.nameLength_) &&
                                            r.Bytes(b.name_.data(), b.name_.size());
        if (!header) {
            if (!stop("its name")) return false;
            if (bSuperZZT) {
                b.superNameLength_ = 0;
                b.superName_.fill(0);
            } else {
                b.nameLength_ = 0;
                b.name_.fill(0);
            }
            break;
        }
        b.undefinedTiles_ = 0;
        if (!DecodeRuns(r, b.tiles_, tiles, bSuperZZT, b.undefinedTiles_)) {
            if (!stop("its tiles")) return false;
            break;
        }
        if (layout) layout->infoAt = r.Pos() - offset;
        if (bSuperZZT) {
            if (!r.Bytes(b.superInfo_.data(), b.superInfo_.size())) {
                if (layout) layout->infoAt = SIZE_MAX;
                if (!stop("its board information")) return false;
                break;
            }
            count = kovbytes::GetI16(b.superInfo_.data() + 28);
        } else {
            BoardInfo info;
            if (!ZZTInfoFields(r, info, info.StatCount)) {
                if (layout) layout->infoAt = SIZE_MAX;
                if (!stop("its board information")) return false;
                break;
            }
            b.info_ = info;
            count = info.StatCount;
        }
        if (count < 0 || count > kLastStat) {
            AddLine(warning, Whose(boardnumber) + " stat count (" + std::to_string(count) +
                                 ") is out of range; the board was loaded without stats.");
            count = -1;
            break;
        }
        int read = 0;
        for (; read <= count; ++read) {
            Stat& s = b.stats_[static_cast<size_t>(read)];
            const size_t at = r.Pos();
            if (!StatFields(r, s, s.UnderID) || (!bSuperZZT && !r.Bytes(s.Reserved.data(), s.Reserved.size()))) {
                if (!stop("stat " + std::to_string(read))) return false;
                break;
            }
            if (!ReadCode(r, s)) {
                if (!stop("the code of stat " + std::to_string(read))) return false;
                break;
            }
            if (bSuperZZT) s.UnderID = static_cast<uint8_t>(FromSuperZZT(s.UnderID));
            if (layout) layout->statAt.push_back(at - offset);
        }
        if (read <= count) {
            // The stat that was cut and those after it are not there.
            for (int i = read; i <= count; ++i) b.stats_[static_cast<size_t>(i)] = Stat{};
            count = static_cast<int16_t>(read - 1);
            break;
        }
    } while (false);

    if (bSuperZZT) {
        b.boardSize_ = b.superBoardSize_;
        finishName();
        b.info_.Dark = 0;
        b.info_.Shots = b.superInfo_[0];
        b.info_.BoardN = b.superInfo_[1];
        b.info_.BoardS = b.superInfo_[2];
        b.info_.BoardW = b.superInfo_[3];
        b.info_.BoardE = b.superInfo_[4];
        b.info_.Restart = b.superInfo_[5];
        b.info_.Time = kovbytes::GetI16(b.superInfo_.data() + kSuperTimeAt);
    }
    b.info_.StatCount = count;
    b.ResolveBinds(warning, boardnumber);
    retEnd = r.Pos();
    retCut = cut;
    *this = std::move(b);
    if (!warning.empty()) AddLine(retWarning, warning);
    return true;
}

bool clsZZTBoard::LoadBoard(const std::vector<uint8_t>& data, size_t offset, size_t& retEnd, std::string& retError,
                            std::string& retWarning, int boardnumber) {
    std::string cut;
    if (ReadRecord(data, offset, data.size(), false, false, retEnd, cut, retWarning, boardnumber, nullptr))
        return true;
    return Cut(retError, boardnumber, cut);
}

bool clsZZTBoard::LoadSuperBoard(const std::vector<uint8_t>& data, size_t offset, size_t& retEnd,
                                 std::string& retError, std::string& retWarning, int boardnumber) {
    std::string cut;
    if (ReadRecord(data, offset, data.size(), true, false, retEnd, cut, retWarning, boardnumber, nullptr))
        return true;
    return Cut(retError, boardnumber, cut);
}

void clsZZTBoard::LoadDamagedBoard(const std::vector<uint8_t>& data, size_t offset, size_t end, bool bSuperZZT,
                                   std::string& retWarning, int boardnumber) {
    end = std::min(end, data.size());
    Layout layout;
    size_t contentEnd = 0;
    std::string cut, warning;
    ReadRecord(data, offset, end, bSuperZZT, true, contentEnd, cut, warning, boardnumber, &layout);
    if (!cut.empty())
        AddLine(retWarning, Whose(boardnumber) + " record ends inside " + cut +
                                " before its content does; what follows was not loaded.");
    AddLine(retWarning, warning);
    auto kept = std::make_shared<Kept>();
    kept->bytes.assign(data.begin() + static_cast<std::ptrdiff_t>(offset),
                       data.begin() + static_cast<std::ptrdiff_t>(std::max(offset, end)));
    kept->super = bSuperZZT;
    kept->damaged = true;
    kept->layout = std::move(layout);
    kept->loaded = *this;
    kept_ = std::move(kept);
}

void clsZZTBoard::KeepRecord(const std::vector<uint8_t>& data, size_t offset, size_t end, bool bSuperZZT,
                             bool damaged) {
    // The layout is found by reading the record once more.
    clsZZTBoard probe = *this;
    Layout layout;
    size_t contentEnd = 0;
    std::string cut, warning;
    probe.ReadRecord(data, offset, std::min(end, data.size()), bSuperZZT, true, contentEnd, cut, warning, -1,
                     &layout);
    auto kept = std::make_shared<Kept>();
    end = std::min(end, data.size());
    kept->bytes.assign(data.begin() + static_cast<std::ptrdiff_t>(offset),
                       data.begin() + static_cast<std::ptrdiff_t>(std::max(offset, end)));
    kept->super = bSuperZZT;
    kept->damaged = damaged;
    kept->layout = std::move(layout);
    kept_.reset();
    kept->loaded = *this;
    kept_ = std::move(kept);
}

bool clsZZTBoard::SameContent(const clsZZTBoard& o) const {
    return width_ == o.width_ && height_ == o.height_ && tiles_ == o.tiles_ && nameLength_ == o.nameLength_ &&
           name_ == o.name_ && info_ == o.info_ && stats_ == o.stats_ && superNameKept_ == o.superNameKept_ &&
           superNameLength_ == o.superNameLength_ && superName_ == o.superName_ && superInfo_ == o.superInfo_;
}

bool clsZZTBoard::WritesKeptRecord() const { return kept_ && SameContent(kept_->loaded); }

bool clsZZTBoard::IsDamaged() const { return kept_ && kept_->damaged && WritesKeptRecord(); }

void clsZZTBoard::MarkEdited() {
    const bool hadPlayer = info_.StatCount >= 0 || !kept_;
    kept_.reset();
    if (hadPlayer || stats_.empty()) return;
    // The stats could not be read: a player where the board shows one, else in the middle.
    info_.StatCount = 0;
    stats_.assign(kStatSlots, Stat{});
    Stat& p = stats_[0];
    p.Cycle = 1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (TileAt(x, y).ID == 4) {
                p.X = static_cast<uint8_t>(x + 1);
                p.Y = static_cast<uint8_t>(y + 1);
                return;
            }
    MovePlayer(width_ / 2, height_ / 2);
}

void clsZZTBoard::SetLink(int field, int stat, uint8_t value) {
    auto set = [field, stat, value](clsZZTBoard& b, uint8_t* record, const Layout* layout, bool super) {
        if (field < 4) {
            BoardInfo& bi = b.info_;
            uint8_t* exits[4] = {&bi.BoardN, &bi.BoardS, &bi.BoardW, &bi.BoardE};
            *exits[std::max(field, 0)] = value;
            // The exits follow Shots (and Dark in a ZZT record).
            const size_t at = (super ? 1 : 2) + static_cast<size_t>(std::max(field, 0));
            if (super) b.superInfo_[at] = value;
            if (record && layout->infoAt != SIZE_MAX) record[layout->infoAt + at] = value;
            return;
        }
        if (b.stats_.empty() || stat < 0 || stat > kLastStat) return;
        b.stats_[static_cast<size_t>(stat)].P3 = value;
        if (record && static_cast<size_t>(stat) < layout->statAt.size()) record[layout->statAt[stat] + 10] = value;
    };
    const bool unedited = WritesKeptRecord();
    const bool super = kept_ && kept_->super;
    set(*this, nullptr, nullptr, super);
    if (!unedited) return;
    auto kept = std::make_shared<Kept>(*kept_);
    set(kept->loaded, kept->bytes.data(), &kept->layout, kept->super);
    kept_ = std::move(kept);
}

void clsZZTBoard::RetargetLinks(const std::function<uint8_t(uint8_t)>& map) {
    const BoardInfo& bi = info_;
    const uint8_t exits[4] = {bi.BoardN, bi.BoardS, bi.BoardW, bi.BoardE};
    for (int field = 0; field < 4; ++field)
        if (map(exits[field]) != exits[field]) SetLink(field, 0, map(exits[field]));
    if (stats_.empty()) return;
    const int count = std::min<int>(info_.StatCount, kLastStat);
    for (int k = 0; k <= count; ++k) {
        const Stat& s = stats_[static_cast<size_t>(k)];
        if (s.X > 0 && s.Y > 0 && BoardID(s.X - 1, s.Y - 1) == 11 && map(s.P3) != s.P3) SetLink(4, k, map(s.P3));
    }
}

std::string clsZZTBoard::UndefinedElementsWarning(int boardnumber) const {
    // A kept record is written back as read, so nothing changes while the board is unedited.
    if (kept_ || undefinedTiles_ == 0) return {};
    const int n = undefinedTiles_;
    return Who(boardnumber) + " holds " + std::to_string(n) + " tile" + (n == 1 ? "" : "s") +
           " of elements the game does not define; they will be saved as " +
           (width_ == 96 ? "other elements." : "Empty.");
}

namespace {
// A kept record goes out as it was read; the result is what its size field holds, read unsigned.
int WriteKept(std::vector<uint8_t>& out, const std::vector<uint8_t>& record) {
    out.insert(out.end(), record.begin(), record.end());
    return record.size() >= 2 ? static_cast<int>(record.size() - 2) : 0;
}
}  // namespace

size_t clsZZTBoard::RecordSize(bool bSuperZZT) const {
    // A kept record is written as it was read.
    if (kept_ && kept_->super == bSuperZZT && WritesKeptRecord())
        return kept_->bytes.size() >= 2 ? kept_->bytes.size() - 2 : 0;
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

int clsZZTBoard::SaveBoard(std::vector<uint8_t>& out, std::string& retError, int boardnumber, bool keepOversize) {
    if (kept_ && !kept_->super && WritesKeptRecord()) return WriteKept(out, kept_->bytes);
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
    const int size = FinishRecord(out, start, BoardName(), boardnumber, retError, keepOversize);
    if (size >= 0) boardSize_ = static_cast<int16_t>(size);
    return size;
}

int clsZZTBoard::SaveSuperBoard(std::vector<uint8_t>& out, std::string& retError, int boardnumber,
                                bool keepOversize) {
    if (kept_ && kept_->super && WritesKeptRecord()) return WriteKept(out, kept_->bytes);
    // The 60-byte name read from a Super ZZT record is written back byte for byte while the board
    // keeps that name (also one longer than 50); a changed name is written as the 50-byte name
    // and 10 spaces.
    const bool nameKept = superNameKept_ || (nameLength_ <= name_.size() && superNameLength_ == nameLength_ &&
                                             std::equal(name_.begin(), name_.begin() + nameLength_, superName_.begin()));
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
    kovbytes::PutI16(superInfo_.data() + kSuperTimeAt, info_.Time);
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
    const int size = FinishRecord(out, start, BoardName(), boardnumber, retError, keepOversize);
    if (size >= 0) boardSize_ = superBoardSize_ = static_cast<int16_t>(size);
    return size;
}

bool clsZZTBoard::LoadBoardFileBytes(const std::vector<uint8_t>& data, bool bSuperZZT, std::string& retError,
                                     std::string& retWarning) {
    if (data.empty()) {
        retError = "The file is empty.";
        return false;
    }
    // A record fits when it reads completely and ends where the file does.
    struct Attempt {
        clsZZTBoard board;
        bool ok = false;
        size_t end = 0;
        std::string error, warning;
        bool Fits(size_t size) const { return ok && end == size && board.StatCount() != -1; }
    };
    auto attempt = [&data](const clsZZTBoard& from, bool super) {
        Attempt a;
        a.board = from;
        a.ok = super ? a.board.LoadSuperBoard(data, 0, a.end, a.error, a.warning)
                     : a.board.LoadBoard(data, 0, a.end, a.error, a.warning);
        return a;
    };
    Attempt wanted = attempt(*this, bSuperZZT);
    // A record of the other kind read as this kind can decode to a garbage board.
    if (!wanted.Fits(data.size()) && attempt(clsZZTBoard(), !bSuperZZT).Fits(data.size())) {
        retError = bSuperZZT ? "The file holds a ZZT board, not a Super ZZT board."
                             : "The file holds a Super ZZT board, not a ZZT board.";
        return false;
    }
    // Where the size field says the record ends; a one-byte file has no size field.
    const size_t bySize = data.size() >= 2 ? 2 + static_cast<uint16_t>(kovbytes::GetI16(data.data())) : 0;
    if (wanted.ok && wanted.board.StatCount() != -1) {
        *this = std::move(wanted.board);
        AddLine(retWarning, wanted.warning);
        // A record longer than a saved board may be is written back as read while unchanged.
        if (wanted.end == data.size() && data.size() > 2 + static_cast<size_t>(kMaxBoardSize))
            KeepRecord(data, 0, data.size(), bSuperZZT, false);
        AddLine(retWarning, UndefinedElementsWarning(-1));
        return true;
    }
    if (wanted.ok || bySize == data.size()) {
        // Its stats could not be read, or its content runs past a size field that ends with the
        // file: shown as far as it could be read, written back as it was.
        LoadDamagedBoard(data, 0, data.size(), bSuperZZT, retWarning);
        AddLine(retWarning, "The board could not be read completely; it is kept as it was read until it is edited.");
        return true;
    }
    retError = wanted.error;
    return false;
}

bool clsZZTBoard::LoadBoardFile(const std::string& FileName, std::string& retError, std::string& retWarning) {
    std::vector<uint8_t> data;
    if (!ReadBoardFile(FileName, data, retError)) return false;
    return LoadBoardFileBytes(data, false, retError, retWarning);
}

bool clsZZTBoard::LoadSuperBoardFile(const std::string& FileName, std::string& retError, std::string& retWarning) {
    std::vector<uint8_t> data;
    if (!ReadBoardFile(FileName, data, retError)) return false;
    return LoadBoardFileBytes(data, true, retError, retWarning);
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
