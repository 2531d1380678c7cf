// Copying, erasing, mirroring and pasting areas of a board.
#include "editor/boardedit/copiedblock.h"

#include <algorithm>
#include <map>
#include <utility>

#include "editor/boardedit/statremoval.h"
#include "world/cp437.h"
#include "world/elements.h"
#include "world/zztboard.h"

namespace boardedit {

namespace {

constexpr int kEmpty = 0, kPlayer = 4, kScroll = 10, kStar = 15, kObject = 36, kPusher = 40;
constexpr int kCentipedeHead = 44, kCentipedeSegment = 45, kFirstText = 47, kLastText = 53, kStone = 89;
// Highest stat number a bind may name, and the limit on how many binds are followed.
constexpr int kLastSlot = 150;

bool IsCentipede(int e) { return e == kCentipedeHead || e == kCentipedeSegment; }

// The part of the area on the board; false when none is.
bool ClipToBoard(const clsZZTBoard& b, const Area& area, Area& out) {
    // Sides are inclusive. On a board 60 wide, columns 58 to 65 become 58 to 59, while 62 to 65
    // become 62 to 59, which the last test rejects.
    if (!area.Complete()) return false;
    out.Left = std::max(area.Left, 0);
    out.Top = std::max(area.Top, 0);
    out.Right = std::min(area.Right, b.Width() - 1);
    out.Bottom = std::min(area.Bottom, b.Height() - 1);
    return out.Left <= out.Right && out.Top <= out.Bottom;
}

// The code a stat runs: its own, or that of the stat its bind leads to.
std::vector<uint8_t> CodeRun(const clsZZTBoard& b, int n, int& retRoot) {
    // retRoot ends as the stat that really holds the code, so stats sharing code report the same
    // root. If stat 7 has Length -3 and stat 3 has Length 40, stat 7 yields stat 3's code and root
    // 3.
    retRoot = n;
    // The step limit ends binds that lead round in a circle; they count as having no code.
    for (int guard = 0; guard <= kLastSlot; ++guard) {
        const Stat& s = b.GetStat(retRoot);
        if (s.Length > 0) {
            // Length may claim more bytes than Code holds, so the shorter of the two counts.
            const size_t len = std::min(static_cast<size_t>(s.Length), s.Code.size());
            return std::vector<uint8_t>(s.Code.begin(), s.Code.begin() + static_cast<std::ptrdiff_t>(len));
        }
        if (s.Length == 0 || -s.Length > kLastSlot) break;
        retRoot = -s.Length;
    }
    retRoot = -1;
    return {};
}

// Code page 437 arrows for left, up, down and right; a zero or diagonal step also gets the right
// arrow.
int PusherGlyph(int xs, int ys) {
    if (xs < 0 && ys == 0) return 17;
    if (xs == 0 && ys < 0) return 30;
    if (xs == 0 && ys > 0) return 31;
    return 16;
}

}  // namespace

namespace {

// The block of the area, with only the cells `in` takes.
template <class In>
CopiedBlock CopyWhere(const clsZZTBoard& board, const Area& area, bool superZZT, In in) {
    // Works in two passes: the first collects tiles and stats, the second turns links between
    // board stats into block indexes, which needs the complete list of copied stats.
    CopiedBlock block;
    Area a;
    if (!ClipToBoard(board, area, a)) return block;
    block.Width = a.Right - a.Left + 1;
    block.Height = a.Bottom - a.Top + 1;
    block.SuperZZT = superZZT;
    block.Cells.resize(static_cast<size_t>(block.Width * block.Height));

    std::map<int, int> indexOf;     // board stat number -> block index
    std::vector<int> sourceNumber;  // block index -> board stat number
    std::vector<int> codeRoot;      // block index -> the board stat whose code it runs (-1 none)
    for (int y = a.Top; y <= a.Bottom; ++y) {
        for (int x = a.Left; x <= a.Right; ++x) {
            BlockCell& cell = block.Cells[static_cast<size_t>((y - a.Top) * block.Width + (x - a.Left))];
            if (!in(x, y)) {
                // The cell keeps its place in the rectangle, so the others keep their offsets;
                // pasting and drawing pass over it.
                cell.Outside = true;
                continue;
            }
            cell.Content = Tile{static_cast<uint8_t>(board.BoardCol(x, y)), static_cast<uint8_t>(board.BoardID(x, y))};
            // The player's cell copies with its stat too: a paste makes a clone of it.
            const int n = board.ObjectAt(x, y);
            if (n < 0) continue;
            BlockStat bs;
            bs.Fields = board.GetStat(n);
            // The position means nothing inside the block; PasteBlock sets it from the target
            // cell.
            bs.Fields.X = bs.Fields.Y = 0;
            int root = -1;
            // A bound stat takes a full copy of the code, so it still works if the stat it was
            // bound to lies outside the area.
            bs.Fields.Code = CodeRun(board, n, root);
            bs.Fields.Length = static_cast<int16_t>(bs.Fields.Code.size());
            cell.StatIndex = static_cast<int>(block.Stats.size());
            indexOf[n] = cell.StatIndex;
            sourceNumber.push_back(n);
            codeRoot.push_back(bs.Fields.Code.empty() ? -1 : root);
            block.Stats.push_back(std::move(bs));
        }
    }

    for (size_t i = 0; i < block.Stats.size(); ++i) {
        BlockStat& bs = block.Stats[i];
        if (codeRoot[i] >= 0) {
            for (size_t j = 0; j < block.Stats.size(); ++j) {
                // Roots are compared, so stats share a group even when the root itself was not
                // copied. The group is the lowest index among them: with indexes 0, 2 and 5, index
                // 0 meets 2, and both 2 and 5 meet 0, so all three get group 0. A stat sharing
                // with no other copied stat gets no group.
                if (j != i && codeRoot[j] == codeRoot[i]) {
                    bs.CodeGroup = static_cast<int>(std::min(i, j));
                    break;
                }
            }
        }
        // Stat locations count from 1 and board cells from 0, hence the subtraction.
        int x = 0, y = 0;
        board.GetStatLocation(sourceNumber[i], x, y);
        if (IsCentipede(board.BoardID(x - 1, y - 1))) {
            // Follower and leader numbers hold only on the source board. A neighbour outside the
            // copied cells becomes -1, which cuts the chain there.
            auto link = [&](int number) {
                auto it = indexOf.find(number);
                return it == indexOf.end() ? -1 : it->second;
            };
            bs.FollowerIndex = link(bs.Fields.Follower);
            bs.LeaderIndex = link(bs.Fields.Leader);
        }
    }
    return block;
}

void EraseCell(clsZZTBoard& board, int x, int y) {
    RemoveStatsAt(board, x, y, false);
    board.SetBoardID(x, y, kEmpty);
    board.SetBoardCol(x, y, 0);
}

}  // namespace

CopiedBlock CopyBlock(const clsZZTBoard& board, const Area& area, bool superZZT) {
    return CopyWhere(board, area, superZZT, [](int, int) { return true; });
}

CopiedBlock CopyCells(const clsZZTBoard& board, const CellSet& cells, bool superZZT) {
    // The bounds give the block its size; cells inside them that the set lacks are marked Outside.
    return CopyWhere(board, cells.Bounds(), superZZT, [&](int x, int y) { return cells.Contains(x, y); });
}

void EraseCells(clsZZTBoard& board, const CellSet& cells) {
    // The set has its own width and height, which may exceed this board's. Add refuses negative
    // cells, so only the far edges need a test.
    for (const Cell& c : cells.Cells())
        if (c.X < board.Width() && c.Y < board.Height()) EraseCell(board, c.X, c.Y);
}

void EraseArea(clsZZTBoard& board, const Area& area) {
    Area a;
    if (!ClipToBoard(board, area, a)) return;
    for (int y = a.Top; y <= a.Bottom; ++y)
        for (int x = a.Left; x <= a.Right; ++x) EraseCell(board, x, y);
}

void EraseStatsIn(clsZZTBoard& board, const Area& area) {
    Area a;
    if (!ClipToBoard(board, area, a)) return;
    for (int x = a.Left; x <= a.Right; ++x)
        for (int y = a.Top; y <= a.Bottom; ++y) RemoveStatsAt(board, x, y, true);
}

// Whole cells are swapped, so each StatIndex travels with its tile and the indexes within
// block.Stats stay valid. With width 5, columns 0 and 1 trade with 4 and 3, and column 2 stays.
void FlipHorizontally(CopiedBlock& block) {
    for (int row = 0; row < block.Height; ++row)
        for (int j = 0; j < block.Width / 2; ++j)
            std::swap(block.Cells[static_cast<size_t>(row * block.Width + j)],
                      block.Cells[static_cast<size_t>(row * block.Width + block.Width - 1 - j)]);
}

void FlipVertically(CopiedBlock& block) {
    // Only the upper half is walked, since going further would swap the rows back. With height 4,
    // row 0 trades with 3 and row 1 with 2.
    for (int i = 0; i < block.Height / 2; ++i)
        for (int col = 0; col < block.Width; ++col)
            std::swap(block.Cells[static_cast<size_t>(i * block.Width + col)],
                      block.Cells[static_cast<size_t>((block.Height - 1 - i) * block.Width + col)]);
}

PasteOutcome PasteBlock(clsZZTBoard& board, const CopiedBlock& block, int x, int y) {
    PasteOutcome r;
    // A board without a stat list is left untouched, tiles included.
    if (block.Empty() || !board.HasStatList()) return r;
    int px = 0, py = 0;
    board.GetStatLocation(0, px, py);
    auto writable = [&](int tx, int ty) {
        // Stat 0 is the player, whose cell is never overwritten; its location counts from 1. Both
        // passes use this same test, so they agree on which cells take part.
        return tx >= 0 && ty >= 0 && tx < board.Width() && ty < board.Height() && !(tx == px - 1 && ty == py - 1);
    };

    // Tiles first and every stat the block covers removed, so that the block's stats find
    // all the slots the paste frees, then the stats in cell order.
    for (int row = 0; row < block.Height; ++row)
        for (int col = 0; col < block.Width; ++col) {
            const int tx = x + col, ty = y + row;
            const BlockCell& cell = block.At(col, row);
            if (cell.Outside || !writable(tx, ty)) continue;
            RemoveStatsAt(board, tx, ty, true);
            // A cell with a stat waits for the second pass, which writes its tile only when a slot
            // is free.
            if (cell.StatIndex < 0) {
                board.SetBoardID(tx, ty, cell.Content.ID);
                board.SetBoardCol(tx, ty, cell.Content.Color);
            }
            ++r.CellsWritten;
        }

    std::vector<int> pasted(block.Stats.size(), -1);  // block index -> stat number on the board
    for (int row = 0; row < block.Height; ++row)
        for (int col = 0; col < block.Width; ++col) {
            const int tx = x + col, ty = y + row;
            const BlockCell& cell = block.At(col, row);
            if (cell.StatIndex < 0 || !writable(tx, ty)) continue;
            // Without a free slot neither the tile nor the stat is placed, so no tile appears
            // lacking the stat it was copied with.
            if (board.NextFreeStat(tx, ty) < 0) {
                ++r.StatsLeftOut;
                continue;
            }
            board.SetBoardID(tx, ty, cell.Content.ID);
            board.SetBoardCol(tx, ty, cell.Content.Color);
            const int n = board.CreateStat(tx, ty);
            Stat& s = board.StatRef(n);
            // This overwrites everything CreateStat filled in, including the position with the
            // block's zeros, so X and Y must be set afterwards.
            s = block.Stats[static_cast<size_t>(cell.StatIndex)].Fields;
            s.X = static_cast<uint8_t>(tx + 1);
            s.Y = static_cast<uint8_t>(ty + 1);
            // Binds and centipede links can name stats pasted later, so they are resolved only
            // once every number is known.
            pasted[static_cast<size_t>(cell.StatIndex)] = n;
            ++r.StatsPasted;
        }

    // Code shared in the block is shared again: the lowest pasted number of each group keeps
    // it (the game reads a bind only to a stat before the bound one), the others bind to it.
    std::map<int, int> owner;  // group -> owning stat number
    for (size_t i = 0; i < block.Stats.size(); ++i) {
        const int g = block.Stats[i].CodeGroup;
        if (g < 0 || pasted[i] < 0) continue;
        auto it = owner.find(g);
        // Stat numbers are compared, not block indexes, because a flip changes the order in which
        // cells are pasted. Stats that found no slot are passed over; any member can be the owner,
        // as each carries the full code.
        if (it == owner.end() || pasted[i] < it->second) owner[g] = pasted[i];
    }
    for (size_t i = 0; i < block.Stats.size(); ++i) {
        const BlockStat& bs = block.Stats[i];
        if (pasted[i] < 0) continue;
        Stat& s = board.StatRef(pasted[i]);
        // If a group was pasted as stats 9, 12 and 14, stat 9 keeps the code and the other two get
        // Length -9 and no code of their own.
        if (bs.CodeGroup >= 0 && owner[bs.CodeGroup] != pasted[i]) {
            s.Code.clear();
            s.Length = static_cast<int16_t>(-owner[bs.CodeGroup]);
        }
        if (IsCentipede(board.BoardID(s.X - 1, s.Y - 1))) {
            // The link is -1 when the neighbour was not copied or found no slot; otherwise it is
            // the neighbour's new number on this board.
            auto link = [&](int index) { return index >= 0 ? pasted[static_cast<size_t>(index)] : -1; };
            s.Follower = static_cast<int16_t>(link(bs.FollowerIndex));
            s.Leader = static_cast<int16_t>(link(bs.LeaderIndex));
        }
    }
    return r;
}

// Gives the look of one cell from the block alone, for both the paste preview and the clipboard
// text.
void CellLook(const CopiedBlock& block, int column, int row, int& retGlyph, int& retColour) {
    const BlockCell& cell = block.At(column, row);
    if (cell.Outside) {
        retGlyph = retColour = 0;
        return;
    }
    const int e = cell.Content.ID, stored = cell.Content.Color;
    int c = e == kEmpty ? 0 : stored;
    // One bit per joined side: 1 above, 2 below, 4 left, 8 right. A tile with equal neighbours to
    // the left and below gets 6.
    int mask = 0;
    if (ElementConnects(e)) {
        // Joined to its neighbours in the block only: outside it, the cells are not known.
        if (column > 0 && block.At(column - 1, row).Content.ID == e) mask += 4;
        if (column < block.Width - 1 && block.At(column + 1, row).Content.ID == e) mask += 8;
        if (row > 0 && block.At(column, row - 1).Content.ID == e) mask += 1;
        if (row < block.Height - 1 && block.At(column, row + 1).Content.ID == e) mask += 2;
    }
    int glyph = ElementGlyph(e, c, mask, block.SuperZZT);
    if (cell.StatIndex >= 0) {
        // These looks depend on the stat: an object shows the character in P1, a pusher points
        // along its step, and a player with a stat is white on blue.
        const Stat& s = block.Stats[static_cast<size_t>(cell.StatIndex)].Fields;
        if (e == kObject) glyph = s.P1;
        else if (e == kPusher) glyph = PusherGlyph(s.XStep, s.YStep);
        else if (e == kPlayer) c = 0x1F;
    }
    // This must follow the glyph, because ElementGlyph needs the stored byte: for text elements it
    // is the character, not a colour. Their colour is therefore asked for with 0 instead.
    if (e == kScroll || e == kStar) c = ElementColor(e, stored, 0, block.SuperZZT);
    else if ((e >= kFirstText && e <= kLastText) || e == kStone) c = ElementColor(e, 0, 0, block.SuperZZT);
    retGlyph = glyph & 0xFF;
    retColour = c & 0xFF;
}

std::string BlockText(const CopiedBlock& block) {
    std::string out;
    for (int row = 0; row < block.Height; ++row) {
        for (int col = 0; col < block.Width; ++col) {
            int glyph = 0, colour = 0;
            CellLook(block, col, row, glyph, colour);
            // The three glyphs whose bytes are tab, line feed and carriage return, by their look.
            switch (glyph) {
                // Empty and Outside cells also come here as spaces, which keeps the columns of
                // every row aligned.
                case 0: out += ' '; break;
                case 9: out += "\u25CB"; break;
                case 10: out += "\u25D9"; break;
                case 13: out += "\u266A"; break;
                default: out += Cp437ToUtf8(std::string(1, static_cast<char>(glyph))); break;
            }
        }
        out += '\n';
    }
    return out;
}

}  // namespace boardedit
