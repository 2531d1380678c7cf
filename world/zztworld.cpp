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

// Board numbers run from 0 to 255, so a world can hold at most 256 boards. LastBoard is checked or
// clamped against this before it is used to index boards_.
constexpr int kLastSlot = 255;
constexpr size_t kSuperHeaderBytes = 404;
constexpr size_t kZZTBoardsAt = 512;
constexpr size_t kSuperBoardsAt = 1024;
constexpr uint8_t kSignature[3] = {'K', 'O', 'V'};

// "3", "0 to 33", "1, 4 to 6"
std::string NumberList(const std::vector<int>& numbers) {
    // Each pass takes one run of consecutive numbers, i to j, so the list must be ascending; the
    // callers fill it in board order. For {1, 4, 5, 6} the first pass writes "1" and the second
    // finds j = 3 and writes ", 4 to 6".
    std::string out;
    for (size_t i = 0; i < numbers.size();) {
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += std::to_string(numbers[i]);
        // A run of just two is written with a comma: {2, 3} gives "2, 3", not "2 to 3".
        if (j > i) out += (j == i + 1 ? ", " : " to ") + std::to_string(numbers[j]);
        i = j + 1;
    }
    return out;
}

std::string Text(const uint8_t* bytes, size_t length, size_t limit) {
    // The length byte comes from the file and can exceed its field: a stored 200 on a 20-byte name
    // yields 20 bytes instead of reading past the array.
    const size_t n = std::min(length, limit);
    return std::string(bytes, bytes + n);
}

// The field lists below serve both directions: IO is a ByteReader (the record non-const) or a
// ByteWriter (the record const).

template <class IO, class F>
bool FlagFields(IO& io, F& f) {
    // 21 bytes per flag, the length byte first. The 20 name bytes are transferred whatever the
    // length says, so what lies after the name survives a load and save.
    return io.U8(f.Length) && io.Bytes(f.Name.data(), f.Name.size());
}

// The 265-byte ZZT header.
template <class IO, class W>
bool ZZTHeaderFields(IO& io, W& wi) {
    // The order of these calls is the file layout, and && stops at the first field that fails.
    // Moving or adding a field here changes reading and writing together.
    bool ok = io.I16(wi.WorldType) && io.I16(wi.LastBoard) && io.I16(wi.Ammo) && io.I16(wi.Gems) &&
              io.Bytes(wi.Keys.data(), wi.Keys.size()) && io.I16(wi.Health) && io.I16(wi.StartBoard) &&
              io.I16(wi.Torches) && io.I16(wi.TorchCycles) && io.I16(wi.EnergyCycles) && io.I16(wi.Reserved) &&
              io.I16(wi.Score) && io.U8(wi.NameLength) && io.Bytes(wi.WorldName.data(), wi.WorldName.size());
    // Testing ok first keeps a failed read from going on into the flags.
    for (auto& f : wi.FlagNames) ok = ok && FlagFields(io, f);
    return ok && io.I16(wi.TimePassed) && io.I16(wi.TimePassed2) && io.U8(wi.Locked);
}

// The 404-byte Super ZZT header over the ZZT form, at the offsets the game itself uses; the bytes
// it does not interpret stay in `kept` (the header as last read). The Z counter lives in
// TorchCycles, and the word at 19, which the game leaves unused, in Torches so that it round-trips.
template <class IO, class W, class X>
bool SuperHeaderFields(IO& io, W& wi, X& extraFlags, const uint8_t* kept) {
    // This starts like the ZZT header but parts from it at byte 21: there is no TorchCycles there,
    // so EnergyCycles lies at 21, two kept bytes at 23, and Score at 25 rather than 27.
    // TorchCycles follows Locked, at 389.
    bool ok = io.I16(wi.WorldType) && io.I16(wi.LastBoard) && io.I16(wi.Ammo) && io.I16(wi.Gems) &&
              io.Bytes(wi.Keys.data(), wi.Keys.size()) && io.I16(wi.Health) && io.I16(wi.StartBoard) &&
              io.I16(wi.Torches) && io.I16(wi.EnergyCycles) && io.Keep(kept + 23, 2) && io.I16(wi.Score) &&
              io.U8(wi.NameLength) && io.Bytes(wi.WorldName.data(), wi.WorldName.size());
    for (auto& f : wi.FlagNames) ok = ok && FlagFields(io, f);
    // The six extra flags take bytes 258 to 383, straight after the ten that both formats have, so
    // TimePassed begins at 384.
    for (auto& f : extraFlags) ok = ok && FlagFields(io, f);
    return ok && io.I16(wi.TimePassed) && io.I16(wi.TimePassed2) && io.U8(wi.Locked) && io.I16(wi.TorchCycles) &&
           io.Keep(kept + 391, 13);
}

}  // namespace

