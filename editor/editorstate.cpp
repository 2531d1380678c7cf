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
