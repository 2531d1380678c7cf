// EditorState: what the editor is doing apart from the world itself: the mode, Tab drawing,
// the cursor, the straight-line lock and the options of the Options menu. Commands change it;
// the caption, the menus' check marks and the view follow its signals, so nothing reads an
// option back from a menu. The area selection is here too: it belongs to the board on view and
// goes when another board is shown or a paste ends.
#pragma once
#include "editor/layer.h"
#include <QObject>
#include <QString>
#include <array>

#include "editor/boardedit/cellset.h"

// The area selection: state 0 none, 1 being dragged (view cells), 2 set (board cells).
struct SelectionRect {
    int Left = -1, Right = -1, Top = -1, Bottom = -1;
    int AnchorX = -1, AnchorY = -1;
    int State = 0;
    bool operator==(const SelectionRect&) const = default;
};

class EditorState : public QObject {
    Q_OBJECT
public:
    // The mode numbers are the ones shown and stored (EditorMode).
    enum Mode : int { Edit = 0, TextEntry = 1, Overview = 2, Paste = 3, Viewport = 4 };
    // The on/off options; a feature's option is one more value here. PlayerView: the Player
    // View window is shown.
    enum class Option : int {
        Graphics2X, FitToWindow, ShowGrid, PlayerViewport, PlayerView, Animate, BaseOne, ContinuousLines, Count
    };

    // The cursor: its view cell, the view cell at the last cursor tick, its board cell and the
    // board cell before its last move. In TEXT ENTRY mode it is the text cursor.
    struct Cursor {
        int ViewX = 0, ViewY = 0;
        int PrevViewX = 0, PrevViewY = 0;
        int X = 0, Y = 0;
        int LastX = 0, LastY = 0;
    };
    // The straight-line lock of Shift: the view cell where Shift was first held (-1 none) and
    // the axis (0 free, 1 the row is locked, 2 the column is locked).
    struct LineLock {
        int X = 0, Y = 0;
        int Axis = 0;
    };

    explicit EditorState(QObject* parent = nullptr);

    int EditorMode() const { return mode_; }
    void SetEditorMode(int mode);
    // "EDIT" ... "VIEWPORT"; empty for other values.
    static QString ModeText(int mode);

    bool DrawingOn() const { return drawing_; }
    void SetDrawingOn(bool on);

    bool Is(Option o) const { return options_[static_cast<size_t>(o)]; }
    void Set(Option o, bool on);
    void Toggle(Option o) { Set(o, !Is(o)); }
    bool BaseOne() const { return Is(Option::BaseOne); }
    bool ContinuousLines() const { return Is(Option::ContinuousLines); }
    bool ShowGrid() const { return Is(Option::ShowGrid); }
    bool FitToWindow() const { return Is(Option::FitToWindow); }
    bool Graphics2X() const { return Is(Option::Graphics2X); }
    bool Animate() const { return Is(Option::Animate); }

    // Display scale of the board view: 1, 2, or any whole factor when fitting.
    float ViewScale() const { return scale_; }
    void SetViewScale(float scale);

    const SelectionRect& Selection() const { return selection_; }
    void SetSelection(const SelectionRect& s);
    void ClearSelection() { SetSelection(SelectionRect{}); }
    // The area as a set of cells (Select Same): the selection becomes the rectangle around them,
    // set. The set counts while the selection is still that rectangle: a new rectangle, a
    // deselect, a board switch or a load end it. Null when it does not count.
    void SelectCells(boardedit::CellSet cells);
    const boardedit::CellSet* SelectedCells() const;

    // Updated at every key and mouse event; nothing listens to each step.
    Cursor cursor;
    LineLock lock;

signals:
    void modeChanged(int mode, int before);
    void drawingChanged(bool on);
    void optionChanged(EditorState::Option option, bool on);
    void viewScaleChanged(float scale);
    void selectionChanged();

private:
    int mode_ = Edit;
    bool drawing_ = false;
    std::array<bool, static_cast<size_t>(Option::Count)> options_{};
    float scale_ = 1.0f;
    SelectionRect selection_;
    boardedit::CellSet cells_;  // with the rectangle it was chosen for; counts while that stays
    SelectionRect cellsRect_;
    bool cellsChosen_ = false;
};
