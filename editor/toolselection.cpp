/*
 * Turns a choice by name, list entry, element code, shortcut or buffer slot into a complete brush.
 * These routes end in ChooseEntry, which resets the stat template to the element's defaults; the
 * callers then lay their own colours, stats or template over it. Brush changes run inside Edit, so
 * a choice that nests several setters is announced once, in its final state. The buffer, the
 * shortcuts and the random use lie outside the brush and announce themselves with their own
 * signals.
 */
#include "editor/toolselection.h"

#include <algorithm>
#include <utility>

#include "editor/boardedit/placement.h"
#include "editor/elementlist.h"
#include "world/elements.h"
#include "world/zztworld.h"

namespace {
// The list entry whose element placing moves the player rather than placing a clone.
bool MovesPlayer(int index) {
    // Matched by the entry's exact text, so a changed label in the element list must be changed
    // here too.
    const auto& entries = ElementListEntries();
    return index >= 0 && index < static_cast<int>(entries.size()) && entries[static_cast<size_t>(index)] == "[04] Player";
}
}  // namespace

ToolSelection::ToolSelection(QObject* parent) : QObject(parent) {
    SelectByName(QStringLiteral("normal"));
    brush_.Derive(super_);
}

// Nested calls raise editing_, and only the outermost one emits. SelectFromMenu, for example, goes
// four levels deep through SelectByName, ChooseEntry and SetWithStats, yet gives at most one
// brushChanged; a change that is reverted before the outermost edit ends gives none.
template <class F>
void ToolSelection::Edit(F&& edit) {
    const Brush before = brush_;
    const int entry = entry_;
    ++editing_;
    std::forward<F>(edit)();
    // Lowered before the signal, so a listener that edits the brush again starts an outermost edit
    // of its own and is announced.
    --editing_;
    brush_.Derive(super_);
    if (editing_ == 0 && (!(brush_ == before) || entry != entry_)) emit brushChanged();
}

void ToolSelection::SetWorldKind(bool bSuperZZT) {
    Edit([&] {
        // Set first: KindStores here and EntryEnabled inside SelectByName must judge by the new
        // kind.
        super_ = bSuperZZT;
        if (!boardedit::KindStores(brush_.Element, super_)) SelectByName(QStringLiteral("normal"));
    });
    emit worldKindChanged(bSuperZZT);
    emit shortcutsChanged();  // their glyphs follow the kind
}

bool ToolSelection::EntryEnabled(int index) const {
    if (index < 0 || index >= static_cast<int>(ElementListEntries().size())) return false;
    const int code = ElementEntryCode(index);
    return code < 0 || boardedit::KindStores(code, super_);  // headers are never disabled
}

// The template is rebuilt from scratch, so steps, code and parameters of the previous element
// don't leak into the new one. A negative index changes nothing.
void ToolSelection::ChooseEntry(int index, bool keepStats) {
    if (index < 0) return;
    Edit([&] {
        entry_ = index;
        brush_.MovesPlayer = MovesPlayer(index);
        const int code = ElementEntryCode(index);
        brush_.Element = code >= 0 ? code : 0;  // a header selects Empty
        if (!keepStats) SetWithStats(ElementHasStats(brush_.Element));
        StatTemplate& t = brush_.Template;
        const bool chosen = t.ParamsChosen;
        t = StatTemplate{};
        t.Cycle = static_cast<int16_t>(DefaultCycle(brush_.Element));
        t.YStep = static_cast<int16_t>(DefaultYStep(brush_.Element));
        t.P1 = static_cast<uint8_t>(DefaultP1(brush_.Element));
        t.P2 = static_cast<uint8_t>(DefaultP2(brush_.Element));
        // The reset above wiped the HasStats that SetWithStats may just have set, so it is taken
        // from the box again.
        t.HasStats = brush_.WithStats;
        t.ParamsChosen = chosen;
    });
}

void ToolSelection::SelectByName(const QString& eName) {
    const int index = ElementFromName(eName.toStdString());
    if (index >= 0 && !EntryEnabled(index)) return;
    Edit([&] {
        // Cleared first because ChooseEntry returns at once for the -1 of an unknown name, leaving
        // no entry shown.
        entry_ = -1;
        ChooseEntry(index);
    });
}

void ToolSelection::SetElement(int eElem) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(ElementListEntries().size()) && found < 0; ++i)
        if (ElementEntryCode(i) == eElem) found = i;
    if (found < 0 || !EntryEnabled(found)) return;
    ChooseEntry(found, true);
}

