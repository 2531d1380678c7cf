// Keys and mouse of the board view: the editor's key map, text entry, cursor movement,
// drawing with the mouse, straight-line lock with Shift and area selection with Ctrl.
#include <QCheckBox>
#include <QScrollBar>
#include <algorithm>

#include "editor/frmEdit.h"
#include "editor/toolpanel.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

namespace {

// Virtual key codes the key map uses.
enum Key {
    kBack = 8, kTab = 9, kEnter = 13, kShift = 16, kCtrl = 17, kAlt = 18, kEsc = 27, kSpace = 32,
    kPageUp = 33, kPageDown = 34, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kDelete = 46,
    kF1 = 112, kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kBackquote = 192,
};
// Modifier sums.
constexpr int kNone = 0, kWithShift = 1, kWithCtrl = 2, kShiftCtrl = 3, kWithAlt = 4;

}  // namespace

namespace {
// Keys whose command replaces or writes the world as a whole (load, save, new, clear): the
// drawing step does not follow them, so a world just loaded or saved is not changed at once.
bool EndsDrawingStep(int KeyCode, int Shift) {
    switch (KeyCode) {
        case 'L': case 'S': case 'Z': return Shift == kNone;
        case 'N': return Shift == kNone || Shift == kWithShift;
        default: return false;
    }
}
}  // namespace

void frmEdit::picMain_KeyDown(int KeyCode, int Shift) {
    if (KeyCode == kShift || KeyCode == kCtrl || KeyCode == kAlt) return;
    const int modeBefore = EditorMode;
    switch (EditorMode) {
        case Edit:
            EditKey(KeyCode, Shift);
            CursorStep();
            if (DrawingOn && !EndsDrawingStep(KeyCode, Shift)) PlaceTile(CursorX, CursorY, -1, -1, false);
            break;
        case TextEntry:
            TextEntryKey(KeyCode);
            break;
        case Paste:
            if (KeyCode == 'H') FlipSelectionH();
            if (KeyCode == 'V') FlipSelectionV();
            RefreshCursor();
            break;
        default:
            break;
    }

    if ((KeyCode == kBack || KeyCode == kDelete) && (EditorMode == Edit || EditorMode == TextEntry)) {
        if (EditorMode == Edit && AreaSelected()) {
            EraseSelectedArea();  // the whole selected area
        } else {
            const int x = ViewCursorX + HScroll->value(), y = ViewCursorY + VScroll->value();
            PlaceTile(x, y, 0, 0, true);
        }
    }
    if (KeyCode == kEsc && EditorMode != Edit) {
        EditorMode = Edit;
        ShowMode();
        RefreshBoard();
    }
    if (KeyCode == kF4) {
        EditorMode = EditorMode == Edit ? TextEntry : Edit;
        ShowMode();
        // The paste preview is no part of the board: leaving PASTE mode wipes it, as Esc does.
        if (modeBefore == Paste) RefreshBoard();
    }
    // A run of typed text ends with text entry.
    if (modeBefore == TextEntry && EditorMode != TextEntry && !DrawingOn) Doc.EndStroke();
}

void frmEdit::SyncCursorFromView() {
    CursorX = ViewCursorX + HScroll->value();
    CursorY = ViewCursorY + VScroll->value();
}

