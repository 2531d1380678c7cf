// Checks shared by the fuzzers: a loaded board or world must save and read back the same.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "world/zztboard.h"
#include "world/zztworld.h"

namespace kovfuzz {

inline void Require(bool ok) {
    if (!ok) std::abort();
}

// zztRecord: the ZZT writer stores elements from 54 on as empty, so compare those as 0.
inline bool SameBoard(const clsZZTBoard& a, const clsZZTBoard& b, bool zztRecord, bool superRecord) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.BoardName() != b.BoardName()) return false;
    if (a.Tiles().size() != b.Tiles().size()) return false;
    for (size_t i = 0; i < a.Tiles().size(); ++i) {
        Tile x = a.Tiles()[i], y = b.Tiles()[i];
        if (zztRecord && x.ID >= 54) x.ID = 0;
        if (!(x == y)) return false;
    }
    const BoardInfo &x = a.Info(), &y = b.Info();
    if (superRecord) {
        if (x.Shots != y.Shots || x.BoardN != y.BoardN || x.BoardS != y.BoardS || x.BoardW != y.BoardW ||
            x.BoardE != y.BoardE || x.Restart != y.Restart || x.StatCount != y.StatCount)
            return false;
    } else if (!(x == y)) {
        return false;
    }
    if (a.HasStatList() != b.HasStatList()) return false;
    if (!a.HasStatList()) return true;
    for (int i = 0; i <= 150; ++i)
        if (!(a.GetStat(i) == b.GetStat(i))) return false;
    return true;
}

// One board record of either kind: a record that loads saves and reads back as the same board.
inline int CheckBoardRecord(const uint8_t* data, size_t size, bool super) {
    using Load = bool (clsZZTBoard::*)(const std::vector<uint8_t>&, size_t, size_t&, std::string&, std::string&, int);
    using Save = int (clsZZTBoard::*)(std::vector<uint8_t>&, std::string&, int, bool);
    const Load load = super ? &clsZZTBoard::LoadSuperBoard : &clsZZTBoard::LoadBoard;
    const Save save = super ? &clsZZTBoard::SaveSuperBoard : &clsZZTBoard::SaveBoard;

    const std::vector<uint8_t> bytes(data, data + size);
    clsZZTBoard b;
    std::string error, warning;
    size_t end = 0;
    if (!(b.*load)(bytes, 0, end, error, warning, -1)) {
        Require(!error.empty());
        return 0;
    }
    Require(end <= size);
    std::vector<uint8_t> saved;
    const int written = (b.*save)(saved, error, -1, false);
    if (written < 0) {
        Require(saved.empty() && !error.empty());
        return 0;
    }
    Require(static_cast<size_t>(written) + 2 == saved.size());
    clsZZTBoard again;
    std::string warning2;
    end = 0;
    Require((again.*load)(saved, 0, end, error, warning2, -1));
    Require(end == saved.size());
    Require(SameBoard(b, again, !super, super));
    // From here on the board is what the record can hold, so saving is a fixed point.
    std::vector<uint8_t> twice, thrice;
    Require((again.*save)(twice, error, -1, false) >= 0);
    clsZZTBoard third;
    end = 0;
    Require((third.*load)(twice, 0, end, error, warning2, -1) && (third.*save)(thrice, error, -1, false) >= 0);
    Require(thrice == twice);
    return 0;
}

// A board file of either kind: refused with a reason, or a board that saves and reads back the
// same; a damaged board saves back exactly the file.
inline int CheckBoardFile(const uint8_t* data, size_t size, bool super) {
    const std::vector<uint8_t> bytes(data, data + size);
    clsZZTBoard b;
    b.ResetBoard(super);
    std::string error, warning;
    if (!b.LoadBoardFileBytes(bytes, super, error, warning)) {
        Require(!error.empty());
        return 0;
    }
    std::vector<uint8_t> saved;
    const int written = super ? b.SaveSuperBoard(saved, error) : b.SaveBoard(saved, error);
    if (written < 0) {
        Require(saved.empty() && error.find("is too large to save") != std::string::npos);
        return 0;
    }
    if (b.WritesKeptRecord()) Require(saved == bytes);
    clsZZTBoard again;
    again.ResetBoard(super);
    std::string warning2;
    Require(again.LoadBoardFileBytes(saved, super, error, warning2));
    Require(again.IsDamaged() == b.IsDamaged());
    Require(SameBoard(b, again, !super && !b.WritesKeptRecord(), super));
    // Edited, a damaged board becomes one the file's own check accepts.
    if (b.IsDamaged()) {
        b.MarkEdited();
        std::vector<uint8_t> edited;
        if ((super ? b.SaveSuperBoard(edited, error) : b.SaveBoard(edited, error)) >= 0) {
            clsZZTBoard third;
            Require(third.LoadBoardFileBytes(edited, super, error, warning2) && !third.IsDamaged());
        }
    }
    return 0;
}

}  // namespace kovfuzz
