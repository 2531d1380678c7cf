// Tile placement of the main window: every tile the user paints goes through PlaceTile.
#include <QScrollBar>
#include <cstdlib>

#include "app/modMain.h"
#include "display/boardview.h"
#include "editor/frmEdit.h"
#include "editor/toolpanel.h"
#include "world/elements.h"
#include "world/random.h"
#include "world/zztworld.h"

namespace {

// Elements a new stat keeps under it, for everyone.
bool KeepsUnder(int e) {
    switch (e) {
        case 0: case 27: case 88: case 90: case 95: case 96: case 97: case 98: return true;
        default: return false;
    }
}

// Water and lava stay under a stat only when it can swim.
bool KeepsUnderSwimmer(int e) { return e == 19 || e == 99; }
bool IsSwimmer(int e) { return e == 15 || e == 18 || e == 38; }

// Stat elements whose values need no choosing: placing them never opens the stat editor.
bool NeedsNoStatEditor(int e) {
    switch (e) {
        case 2: case 3: case 4: case 13: case 16: case 17: case 45: case 89: return true;
        default: return false;
    }
}

}  // namespace

std::pair<int, int> frmEdit::PlaceTile(int x, int y, int element, int colour, bool plain) {
    const int H = HScroll->value(), V = VScroll->value();
    clsZZTWorld& w = World();
    const int b = CurrentBoard;

    int candElement = Tools->ToolElement, candColour = Tools->ToolColor;
    if (Tools->RandomBufferUse > 0) {
        const TileBufferSlot& slot =
            Tools->TileBuffer[static_cast<size_t>(kovrandom::Between(0, Tools->RandomBufferUse - 1))];
        candElement = slot.Element;
        candColour = slot.Color;
    }
    if (x < 0 || x >= BoardWidth || y < 0 || y >= BoardHeight) return {element, colour};

    SyncView();
    // The player is moved, never copied; the test looks only at the list entry.
    if (element == -1 && Tools->SelectedItemData() == 1) {
        int px = 0, py = 0;
        w.GetStatLocation(b, 0, px, py);
        w.MovePlayer(b, x, y);
        View->DrawTileAt(px - 1 - H, py - 1 - V);
    } else {
        if (element == -1) element = candElement;
        if (colour == -1) colour = candColour;
        if (plain || !Tools->HasStatsChecked()) {
            w.SetBoardID(b, x, y, element);
            w.SetBoardCol(b, x, y, colour);
        } else if (w.NextFreeStat(b, x, y) >= 0) {
            w.EraseObjectAt(b, x, y);
            const int u = w.BoardID(b, x, y), uc = w.BoardCol(b, x, y);
            w.SetBoardID(b, x, y, element);
            const int s = w.CreateStat(b, x, y);
            bool keepBackground = false;
            if (s >= 0) {
                const StatTemplate& t = Tools->StatTemplate;
                w.SetObjectInfo1(b, s, t.XStep, t.YStep, t.Cycle, t.P1, t.P2, t.P3);
                w.SetObjectOOP(b, s, t.Code);
                int underId = 0, underColour = 0;
                if (KeepsUnder(u) || (KeepsUnderSwimmer(u) && IsSwimmer(element))) {
                    underId = u;
                    underColour = uc;
                    keepBackground = true;
                }
                w.SetObjectInfo2(b, s, t.Follower, t.Leader, static_cast<uint8_t>(underId),
                                 static_cast<uint8_t>(underColour), t.Pointer, t.Instruction, t.Length);
            }
            // A stat without a background of its own takes that of the tile it stands on.
            if ((colour & 0x70) == 0 && keepBackground && u != 0) colour |= w.BoardCol(b, x, y) & 0x70;
            w.SetBoardCol(b, x, y, colour);
            if (ElementHasStats(element) && !BulkFill) {
                if (NeedsNoStatEditor(element))
                    Tools->StatTemplate.ParamsChosen = true;
                else if (!Tools->StatTemplate.ParamsChosen)
                    OpenStatEditorAtCursor();
            }
        }
    }
    SyncView();
    View->DrawTileAt(x - H, y - V);
    View->RedrawNeighbours(x - H, y - V);
    DrawMethod();
    return {element, colour};
}

void frmEdit::PlaceLine(int x0, int y0, int x1, int y1) {
    if (x0 == x1 && y0 == y1) {
        PlaceTile(x0, y0, -1, -1, false);
        PresentTileAt(x0, y0);
        return;
    }
    const int dx = x1 - x0, dy = y1 - y0;
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    const bool alongY = std::abs(dx) < std::abs(dy);
    const int L = alongY ? std::abs(dy) : std::abs(dx);
    const int S = alongY ? std::abs(dx) : std::abs(dy);
    // L / 2 rounded to the nearest, halves to even.
    int e = L / 2;
    if (L % 2 == 1 && e % 2 == 1) ++e;
    int x = x0, y = y0;
    for (int i = 0; i <= L; ++i) {
        PlaceTile(x, y, -1, -1, false);
        PresentTileAt(x, y);
        e += S;
        if (e < L) {
            if (alongY) y += sy; else x += sx;
        } else {
            e -= L;
            x += sx;
            y += sy;
        }
    }
}

void frmEdit::DrawAtCursor() {
    if (ContinuousLines) {
        PlaceLine(LastCursorX, LastCursorY, CursorX, CursorY);
    } else {
        PlaceTile(CursorX, CursorY, -1, -1, false);
        PresentTileAt(CursorX, CursorY);
    }
}

void frmEdit::OpenStatEditorAtCursor() { mnuFunctionsEditStats->trigger(); }