void frmEdit::EditKey(int KeyCode, int Shift) {
    const int outlineX = ViewCursorX + HScroll->value(), outlineY = ViewCursorY + VScroll->value();
    switch (KeyCode) {
        case 'C':
            if (Shift == kNone) Tools->NextColorF();
            else if (Shift == kWithShift) Tools->NextColorB();
            else if (Shift == kWithCtrl) CopyArea(false);
            else if (Shift == kShiftCtrl) mnuFunctionsCopy_Click();
            if (Shift <= kWithAlt) Tools->RedrawColorBoxes();
            break;
        case 'D':
            if (Shift == kNone) Tools->chkDefaultColor->setChecked(!Tools->chkDefaultColor->isChecked());
            break;
        case 'V':
            if (Shift == kNone) Tools->chkBlinks->setChecked(!Tools->chkBlinks->isChecked());
            else if (Shift == kWithCtrl) PutSelection();
            else if (Shift == kShiftCtrl) PlaceTile(outlineX, outlineY, -1, -1, false);
            break;
        case 'T':
            if (Shift == kNone) PopupTransferMenu();
            else if (Shift == kWithCtrl) mnuFileTest_Click();
            break;
        case 'Z':
            if (Shift == kNone &&
                toolkit::MsgBox(QStringLiteral("Really clear board?"), toolkit::MsgButtons::YesNo) ==
                    toolkit::MsgResult::Yes) {
                clsZZTBoard cleared = World().board(CurrentBoard());
                cleared.ResetBoard(World().IsSuperZZT());
                Doc.ReplaceBoard(CurrentBoard(), std::move(cleared), QStringLiteral("Clear Board"));
            }
            break;
        case 'L':
            if (Shift == kNone) mnuFileLoad_Click();
            break;
        case 'X':
            if (Shift == kNone) mnuFunctionsFlood_Click();
            else if (Shift == kWithCtrl) CopyArea(true);
            else if (Shift == kShiftCtrl) mnuFunctionsMoveRect_Click();
            break;
        case 'S':
            if (Shift == kNone) mnuFileSave_Click();
            break;
        case 'B':
            if (Shift == kNone) {
                toolkit::PopupMenu(mnuBoardTitle);
            } else if (Shift == kWithShift) {
                SelectBoard(World().StartBoard());
            }
            break;
        case 'I':
            if (Shift == kNone) cmdBoardInfo_Click();
            else if (Shift == kWithShift) cmdWorldInfo_Click();
            break;
        case 'N':
            if (Shift == kNone) mnuFileNew_Click();
            else if (Shift == kWithShift) mnuFileNewSZT_Click();
            break;
        case 'H':
            if (Shift == kNone) mnuHelpEditor_Click();
            break;
        case kEnter:
            if (Shift == kNone) toolkit::PopupMenu(mnuFunctions);
            break;
        case kEsc:
            mnuFunctionsDeselect_Click();
            RefreshBoard();
            break;
        case kSpace:
            if (AreaSelected()) RunFill(boardedit::FillKind::Rectangle, QStringLiteral("Fill Area"));
            else PlaceTile(CursorX, CursorY, -1, -1, false);
            break;
        case kPageUp:
            if (Shift == kNone) SelectBoard(CurrentBoard() < 1 ? World().BoardCount() : CurrentBoard() - 1);
            break;
        case kPageDown:
            if (Shift == kNone) SelectBoard(CurrentBoard() < World().BoardCount() ? CurrentBoard() + 1 : 0);
            break;
        case kLeft: case kUp: case kRight: case kDown:
            if (Shift == kNone) {
                if (KeyCode == kLeft) --ViewCursorX;
                if (KeyCode == kUp) --ViewCursorY;
                if (KeyCode == kRight) ++ViewCursorX;
                if (KeyCode == kDown) ++ViewCursorY;
            } else if (Shift == kWithAlt) {
                const int exit = KeyCode == kLeft  ? CurrentBoardInfo().BoardW
                                 : KeyCode == kUp  ? CurrentBoardInfo().BoardN
                                 : KeyCode == kRight ? CurrentBoardInfo().BoardE
                                                     : CurrentBoardInfo().BoardS;
                // An exit naming a board the world does not hold is not followed.
                if (exit != 0) SelectBoard(exit);
            }
            break;
        case kF1:
            if (Shift == kNone) toolkit::PopupMenu(Tools->mnuItems);
            break;
        case kF2:
            if (Shift == kNone) toolkit::PopupMenu(Tools->mnuCreatures);
            break;
        case kF3:
            if (Shift == kNone) toolkit::PopupMenu(Tools->mnuTerrain);
            break;
        case kF5:
            if (Shift == kNone) PopupObjectLibraries();
            break;
        case kBackquote:
            if (Shift == kNone) RefreshBoard();
            break;
        case kTab:
            // A run of Tab drawing is one step, until Tab turns it off.
            DrawingOn = !DrawingOn;
            if (DrawingOn) Doc.BeginStroke();
            else Doc.EndStroke();
            ShowMode();
            break;
        default:
            break;
    }
}