clsZZTWorld::clsZZTWorld(bool bSuperZZT) { NewWorld(bSuperZZT); }

clsZZTWorld::clsZZTWorld(const clsZZTWorld& other)
    : info_(other.info_), superHeader_(other.superHeader_), extraFlags_(other.extraFlags_), width_(other.width_),
      height_(other.height_), tileCount_(other.tileCount_), unsaved_(other.unsaved_), superZZT_(other.superZZT_) {
    // Boards are copied deeply, so the two worlds share no board object. Each slot is
    // dereferenced, also those past LastBoard, which is why the methods that shift boards must
    // never leave a slot null.
    for (size_t i = 0; i < boards_.size(); ++i) boards_[i] = std::make_unique<clsZZTBoard>(*other.boards_[i]);
}

clsZZTWorld& clsZZTWorld::operator=(const clsZZTWorld& other) {
    // The copy is completed in a temporary and then moved in, so an exception while copying leaves
    // this world as it was. The line relies on move assignment; without it, it would call itself.
    if (this != &other) *this = clsZZTWorld(other);
    return *this;
}

bool clsZZTWorld::operator==(const clsZZTWorld& other) const {
    // The unsaved mark is left out of the comparison: two worlds with equal content are equal
    // whether or not one has been saved.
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
    // Slots past the last board are not part of the world and are ignored. One bound serves both
    // sides because info_, with LastBoard in it, was already found equal.
    const int last = std::clamp<int>(info_.LastBoard, 0, kLastSlot);
    for (int i = 0; i <= last; ++i)
        if (!(*boards_[static_cast<size_t>(i)] == *other.boards_[static_cast<size_t>(i)])) return false;
    return true;
}

void clsZZTWorld::NewWorld(bool bSuperZZT) {
    // Fills all slots with blank boards, so later code can dereference any of them. Only boards 0
    // and 1 are then reset to real boards, which is what LastBoard = 1 below counts.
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
    // In a Super ZZT world this field is the Z counter, which starts at -1 rather than 0.
    info_.TorchCycles = bSuperZZT ? -1 : 0;
    width_ = bSuperZZT ? 96 : 60;
    height_ = bSuperZZT ? 80 : 25;
    // 96 * 80 = 7680 tiles for Super ZZT, 60 * 25 = 1500 for ZZT.
    tileCount_ = width_ * height_;
    info_.LastBoard = 1;
    boards_[0]->SetBoardName("Title Screen");
    superZZT_ = bSuperZZT;
    unsaved_ = false;
}

bool clsZZTWorld::LoadWorld(const std::string& FileName, std::string& retError, std::string& retWarning,
                            const Ask& ask) {
    std::vector<uint8_t> data;
    // A file that cannot be read leaves this world untouched.
    if (!kovbytes::ReadWholeFile(FileName, data, retError)) return false;
    return LoadWorldFromBytes(data, retError, retWarning, ask);
}