void ToolSelection::SelectFromMenu(const QString& name, bool withStats) {
    const int index = ElementFromName(name.toStdString());
    if (index >= 0 && !EntryEnabled(index)) return;
    Edit([&] {
        SelectByName(name);
        // Must follow SelectByName, which sets the box from the element's own default.
        SetWithStats(withStats);
        brush_.Template.ParamsChosen = false;
    });
}

// "S" sets the template's HasStats as it changes; a template set otherwise keeps its own.
void ToolSelection::SetWithStats(bool on) {
    // With the box already on, a template whose HasStats was switched off by FillStats stays off.
    if (on == brush_.WithStats) return;
    Edit([&] { brush_.WithStats = brush_.Template.HasStats = on; });
}

void ToolSelection::SetDefaultColor(bool on) {
    Edit([&] { brush_.DefaultColor = on; });
}

void ToolSelection::SetBlinks(bool on) {
    Edit([&] { brush_.Blinks = on; });
}

void ToolSelection::SetFore(int i) {
    // Wraps into 0 to 15: 16 becomes 0 and -1 becomes 15.
    Edit([&] { brush_.Fore = i & 15; });
}

void ToolSelection::SetBack(int i) {
    Edit([&] { brush_.Back = i & 15; });
}

void ToolSelection::SetTemplate(const StatTemplate& t) {
    Edit([&] { brush_.Template = t; });
}

void ToolSelection::SetParamsChosen(bool chosen) {
    if (brush_.Template.ParamsChosen == chosen) return;
    Edit([&] { brush_.Template.ParamsChosen = chosen; });
}

void ToolSelection::FillStats(const clsZZTWorld& world, int b, int x, int y) {
    Edit([&] {
        StatTemplate& t = brush_.Template;
        // Without a stat the other template values stay as they were. In both cases the "S" box is
        // left alone, so it can differ from the template's HasStats.
        const int n = world.ObjectAt(b, x, y);
        if (n < 0) {
            t.HasStats = false;
            return;
        }
        world.GetObjectInfo1(b, n, t.XStep, t.YStep, t.Cycle, t.P1, t.P2, t.P3);
        uint8_t underId = 0, underColor = 0;
        world.GetObjectInfo2(b, n, t.Follower, t.Leader, underId, underColor, t.Pointer, t.Instruction, t.Length);
        t.Code = world.ObjectOOP(b, n);
        t.HasStats = true;
    });
}

void ToolSelection::AddToBuffer(int xID, int xCol, int xChar) {
    // Shifts slots 0 to 8 into 1 to 9, dropping the last. It works from the back, since a forward
    // move would overwrite slots before they were read.
    std::move_backward(buffer_.begin(), buffer_.end() - 1, buffer_.end());
    buffer_[0] = TileBufferSlot{static_cast<uint8_t>(xID), static_cast<uint8_t>(xCol), brush_.Template,
                                static_cast<uint8_t>(xChar)};
    SelectBufferSlot(0);
    emit bufferChanged();
}

void ToolSelection::SetBufferSlot(int k, const TileBufferSlot& slot) {
    if (k < 0 || k >= BufferSlots) return;
    buffer_[static_cast<size_t>(k)] = slot;
    emit bufferChanged();
}

void ToolSelection::SelectBufferSlot(int k) {
    if (k < 0 || k >= BufferSlots) return;
    const TileBufferSlot slot = buffer_[static_cast<size_t>(k)];
    Edit([&] {
        // Comes first because it resets the template, which the slot's own then replaces. For
        // colour 0x1E the lines below give Fore 14 and Back 1.
        SetElement(slot.Element);
        brush_.Fore = slot.Color & 15;
        brush_.Back = slot.Color >> 4;
        brush_.Template = slot.Template;
        SetWithStats(brush_.Template.HasStats);
    });
}

void ToolSelection::SetShortcut(int k, int element) {
    if (k < 0 || k >= BufferSlots) return;
    shortcuts_[static_cast<size_t>(k)] = static_cast<uint8_t>(element);
    emit shortcutsChanged();
}

void ToolSelection::ClickShortcut(int k) {
    if (k < 0 || k >= BufferSlots) return;
    Edit([&] {
        // SetElement keeps the box as it is, so it is switched off here.
        SetWithStats(false);
        SetElement(shortcuts_[static_cast<size_t>(k)]);
    });
}

void ToolSelection::SetRandomBufferUse(int n) {
    // An unchanged value emits nothing, so a control that writes back the value it was told
    // doesn't loop.
    if (n == randomUse_) return;
    randomUse_ = n;
    emit randomBufferUseChanged(n);
}
