// clsToolPanel: the content of the main window's "Tools" frame — the element list, the "S",
// "D" and "B" boxes, the tile preview, the 16 colour boxes, the shortcut and tile buffer strips
// with the random-use spinner, the labels and the two info buttons — and the selection state
// they produce: the tile that placing puts down and the stat template new stats receive.
#pragma once
#include "editor/layer.h"
#include <QComboBox>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "editor/boardedit/brush.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class clsZZTWorld;
namespace toolkit {
class clsPictureBox;
}

// One slot of the tile buffer: the tile as it was pushed and the stat values that go with it.
struct TileBufferSlot {
    uint8_t Element = 0;
    uint8_t Color = 0;
    StatTemplate Template;
    uint8_t Glyph = 0;
    bool operator==(const TileBufferSlot&) const = default;
};

// The element list; opening it forgets that the stat values were chosen.
class clsElementCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
signals:
    void DropDown();
};

class clsToolPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int PanelWidth = 497, PanelHeight = 89;
    static constexpr int BufferSlots = 10;

    // currentBoard names the board that FillStats reads (the editor's CurrentBoard).
    clsToolPanel(const clsZZTWorld& world, std::function<int()> currentBoard, QWidget* parent = nullptr);

    // ---- controls ----
    clsElementCombo* Combo1 = nullptr;
    QCheckBox* chkStats = nullptr;
    QCheckBox* chkDefaultColor = nullptr;
    QCheckBox* chkBlinks = nullptr;
    toolkit::clsPictureBox* Picture3 = nullptr;  // preview: the tile enlarged and as a 2 x 2 block
    std::array<toolkit::clsPictureBox*, 16> Picture1{};  // colour boxes
    toolkit::clsPictureBox* Picture4 = nullptr;  // shortcut strip
    toolkit::clsPictureBox* Picture5 = nullptr;  // tile buffer strip
    QPushButton* lblObjCount = nullptr;          // "objects" toggle; shows the free stat slots
    QScrollBar* vsRBU = nullptr;
    QLabel* lblRBU = nullptr;
    QPushButton* cmdBoardInfo = nullptr;
    QPushButton* cmdWorldInfo = nullptr;
    QLabel* lblColor = nullptr;
    QLabel* lblCoord = nullptr;
    // Submenus of the window's Functions menu, also popped up by F1, F2 and F3.
    QMenu* mnuItems = nullptr;      // "[&1] Elements: Items"
    QMenu* mnuCreatures = nullptr;  // "[&2] Elements: Creatures"
    QMenu* mnuTerrain = nullptr;    // "[&3] Elements: Terrain"

    // ---- selection state ----
    // What placing puts down; the panel's controls edit it.
    Brush brush;
    std::array<TileBufferSlot, BufferSlots> TileBuffer{};
    std::array<uint8_t, BufferSlots> Shortcuts{};
    int RandomBufferUse = 0;

    // ---- selection ----
    int SelectedElement() const { return brush.Element; }
    uint8_t SelectedColor() const { return brush.Color; }
    int SelectedChar() const { return brush.Char; }
    // Takes a whole brush (the configuration, the stat editor): the controls show it.
    void SetBrush(const Brush& b);
    // Item data of the selected list entry: 1 for "[04] Player" (placing moves the player).
    int SelectedItemData() const;
    bool HasStatsChecked() const;
    int ElementFromName(const QString& eName) const;
    int ElementNumFromName(const QString& eName) const;
    // Entries (and Items, Creatures, Terrain menu items) of elements the world's kind cannot
    // store are disabled and cannot be chosen by name, code, buffer, shortcut or configuration.
    void SetWorldKind(bool bSuperZZT);
    bool EntryEnabled(int index) const;
    void SetElementByName(const QString& eName);
    void SetElement(int eElem, int useDefaultStat = 0);
    void ChangeElement();
    void SelectElementFromMenu(const QString& name, bool withStats);
    void FillStats(int x, int y);

    // ---- colours and preview ----
    void SetToolColor(int i, QRgb c);
    void ShowToolColors();
    void RedrawColorBoxes();
    void NextColorF();
    void NextColorB();
    // The "D" and "B" boxes flipped, as the D and V keys do.
    void ToggleDefaultColor();
    void ToggleBlinks();
    void RefreshPreview();

    // ---- tile buffer and shortcuts ----
    void AddToBuffer(int xID, int xCol, int xChar);
    void SelectBufferSlot(int k);
    void ClickShortcut(int k);
    void RedrawBuffer();
    void RedrawBuffer2();

    // ---- handlers ----
    void Picture1_MouseDown(int Index, int Button);
    void Picture4_MouseDown(int Button, int Shift, double X, double Y);
    void Picture5_MouseDown(int Button, int Shift, double X, double Y);
    void vsRBU_Change(int value);
    void lblRBU_Click();

signals:
    // A key pressed in the element list or a colour box, for the board's key handler.
    void simulateKey(int KeyCode, int Shift);
    void BoardInfoClick();
    void WorldInfoClick();
    void ObjectsToggled(bool down);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildControls();
    void BuildMenus();
    void MarkBox(int i, bool rectangle);

    const clsZZTWorld& world_;
    std::function<int()> currentBoard_;
    bool changing_ = false;         // a ChangeElement is running
    bool fromSetElement_ = false;  // the running selection change leaves the "S" box alone
    std::array<QRgb, 16> boxColor_{};
    std::vector<std::pair<QAction*, int>> menuElements_;  // menu item and the element it chooses
};