// Keeps the outline inside the view; on a Super ZZT board the view scrolls instead.
void frmEdit::CursorStep() {
    if (ViewCursorX == PrevViewX && ViewCursorY == PrevViewY) return;
    const bool sz = World().IsSuperZZT();
    if (ViewCursorX == ViewCols) {
        ViewCursorX = ViewCols - 1;
        if (sz && HScroll->value() < HScroll->maximum()) HScroll->setValue(HScroll->value() + 1);
    }
    if (ViewCursorY == ViewRows) {
        ViewCursorY = ViewRows - 1;
        if (sz && VScroll->value() < VScroll->maximum()) VScroll->setValue(VScroll->value() + 1);
    }
    if (ViewCursorX == -1) {
        ViewCursorX = 0;
        if (sz && HScroll->value() > HScroll->minimum()) HScroll->setValue(HScroll->value() - 1);
    }
    if (ViewCursorY == -1) {
        ViewCursorY = 0;
        if (sz && VScroll->value() > VScroll->minimum()) VScroll->setValue(VScroll->value() - 1);
    }
    SyncCursorFromView();
    RefreshCursor();
    PrevViewX = ViewCursorX;
    PrevViewY = ViewCursorY;
}

// The text cursor runs through the view like text, wrapping at its edges.
void frmEdit::TextEntryKey(int KeyCode) {
    switch (KeyCode) {
        case kBack: case kLeft: --ViewCursorX; break;
        case kUp: --ViewCursorY; break;
        case kRight: ++ViewCursorX; break;
        case kDown: ++ViewCursorY; break;
        case kTab:
            EditorMode = Edit;
            ShowMode();
            break;
        default: break;
    }
    if (ViewCursorX == PrevViewX && ViewCursorY == PrevViewY) return;
    // A jump of the text cursor ends the run of typed text; Backspace keeps it going.
    if (KeyCode != kBack && !DrawingOn) Doc.EndStroke();
    if (ViewCursorX == ViewCols) {
        ViewCursorX = 0;
        ++ViewCursorY;
    }
    if (ViewCursorY == ViewRows) ViewCursorY = 0;
    if (ViewCursorX == -1) {
        ViewCursorX = ViewCols - 1;
        --ViewCursorY;
    }
    if (ViewCursorY == -1) ViewCursorY = ViewRows - 1;
    SyncCursorFromView();
    RefreshCursor();
    PrevViewX = ViewCursorX;
    PrevViewY = ViewCursorY;
}

void frmEdit::picMain_KeyPress(int KeyAscii) {
    if (EditorMode != TextEntry || KeyAscii < 32) return;
    // The foreground colour picks the text element; black and dark grey give white text.
    int t = 46 + (Tools->brush.Color & 7);
    if (t == 46) t = 53;
    // Always plain: text tiles carry no stat, whatever the "S" box says for the selected element.
    // Typed characters run into one step.
    Doc.BeginStroke();
    PlaceTile(ViewCursorX + HScroll->value(), ViewCursorY + VScroll->value(), t, KeyAscii, true);
    if (++ViewCursorX == ViewCols) {
        ViewCursorX = 0;
        ++ViewCursorY;
    }
    if (ViewCursorY == ViewRows) ViewCursorY = 0;
    SyncCursorFromView();
    RefreshCursor();
    // Advancing is no jump: the next key continues the run of text.
    PrevViewX = ViewCursorX;
    PrevViewY = ViewCursorY;
}

void frmEdit::picMain_KeyUp(int KeyCode, int) {
    // Releasing Shift or Ctrl ends a line lock or a selection drag at once. It paints nothing:
    // the key it ends may have been Shift+N, and a world just made stays as it was.
    if (KeyCode == kShift || KeyCode == kCtrl) {
        keyUpMove_ = true;
        picMain_MouseMove(0, 64, ViewCursorX * 8, ViewCursorY * 16);
        keyUpMove_ = false;
    }
}

