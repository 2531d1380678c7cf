/*
 * Holds the editor's state and announces its changes. A setter returns early when the value is
 * already held; otherwise it stores first and emits last, so a slot reads the new value.
 * SelectCells has no such early return and signals even for an equal rectangle.
 */
#include "editor/editorstate.h"

#include <utility>

EditorState::EditorState(QObject* parent) : QObject(parent) { options_[static_cast<size_t>(Option::Animate)] = true; }

void EditorState::SetEditorMode(int mode) {
    if (mode == mode_) return;
    const int before = std::exchange(mode_, mode);
    emit modeChanged(mode, before);
}

QString EditorState::ModeText(int mode) {
    switch (mode) {
        case Edit: return QStringLiteral("EDIT");
        case TextEntry: return QStringLiteral("TEXT ENTRY");
        case Overview: return QStringLiteral("OVERVIEW");
        case Paste: return QStringLiteral("PASTE");
        case Viewport: return QStringLiteral("VIEWPORT");
        default: return {};
    }
}

void EditorState::SetDrawingOn(bool on) {
    if (on == drawing_) return;
    drawing_ = on;
    emit drawingChanged(on);
}

void EditorState::Set(Option o, bool on) {
    bool& value = options_[static_cast<size_t>(o)];
    if (value == on) return;
    value = on;
    emit optionChanged(o, on);
}

void EditorState::SetViewScale(float scale) {
    if (scale == scale_) return;
    scale_ = scale;
    emit viewScaleChanged(scale);
}

void EditorState::SetSelection(const SelectionRect& s) {
    if (s == selection_) return;
    selection_ = s;
    // Another rectangle ends the chosen cells for good: coming back to the old one later does not
    // revive them, since only SelectCells sets the flag.
    if (!(s == cellsRect_)) cellsChosen_ = false;
    emit selectionChanged();
}

void EditorState::SelectCells(boardedit::CellSet cells) {
    const boardedit::Area a = cells.Bounds();
    cells_ = std::move(cells);
    SelectionRect s;
    // Without complete bounds s stays the default, state 0, so choosing an empty set also
    // deselects.
    if (a.Complete()) s = {a.Left, a.Right, a.Top, a.Bottom, a.Left, a.Top, 2};
    cellsRect_ = s;
    cellsChosen_ = a.Complete();
    selection_ = s;
    emit selectionChanged();
}

const boardedit::CellSet* EditorState::SelectedCells() const {
    if (!cellsChosen_ || !(selection_ == cellsRect_)) return nullptr;
    return &cells_;
}
