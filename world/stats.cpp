// clsZZTBoard: creating, finding, changing and removing stats, stat code as text, moving the player,
// bulk tile changes. Stat numbers outside 0..150 (or a board without a stat list) read as zero and
// are not written.
#include <algorithm>

#include "world/zztboard.h"

namespace {
// Slots run from 0 to this number inclusive, 151 in all.
constexpr int kLastSlot = 150;
constexpr int kMaxCodeLength = 32767;  // Length is 16-bit signed
}  // namespace

// The slot for a stat number, or null when there is none.
static const Stat* Slot(const std::vector<Stat>& stats, int n) {
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (n < 0 || n > kLastSlot || static_cast<size_t>(n) >= stats.size()) return nullptr;
    return &stats[static_cast<size_t>(n)];
}
static Stat* Slot(std::vector<Stat>& stats, int n) {
    // Casting const away is allowed here because the caller's vector is itself not const.
    return const_cast<Stat*>(Slot(static_cast<const std::vector<Stat>&>(stats), n));
}
// The slot for reading: a slot that does not exist reads as all zero.
static const Stat& SlotOrZero(const std::vector<Stat>& stats, int n) {
    // Static, so the returned reference stays valid after the call.
    static const Stat kZero;
    const Stat* s = Slot(stats, n);
    return s ? *s : kZero;
}

int clsZZTBoard::ObjectAt(int x, int y) const {
    if (stats_.empty()) return -1;
    // StatCount is the highest stat number in use, not a quantity, so the loop includes it. A
    // count of 0 still checks stat 0.
    int last = std::min<int>(info_.StatCount, kLastSlot);
    for (int n = 0; n <= last; ++n) {
        const Stat& s = stats_[static_cast<size_t>(n)];
        // Stats store positions from 1, callers pass them from 0. If several stats share a cell,
        // the lowest number wins.
        if (s.X == x + 1 && s.Y == y + 1) return n;
    }
    return -1;
}

int clsZZTBoard::NextFreeStat(int x, int y) const {
    if (!Inside(x, y) || stats_.empty()) return -1;
    for (int n = 0; n <= kLastSlot; ++n) {
        const Stat& s = stats_[static_cast<size_t>(n)];
        // Takes the first slot that either already sits on this cell or has X = 0, the mark of a
        // free slot. The search covers the full list, beyond StatCount too.
        if ((s.X == x + 1 && s.Y == y + 1) || s.X == 0) return n;
    }
    return -1;
}

int clsZZTBoard::CreateStat(int x, int y) {
    // -1 when the cell is off the board, there is no stat list or every slot is taken; nothing has
    // been changed then.
    int n = NextFreeStat(x, y);
    if (n < 0) return n;
    Stat& s = stats_[static_cast<size_t>(n)];
    // Code bytes and reserved bytes stay; with Length 0 the code is neither shown nor saved.
    s.X = static_cast<uint8_t>(x + 1);
    s.Y = static_cast<uint8_t>(y + 1);
    s.XStep = 0;
    s.YStep = 0;
    s.Cycle = 1;
    s.P1 = s.P2 = s.P3 = 0;
    s.Follower = 0;
    s.Leader = 0;
    s.UnderID = 0;
    s.UnderColor = 0;
    s.Pointer = 0;
    s.Instruction = 0;
    s.Length = 0;
    // The count only grows: reusing slot 2 on a board whose last stat is 5 leaves it at 5.
    if (n > info_.StatCount) info_.StatCount = static_cast<int16_t>(n);
    return n;
}

// Returns the stored position, counted from 1. A slot that does not exist gives 0, 0, which is no
// cell.
void clsZZTBoard::GetStatLocation(int StatNumber, int& xRET, int& yRET) const {
    const Stat& s = SlotOrZero(stats_, StatNumber);
    xRET = s.X;
    yRET = s.Y;
}

void clsZZTBoard::GetObjectInfo1(int ObjectNum, int16_t& retXStep, int16_t& retYStep, int16_t& retCycle,
                                 uint8_t& retP1, uint8_t& retP2, uint8_t& retP3) const {
    const Stat& s = SlotOrZero(stats_, ObjectNum);
    retXStep = s.XStep;
    retYStep = s.YStep;
    retCycle = s.Cycle;
    retP1 = s.P1;
    retP2 = s.P2;
    retP3 = s.P3;
}