void frmEdit::picMain_MouseDown(int Button, int Shift, double X, double Y) {
    if (ForegroundWindow != this) return;
    switch (EditorMode) {
        case Edit:
            if (Button == 1) {
                // One cursor: the click puts it on the clicked cell, and the stroke starts there.
                ViewCursorX = std::clamp(static_cast<int>(X) / 8, 0, ViewCols - 1);
                ViewCursorY = std::clamp(static_cast<int>(Y) / 16, 0, ViewRows - 1);
                if (Shift == kWithShift && LineLockX != -1) {
                    if (LineLockAxis == 1) ViewCursorY = LineLockY;
                    if (LineLockAxis == 2) ViewCursorX = LineLockX;
                }
                SyncCursorFromView();
                LastCursorX = CursorX;
                LastCursorY = CursorY;
                Doc.BeginStroke();
                DrawAtCursor();
                RefreshCursor();
                PrevViewX = ViewCursorX;
                PrevViewY = ViewCursorY;
            } else if (Button == 2) {
                toolkit::PopupMenu(mnuFunctions);
            }
            else if (Button == 4) mnuFunctionsCopy_Click();
            if (Shift == kWithShift && LineLockX == -1) {
                LineLockX = ViewCursorX;
                LineLockY = ViewCursorY;
            }
            if (Shift == kNone && LineLockX != -1) {
                LineLockX = LineLockY = -1;
                LineLockAxis = 0;
            }
            break;
        case TextEntry:
            if (Button == 1) {
                ViewCursorX = PrevViewX = std::clamp(static_cast<int>(X) / 8, 0, ViewCols - 1);
                ViewCursorY = PrevViewY = std::clamp(static_cast<int>(Y) / 16, 0, ViewRows - 1);
                if (!DrawingOn) Doc.EndStroke();  // the text cursor jumped
                SyncCursorFromView();
                RefreshCursor();
            }
            break;
        case Paste:
            if (Button == 1) PasteSelection(CursorX, CursorY);
            else if (Button == 2) toolkit::PopupMenu(mnuPaste);
            break;
        default:
            break;
    }
}

void frmEdit::picMain_MouseUp(int Button, int, double, double) {
    // The stroke of the left button ends; Tab drawing keeps its own run going.
    if ((Button & 1) && !DrawingOn && EditorMode != TextEntry) Doc.EndStroke();
}

void frmEdit::picMain_MouseMove(int Button, int Shift, double X, double Y) {
    const int x = static_cast<int>(X), y = static_cast<int>(Y);
    if (ForegroundWindow != this) return;
    if (picMain->isEnabled()) picMain->setFocus();
    if (EditorMode == TextEntry) return;
    // A drag that leaves the view keeps the cursor on its edge.
    const int vx = std::clamp(x / 8, 0, ViewCols - 1), vy = std::clamp(y / 16, 0, ViewRows - 1);
    if (vx == PrevViewX && vy == PrevViewY && Shift == 0) return;
    const int H = HScroll->value(), V = VScroll->value();
    ViewCursorX = vx;
    ViewCursorY = vy;
    LastCursorX = CursorX;
    LastCursorY = CursorY;
    CursorX = H + ViewCursorX;
    CursorY = V + ViewCursorY;

    if (EditorMode == Edit) {
        const bool shiftHeld = Shift & 1, ctrlHeld = Shift & 2;
        if (!shiftHeld) LineLockAxis = 0;
        if (shiftHeld && LineLockX == -1) {
            LineLockX = ViewCursorX;
            LineLockY = ViewCursorY;
        } else if (shiftHeld) {
            if (ViewCursorX != LineLockX && LineLockAxis == 0) LineLockAxis = 1;
            if (ViewCursorY != LineLockY && LineLockAxis == 0) LineLockAxis = 2;
            if (LineLockAxis == 1) {
                ViewCursorY = LineLockY;
                CursorY = V + LineLockY;
            } else if (LineLockAxis == 2) {
                ViewCursorX = LineLockX;
                CursorX = H + LineLockX;
            }
        }
        if (!shiftHeld && LineLockX != -1) LineLockX = LineLockY = -1;

        SelectionRect& s = Selection;
        if (ctrlHeld && s.State != 1) {
            s.AnchorX = s.Left = s.Right = ViewCursorX;
            s.AnchorY = s.Top = s.Bottom = ViewCursorY;
            s.State = 1;
        }
        if (!ctrlHeld && s.State == 1) {
            s.State = 2;
            s.Left += H;
            s.Right += H;
            s.Top += V;
            s.Bottom += V;
            RefreshBoard();
        }
        if (s.State == 1 && ctrlHeld) {
            s.Left = std::min(s.AnchorX, ViewCursorX);
            s.Right = std::max(s.AnchorX, ViewCursorX);
            s.Top = std::min(s.AnchorY, ViewCursorY);
            s.Bottom = std::max(s.AnchorY, ViewCursorY);
        }
        if (((Button & 1) || DrawingOn) && !keyUpMove_) DrawAtCursor();
    } else if (EditorMode == Paste) {
        DrawingOn = false;
        Selection.State = 0;
        RefreshPaste();
    }
}