bool clsZZTWorld::LoadWorldFromBytes(const std::vector<uint8_t>& data, std::string& retError,
                                     std::string& retWarning, const Ask& ask) {
    if (data.empty()) {
        retError = "The file is empty.";
        return false;
    }
    // The type word takes two bytes, so the size has to be checked before it is fetched.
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
        // Declining is not an error: the world becomes a new empty ZZT world, and false with an
        // empty retError lets the caller tell this from a failed load.
        if (!ask(LoadQuestion::UnidentifiedType, UnidentifiedQuestion)) {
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
        // The raw header is kept as well as decoded, because saving takes the bytes that have no
        // field of their own from it.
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
    // LastBoard indexes boards_ in the loop below, so it must be in range before any board is
    // read.
    if (wi.LastBoard < 0 || wi.LastBoard > kLastSlot) {
        retError = "The world header gives " + std::to_string(wi.LastBoard) +
                   " as its last board number; it must be 0 to 255.";
        return false;
    }

    std::vector<int> byContent, damaged;
    size_t offset = super ? kSuperBoardsAt : kZZTBoardsAt;
    auto readBoard = [&data, super](clsZZTBoard& b, size_t at, size_t& end, std::string& error, std::string& warn,
                                    int number) {
        return super ? b.LoadSuperBoard(data, at, end, error, warn, number)
                     : b.LoadBoard(data, at, end, error, warn, number);
    };
    // Whether board `number` plainly starts at `at`: it reads completely, with its stats, and
    // its size field agrees with its content. After the last board only the end of the file fits.
    auto boardStartsAt = [&](size_t at, int number) {
        // Past the last board there is nothing to probe, so the position counts only if the file
        // ends exactly there.
        if (number > wi.LastBoard) return at == data.size();
        if (at + 2 > data.size()) return false;
        clsZZTBoard probe;
        size_t end = 0;
        std::string error, warn;
        // A stat count of -1 means the stats were not read, so the end of the record is unproven
        // and the probe does not count as a board.
        if (!readBoard(probe, at, end, error, warn, number) || probe.StatCount() == -1) return false;
        const int size = kovbytes::GetI16(data.data() + at);
        // A size of 1000 at offset 5000 must give content ending at 6002, the two bytes of the
        // size field included. A negative size is no confirmation.
        return size >= 0 && at + 2 + static_cast<size_t>(size) == end;
    };
    // The user may open the boards before the one the file ends in.
    auto offerCut = [&](int i, const std::string& question) {
        // Board 0 has nothing before it to open, and without an ask callback the load simply
        // fails.
        if (i == 0 || !ask || !ask(LoadQuestion::CutShort, question)) return false;
        // With a header listing boards 0 to 9 and a file that ends in board 4, LastBoard becomes
        // 3. The callers then leave the loop, and a start board now out of range is set to 0 after
        // it.
        wi.LastBoard = static_cast<int16_t>(i - 1);
        return true;
    };
    auto boards = [](int n) { return n == 1 ? std::string("the board") : "the " + std::to_string(n) + " boards"; };
    for (int i = 0; i <= wi.LastBoard; ++i) {
        if (offset + 2 > data.size()) {
            if (offerCut(i, "The file ends before board " + std::to_string(i) + ". Open " + boards(i) + " before it?"))
                break;
            retError = "The file is cut short: board " + std::to_string(i) + " is missing (the header lists boards 0 to " +
                       std::to_string(wi.LastBoard) + ").";
            return false;
        }
        const int stored = kovbytes::GetI16(data.data() + offset);
        clsZZTBoard& b = *w.boards_[static_cast<size_t>(i)];
        // The game finds each board by the size field. One stored negative is a record over
        // 32767 bytes when, read unsigned, it ends exactly where the next board starts.
        const size_t unsignedEnd = offset + 2 + static_cast<uint16_t>(stored);
        // A stored -25536 reads as 40000 unsigned. It is believed only if board i + 1, or the end
        // of the file after the last board, is found 40002 bytes past the offset.
        const bool readUnsigned = stored < 0 && boardStartsAt(unsignedEnd, i + 1);
        const bool sizeKnown = stored >= 0 || readUnsigned;
        // 0 stands for an unknown size. It is less than any end, so each test against bySize below
        // is paired with sizeKnown, directly or through sizeLands.
        const size_t bySize = sizeKnown ? unsignedEnd : 0;
        size_t end = 0;
        std::string error, boardWarning;
        // A record can load and still be judged damaged afterwards. This copy lets the damaged
        // reader start from the board as it was, not from content read past the record's end.
        const clsZZTBoard before = b;
        const bool loaded = readBoard(b, offset, end, error, boardWarning, i);
        // Content that runs past a size field landing exactly on the next board: the size field
        // is right and this board is damaged.
        auto sizeLands = [&] {
            // readUnsigned already includes the probe of the next board, so it is not repeated.
            return sizeKnown && bySize <= data.size() && (readUnsigned || boardStartsAt(bySize, i + 1));
        };
        size_t next = end;
        // Two cases count as damage: the record did not load, or its content runs past a size
        // field that lands on the next board. With bySize 614 and end 650, a whole board at 614
        // shows that the field is right and the content wrong.
        if (!loaded || (end > bySize && sizeLands())) {
            // With neither readable content nor a size field that lands, there is no way to find
            // the next board, so the load ends here unless the user accepts the boards before it.
            if (!loaded && !sizeLands()) {
                if (offerCut(i, "The file ends inside board " + std::to_string(i) + ". Open " + boards(i) +
                                    " before it?"))
                    break;
                retError = error;
                return false;
            }
            b = before;
            // Reading is limited to bySize, so bytes of the next board are not taken for this
            // one's. Warnings go straight into the collected text.
            b.LoadDamagedBoard(data, offset, bySize, super, warning, i);
            damaged.push_back(i);
            next = bySize;
        } else if (AddLine(warning, boardWarning), b.StatCount() == -1) {
            // Its stats were not read, so only the size field knows where the record ends.
            if (sizeKnown && bySize >= end && bySize <= data.size()) {
                // The size field is used without probing the next board, as long as it does not
                // end before the content that was read or after the file.
                next = bySize;
            } else if (i < wi.LastBoard) {
                retError = "Board " + std::to_string(i) + "'s stat count is out of range and its size field (" +
                           std::to_string(stored) + ") does not say where board " + std::to_string(i + 1) +
                           " begins.";
                return false;
            } else {
                // No board follows the last one, so the rest of the file is taken as its record.
                next = data.size();
            }
            // The stats could not be decoded, so the raw bytes are kept as a damaged record and
            // written back while the board is unchanged.
            b.KeepRecord(data, offset, next, super, true);
            damaged.push_back(i);
        } else if (bySize != end) {
            if (sizeKnown && bySize >= end && bySize <= data.size()) {
                // The size field wins when it is the larger and fits in the file: with end 690 and
                // bySize 700 the next board starts at 700, and 10 bytes are reported as unused.
                next = bySize;
                // A record kept whole (below) keeps them too.
                if (!readUnsigned)
                    AddLine(warning, "Board " + std::to_string(i) + " had " + std::to_string(bySize - end) +
                                         " unused bytes after its content; they were dropped.");
            } else {
                // The size field is negative, too small or beyond the file, so next stays at the
                // end of the content and the board is only listed for the warning.
                byContent.push_back(i);
            }
        }
        // A board whose record was already kept as damaged is passed over here; keeping it again
        // would clear its damaged state.
        if (readUnsigned && next == bySize && !b.WritesKeptRecord()) {
            // Larger than a board can be saved: written back as read while it is unchanged.
            b.KeepRecord(data, offset, next, super, false);
            AddLine(warning, "Board " + std::to_string(i) + " is " + std::to_string(bySize - offset - 2) +
                                 " bytes long, more than the 32767 a saved board may hold; it is written back as "
                                 "it was read, and once it is edited it must be made smaller before the world "
                                 "can be saved.");
        }
        AddLine(warning, b.UndefinedElementsWarning(i));
        offset = next;
    }
    if (damaged.size() == 1) {
        AddLine(warning, "Board " + std::to_string(damaged[0]) +
                             " could not be read completely; it is shown as far as it could be read and kept as it "
                             "was read until it is edited.");
    } else if (!damaged.empty()) {
        AddLine(warning, "Boards " + NumberList(damaged) +
                             " could not be read completely; they are shown as far as they could be read and kept "
                             "as they were read until they are edited.");
    }
    if (byContent.size() == 1) {
        AddLine(warning, "Board " + std::to_string(byContent[0]) +
                             "'s size field did not match its content; boards were read by their content.");
    } else if (!byContent.empty()) {
        AddLine(warning, "The size fields of boards " + NumberList(byContent) +
                             " did not match their content; boards were read by their content.");
    }
    // This has to come after the loop, because opening only part of a cut file lowers LastBoard.
    if (wi.StartBoard < 0 || wi.StartBoard > wi.LastBoard) {
        AddLine(warning, "The start board (" + std::to_string(wi.StartBoard) +
                             ") does not exist; board 0 is the start board now.");
        wi.StartBoard = 0;
    }

    w.unsaved_ = false;
    *this = std::move(w);
    // Both outputs are set only on success: earlier returns leave retWarning alone, since warnings
    // were gathered in a local string.
    retError.clear();
    retWarning = warning;
    return true;
}

void clsZZTWorld::SuperHeaderToInfo() {
    ByteReader r(superHeader_.data(), superHeader_.size(), 0);
    // The result needs no check: superHeader_ has the full header size, and LoadWorldFromBytes
    // refuses a shorter file before copying into it.
    SuperHeaderFields(r, info_, extraFlags_, superHeader_.data());
    info_.Reserved = 0;  // the ZZT header's word at 25; that offset holds the score here
}

void clsZZTWorld::InfoToSuperHeader() {
    std::vector<uint8_t> h;
    ByteWriter w(h);
    // The header is built in a separate buffer because superHeader_ is also the source of the kept
    // bytes; it is replaced once the new one is complete.
    SuperHeaderFields(w, std::as_const(info_), std::as_const(extraFlags_), superHeader_.data());
    std::copy(h.begin(), h.end(), superHeader_.begin());
}

bool clsZZTWorld::EncodeWorld(std::vector<uint8_t>& out, std::string& retError, bool keepOversize) {
    std::vector<uint8_t> file;
    // 4096 bytes per board is only an allocation hint; larger boards make the vector grow.
    file.reserve(static_cast<size_t>(info_.LastBoard + 1) * 4096 + kSuperBoardsAt);
    ByteWriter w(file);
    const size_t boardsAt = superZZT_ ? kSuperBoardsAt : kZZTBoardsAt;
    if (superZZT_) {
        InfoToSuperHeader();
        w.Bytes(superHeader_.data(), superHeader_.size());
    } else {
        ZZTHeaderFields(w, std::as_const(info_));
    }
    // Pads so that the three signature bytes end exactly where the boards begin: 512 - 3 - 265 =
    // 244 zeros for ZZT, 1024 - 3 - 404 = 617 for Super ZZT.
    w.Zeros(boardsAt - 3 - file.size());
    w.Bytes(kSignature, 3);
    const int last = std::clamp<int>(info_.LastBoard, 0, kLastSlot);
    for (int i = 0; i <= last; ++i) {
        clsZZTBoard& b = *boards_[static_cast<size_t>(i)];
        const int size = superZZT_ ? b.SaveSuperBoard(file, retError, i, keepOversize)
                                   : b.SaveBoard(file, retError, i, keepOversize);
        // The board has set retError. The bytes so far are in a local vector, so the caller's out
        // is unchanged.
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
    // The directory must be gone before the dot is sought, or "my.games/town" would be cut inside
    // the directory name. "saves/town.v2.zzt" becomes "town.v2".
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos) base.erase(dot);

    const WorldInfo before = info_;
    // File names are UTF-8; the name field holds code page 437, as the game shows it.
    SetWorldName(Utf8ToCp437(base));
    std::vector<uint8_t> bytes;
    // The file is written only if encoding succeeded, so a board too large to save does not touch
    // an existing file.
    const bool ok = EncodeWorld(bytes, retError) && kovbytes::WriteFileAtomically(FileName, bytes, retError);
    // A failed save or a test save must not rename the world in memory. Only the two name fields
    // are put back, and after a test save the world still counts as unsaved if it did before.
    if (!ok || bForTest) {
        info_.NameLength = before.NameLength;
        info_.WorldName = before.WorldName;
    }
    if (ok && !bForTest) unsaved_ = false;
    return ok;
}

int clsZZTWorld::CreateNewBoard() {
    // With 256 boards the world is full, which callers see as -1; otherwise the new board's number
    // is returned.
    if (info_.LastBoard >= kLastSlot) return -1;
    ++info_.LastBoard;
    boards_[static_cast<size_t>(info_.LastBoard)]->ResetBoard(superZZT_);
    return info_.LastBoard;
}

void clsZZTWorld::DeleteBoard(int boardnumber) {
    const int last = info_.LastBoard;
    // Board 0, the title screen, cannot be deleted, so a world keeps at least one board.
    if (boardnumber <= 0 || boardnumber > last) return;
    // A start board that is deleted gives way to the one before it. As boardnumber is at least 1,
    // the result cannot drop below 0.
    if (info_.StartBoard >= boardnumber) --info_.StartBoard;
    // A kept record follows the new numbers, so an unedited damaged board stays as read.
    auto shift = [boardnumber](uint8_t n) { return static_cast<uint8_t>(n >= boardnumber ? n - 1 : n); };
    for (int j = 0; j <= last; ++j) boards_[static_cast<size_t>(j)]->RetargetLinks(shift);
    for (int k = boardnumber; k < last; ++k) boards_[static_cast<size_t>(k)] = std::move(boards_[static_cast<size_t>(k + 1)]);
    // The shift leaves the last slot empty, or still holding the deleted board if that was the
    // last; a blank board keeps the slot usable.
    boards_[static_cast<size_t>(last)] = std::make_unique<clsZZTBoard>();
    --info_.LastBoard;
}

bool clsZZTWorld::InsertBoard(int at, const clsZZTBoard& b) {
    const int last = info_.LastBoard;
    if (last >= kLastSlot || at < 1 || at > last + 1) return false;
    // Runs from the top down so that no board is overwritten before it has moved. Only pointers
    // move, so b may be one of this world's boards in use. Unlike DeleteBoard, this changes
    // neither links nor the start board.
    for (int k = last + 1; k > at; --k) boards_[static_cast<size_t>(k)] = std::move(boards_[static_cast<size_t>(k - 1)]);
    boards_[static_cast<size_t>(at)] = std::make_unique<clsZZTBoard>(b);
    ++info_.LastBoard;
    return true;
}

void clsZZTWorld::RemoveBoard(int at) {
    const int last = info_.LastBoard;
    if (at < 1 || at > last) return;
    // The reverse of InsertBoard: boards close up, but links and StartBoard keep their numbers,
    // where DeleteBoard would adjust them.
    for (int k = at; k < last; ++k) boards_[static_cast<size_t>(k)] = std::move(boards_[static_cast<size_t>(k + 1)]);
    boards_[static_cast<size_t>(last)] = std::make_unique<clsZZTBoard>();
    --info_.LastBoard;
}

bool clsZZTWorld::SaveBoard(int boardnumber, const std::string& FileName, std::string& retError) {
    // The limit is the last slot, not LastBoard, so a slot past the world's last board is accepted
    // too.
    if (boardnumber < 0 || boardnumber > kLastSlot) {
        retError = "There is no board " + std::to_string(boardnumber) + ".";
        return false;
    }
    clsZZTBoard& b = board(boardnumber);
    return superZZT_ ? b.SaveSuperBoardFile(FileName, retError) : b.SaveBoardFile(FileName, retError);
}

bool clsZZTWorld::LoadBoard(int boardnumber, const std::string& FileName, std::string& retError) {
    std::string warning;
    // For callers that do not show warnings: what was repaired while reading goes unreported.
    return LoadBoard(boardnumber, FileName, retError, warning);
}

bool clsZZTWorld::LoadBoard(int boardnumber, const std::string& FileName, std::string& retError,
                            std::string& retWarning) {
    if (boardnumber < 0 || boardnumber > kLastSlot) {
        retError = "There is no board " + std::to_string(boardnumber) + ".";
        return false;
    }
    clsZZTBoard& b = board(boardnumber);
    // The world's kind selects the reader, so a board file is read in the format of the world it
    // goes into.
    const bool ok = superZZT_ ? b.LoadSuperBoardFile(FileName, retError, retWarning)
                              : b.LoadBoardFile(FileName, retError, retWarning);
    if (ok) unsaved_ = true;
    return ok;
}

bool clsZZTWorld::LoadBoardFromBytes(int boardnumber, const std::vector<uint8_t>& data, std::string& retError,
                                     std::string& retWarning) {
    if (boardnumber < 0 || boardnumber > kLastSlot) {
        retError = "There is no board " + std::to_string(boardnumber) + ".";
        return false;
    }
    const bool ok = board(boardnumber).LoadBoardFileBytes(data, superZZT_, retError, retWarning);
    if (ok) unsaved_ = true;
    return ok;
}

bool clsZZTWorld::IsBoardDamaged(int boardnumber) const {
    // The range test comes first, so a number outside 0 to 255 is simply not damaged.
    return boardnumber >= 0 && boardnumber <= kLastSlot && board(boardnumber).IsDamaged();
}

void clsZZTWorld::MarkBoardEdited(int boardnumber) {
    // Drops the kept record, so the board is saved from its model from now on; call it before
    // changing a damaged board.
    if (boardnumber >= 0 && boardnumber <= kLastSlot) board(boardnumber).MarkEdited();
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
    // "  Town " is "Town " by now; its last non-space is at 3, so erase(4) leaves "Town". For a
    // name of spaces only, npos + 1 wraps to 0 and the name stays empty.
    name.erase(name.find_last_not_of(' ') + 1);
    if (name.size() > info_.WorldName.size()) name.resize(info_.WorldName.size());
    // The bytes after an unchanged name are written back as they were read.
    if (name == WorldName()) return;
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
    // In a Super ZZT world this value is the Z counter, and xTorches is the header's word at 19.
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
        // Flags 0 to 9 live in the ZZT header and 10 to 15 in extraFlags_: flag 12 is
        // extraFlags_[2]. The ZZT header has no place for the extra six, so a ZZT file does not
        // store them.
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
        // Names longer than 20 bytes are cut, which also keeps the length within its byte.
        const size_t n = std::min(name.size(), f.Name.size());
        // The rest of the field is padded with spaces, where the world name is padded with zeros;
        // the length byte tells where the name ends.
        f.Name.fill(' ');
        std::copy_n(name.begin(), n, f.Name.begin());
        f.Length = static_cast<uint8_t>(n);
    }
    info_.TimePassed = xTimePassed;
    info_.Locked = xLocked;
}

int clsZZTWorld::BoardID(int boardnumber, int x, int y) const {
    // A position outside the world reads as 0, so callers may look past an edge without checking
    // first.
    if (!Inside(boardnumber, x, y)) return 0;
    return board(boardnumber).BoardID(x, y);
}

int clsZZTWorld::BoardCol(int boardnumber, int x, int y) const {
    if (!Inside(boardnumber, x, y)) return 0;
    return board(boardnumber).BoardCol(x, y);
}

void clsZZTWorld::SetBoardID(int boardnumber, int x, int y, int id) {
    // Outside positions are ignored. The board's bStats argument is not passed, so it keeps its
    // default of false.
    if (Inside(boardnumber, x, y))
        board(boardnumber).SetBoardID(x, y, id);
    unsaved_ = true;
}

void clsZZTWorld::SetBoardCol(int boardnumber, int x, int y, int c) {
    if (Inside(boardnumber, x, y))
        board(boardnumber).SetBoardCol(x, y, c);
    unsaved_ = true;
}