void clsZZTBoard::SetObjectInfo1(int ObjectNum, int16_t retXStep, int16_t retYStep, int16_t retCycle,
                                 uint8_t retP1, uint8_t retP2, uint8_t retP3) {
    Stat* s = Slot(stats_, ObjectNum);
    if (!s) return;
    s->XStep = retXStep;
    s->YStep = retYStep;
    s->Cycle = retCycle;
    s->P1 = retP1;
    s->P2 = retP2;
    s->P3 = retP3;
}

void clsZZTBoard::GetObjectInfo2(int ObjectNum, int16_t& retfollow, int16_t& retleader, uint8_t& retUnderID,
                                 uint8_t& retUnderCol, int32_t& retPointer, int16_t& retInstruction,
                                 int16_t& retLength) const {
    const Stat& s = SlotOrZero(stats_, ObjectNum);
    retfollow = s.Follower;
    retleader = s.Leader;
    retUnderID = s.UnderID;
    retUnderCol = s.UnderColor;
    retPointer = s.Pointer;
    retInstruction = s.Instruction;
    retLength = s.Length;
}

void clsZZTBoard::SetObjectInfo2(int ObjectNum, int16_t retfollow, int16_t retleader, uint8_t retUnderID,
                                 uint8_t retUnderCol, int32_t retPointer, int16_t retInstruction,
                                 int16_t retLength) {
    Stat* s = Slot(stats_, ObjectNum);
    if (!s) return;
    s->Follower = retfollow;
    s->Leader = retleader;
    s->UnderID = retUnderID;
    s->UnderColor = retUnderCol;
    s->Pointer = retPointer;
    s->Instruction = retInstruction;
    // A negative length binds the stat to another stat's code; its own code goes.
    // Otherwise the stored code decides the length.
    if (retLength < 0) {
        s->Code.clear();
        s->Length = retLength;
    }
}

void clsZZTBoard::SetObjectPointer(int ObjectNum, int32_t NewPointer) {
    if (Stat* s = Slot(stats_, ObjectNum)) s->Pointer = NewPointer;
}

int16_t clsZZTBoard::ObjectLength(int objectnumber) const {
    return SlotOrZero(stats_, objectnumber).Length;
}

void clsZZTBoard::SetObjectLength(int objectnumber, int16_t newlength) {
    // Changes the field alone; Code keeps its bytes. ObjectOOP therefore takes the smaller of the
    // two sizes.
    if (Stat* s = Slot(stats_, objectnumber)) s->Length = newlength;
}

int16_t clsZZTBoard::ObjectCycle(int objectnumber) const {
    return SlotOrZero(stats_, objectnumber).Cycle;
}

std::string clsZZTBoard::ObjectOOP(int ObjectNum) const {
    const Stat* s = Slot(stats_, ObjectNum);
    // Zero means no code and a negative length means another stat's code; both read as empty text.
    if (!s || s->Length < 1) return {};
    size_t n = std::min(static_cast<size_t>(s->Length), s->Code.size());
    std::string text;
    text.reserve(n + n / 16);
    for (size_t i = 0; i < n; ++i) {
        text.push_back(static_cast<char>(s->Code[i]));
        // Stored lines end in a lone byte 13, and the text form uses CR LF. The five bytes of
        // "#END" and its line end become six characters.
        if (s->Code[i] == 13) text.push_back('\n');
    }
    return text;
}

void clsZZTBoard::SetObjectOOP(int ObjectNum, const std::string& OOPCode) {
    Stat* s = Slot(stats_, ObjectNum);
    if (!s) return;
    s->Code.clear();
    s->Code.reserve(OOPCode.size());
    for (size_t i = 0; i < OOPCode.size(); ++i) {
        s->Code.push_back(static_cast<uint8_t>(OOPCode[i]));
        // Undoes what ObjectOOP added by skipping the LF after a CR. A line feed without a CR
        // before it is kept as it is.
        if (OOPCode[i] == '\r' && i + 1 < OOPCode.size() && OOPCode[i + 1] == '\n') ++i;
    }
    // Length is a 16-bit field: longer code cannot be stored, so it is cut to fit.
    if (s->Code.size() > static_cast<size_t>(kMaxCodeLength)) s->Code.resize(kMaxCodeLength);
    s->Length = static_cast<int16_t>(s->Code.size());
}

