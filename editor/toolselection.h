// ToolSelection: what the tool panel chooses — the brush that placing puts down (the element
// list's entry, the colours, the "S", "D" and "B" boxes and the stat template), the tile
// buffer, the shortcut strip and the random buffer use. The panel shows it and edits it
// through these functions; commands, placement, the stat editor and the configuration use the
// same functions, and the panel follows the signals. Element list entries are numbered as in
// editor/elementlist.h.
#pragma once
#include "editor/layer.h"
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

#include "editor/boardedit/brush.h"

class clsZZTWorld;

// One slot of the tile buffer: the tile as it was pushed and the stat values that go with it.
struct TileBufferSlot {
    uint8_t Element = 0;
    uint8_t Color = 0;
    StatTemplate Template;
    uint8_t Glyph = 0;
    bool operator==(const TileBufferSlot&) const = default;
};

class ToolSelection : public QObject {
    Q_OBJECT
public:
    static constexpr int BufferSlots = 10;

    explicit ToolSelection(QObject* parent = nullptr);

    // The brush, with its derived colour, glyph and shown colour up to date.
    const Brush& CurrentBrush() const { return brush_; }
    // The element list entry chosen; -1 when none shows.
    int Entry() const { return entry_; }

    // ---- the element ----
    // Entries of elements the world's kind cannot store are not chosen by any means; a brush
    // element the new kind cannot store becomes Normal.
    void SetWorldKind(bool bSuperZZT);
    bool SuperZZT() const { return super_; }
    bool EntryEnabled(int index) const;
    // The entry as the user picks it in the list: the element's defaults, "S" as the element
    // has stats (unless keepStats), the stat values' "chosen" mark kept.
    void ChooseEntry(int index, bool keepStats = false);
    // By entry name; an unknown name shows no entry and leaves the brush alone.
    void SelectByName(const QString& eName);
    // The first entry carrying element code eElem; "S" stays as it is.
    void SetElement(int eElem);
    // An Items, Creatures or Terrain menu item: the entry, "S" as the item says.
    void SelectFromMenu(const QString& name, bool withStats);

    // ---- the boxes and colours ----
    void SetWithStats(bool on);
    void SetDefaultColor(bool on);
    void SetBlinks(bool on);
    void SetFore(int i);
    void SetBack(int i);
    void NextFore() { SetFore((brush_.Fore + 1) % 16); }
    void NextBack() { SetBack((brush_.Back + 1) % 16); }

    // ---- the stat template ----
    void SetTemplate(const StatTemplate& t);
    // Some values of the template changed by `change`.
    template <class F>
    void EditTemplate(F&& change) {
        StatTemplate t = brush_.Template;
        change(t);
        SetTemplate(t);
    }
    // The stat values were chosen (a stat editor was seen, or a copy taken); false asks again.
    void SetParamsChosen(bool chosen);
    // The template becomes the values of the stat at board cell (x, y); no stat: HasStats off.
    void FillStats(const clsZZTWorld& world, int board, int x, int y);

    // ---- tile buffer, shortcuts, random use ----
    const std::array<TileBufferSlot, BufferSlots>& TileBuffer() const { return buffer_; }
    const std::array<uint8_t, BufferSlots>& Shortcuts() const { return shortcuts_; }
    int RandomBufferUse() const { return randomUse_; }
    // Pushes a tile with the brush's template to the front of the buffer and selects it.
    void AddToBuffer(int xID, int xCol, int xChar);
    void SetBufferSlot(int k, const TileBufferSlot& slot);
    void SelectBufferSlot(int k);
    void SetShortcut(int k, int element);
    // The shortcut's element, without stats.
    void ClickShortcut(int k);
    void SetRandomBufferUse(int n);

signals:
    void brushChanged();
    void worldKindChanged(bool bSuperZZT);
    void bufferChanged();
    void shortcutsChanged();
    void randomBufferUseChanged(int n);

private:
    // Runs an edit of the brush; brushChanged follows once, after the outermost edit, when the
    // brush or the entry differ.
    template <class F>
    void Edit(F&& edit);

    int editing_ = 0;
    Brush brush_;
    int entry_ = -1;
    bool super_ = false;
    std::array<TileBufferSlot, BufferSlots> buffer_{};
    std::array<uint8_t, BufferSlots> shortcuts_{};
    int randomUse_ = 0;
};