std::string clsZZTBoard::ObjectName(int objectnumber) const {
    const Stat* s = Slot(stats_, objectnumber);
    // Slots above StatCount may still hold old data, so they must not yield a name.
    if (!s || objectnumber > info_.StatCount || s->X == 0 || s->Y == 0) return {};
    int x = s->X - 1;
    int y = s->Y - 1;
    if (!Inside(x, y) || TileAt(x, y).ID != 36) return {};
    if (s->Length < 1 || s->Code.empty() || s->Code[0] != '@') return {};
    size_t n = std::min(static_cast<size_t>(s->Length), s->Code.size());
    auto first = s->Code.begin() + 1;
    // The name ends at the first byte 13 or where the code ends. "@Guard" followed by a line end
    // and "#END" gives "Guard".
    auto end = std::find(first, s->Code.begin() + static_cast<std::ptrdiff_t>(n), uint8_t{13});
    return std::string(first, end);
}

void clsZZTBoard::DeleteStat(int StatNumber) {
    int last = std::min<int>(info_.StatCount, kLastSlot);
    // Stat 0 is refused because it is the player, which MovePlayer expects to find there.
    if (StatNumber <= 0 || StatNumber > last || stats_.empty()) return;
    // Deleting 3 when the last is 5 moves 4 to 3 and 5 to 4, clears slot 5 and leaves a count of
    // 4. Numbers above the deleted one that a caller still holds then mean a different stat.
    for (int k = StatNumber; k < last; ++k)
        stats_[static_cast<size_t>(k)] = std::move(stats_[static_cast<size_t>(k + 1)]);
    stats_[static_cast<size_t>(last)] = Stat{};
    info_.StatCount = static_cast<int16_t>(last - 1);
}

void clsZZTBoard::EraseObjectAt(int x, int y) {
    int n = ObjectAt(x, y);
    // Covers both no stat at all (-1) and the player (0), whose tile is not to be erased this way.
    if (n < 1) return;
    const Stat& s = stats_[static_cast<size_t>(n)];
    int underID = s.UnderID;
    int underColor = s.UnderColor;
    SetBoardID(x, y, underID);
    SetBoardCol(x, y, underColor);
}

void clsZZTBoard::MovePlayer(int x, int y) {
    if (!Inside(x, y) || stats_.empty()) return;
    Stat& p = stats_[0];
    // Needed for more than speed: going on would put the covered tile back and judge it anew, and
    // anything but the three kinds accepted below would be forgotten.
    if (p.X == x + 1 && p.Y == y + 1) return;
    // The player may have no valid position yet, and then there is no tile to put back.
    if (Inside(p.X - 1, p.Y - 1)) {
        Tile& left = TileAt(p.X - 1, p.Y - 1);
        left.ID = p.UnderID;
        left.Color = p.UnderColor;
    }
    const Tile& target = TileAt(x, y);
    // Empty, Fake Wall and Floor are remembered and return when the player moves on. Anything else
    // is replaced for good and leaves an empty cell. This must happen before the player's tile
    // overwrites the target.
    if (target.ID == 0 || target.ID == 27 || target.ID == 88) {
        p.UnderID = target.ID;
        p.UnderColor = target.Color;
    } else {
        p.UnderID = 0;
        p.UnderColor = 0;
    }
    SetBoardID(x, y, 4);
    TileAt(x, y).Color = 0x1F;
    p.X = static_cast<uint8_t>(x + 1);
    p.Y = static_cast<uint8_t>(y + 1);
    // The entry point follows the player and, like the stat, counts from 1.
    info_.EnterX = p.X;
    info_.EnterY = p.Y;
}

void clsZZTBoard::ChangeTiles(int fromID, int fromColor, int toID, int toColor) {
    // A target value outside a byte means that this half of the tile stays as it is.
    const bool setID = toID >= 0 && toID < 256;
    const bool setColor = toColor >= 0 && toColor < 256;
    for (Tile& t : tiles_) {
        // 256 matches anything, as no byte can equal it. From 256 and 0x0E to -1 and 0x0F
        // recolours every tile of colour 0x0E and keeps its element.
        if ((fromID == 256 || t.ID == fromID) && (fromColor == 256 || t.Color == fromColor)) {
            if (setID) t.ID = static_cast<uint8_t>(toID);
            if (setColor) t.Color = static_cast<uint8_t>(toColor);
        }
    }
}
