// clsToolPanel: the content of the main window's "Tools" frame — the element list, the "S",
// "D" and "B" boxes, the tile preview, the 16 colour boxes, the shortcut and tile buffer strips
// with the random-use spinner, the labels and the two info buttons. It shows the tool selection
// (ToolSelection: the brush, the tile buffer, the shortcuts) and edits it; the selection is
// the window's, and everything else reads and changes it there.
#pragma once
#include "editor/layer.h"
#include <QComboBox>
#include <QWidget>
#include <array>
#include <utility>
#include <vector>

#include "editor/toolselection.h"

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
    static constexpr int BufferSlots = ToolSelection::BufferSlots;

    // The panel shows and edits `tool`, which outlives it.
    clsToolPanel(const clsZZTWorld& world, ToolSelection& tool, QWidget* parent = nullptr);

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

    ToolSelection& Tool() const { return tool_; }
    // The Items, Creatures and Terrain menus (0, 1, 2), for the window's Functions menu.
    QMenu* ElementMenu(int group) const;

    // Item data of the selected list entry: 1 for "[04] Player" (placing moves the player).
    int SelectedItemData() const;
    bool HasStatsChecked() const;
    static int ElementFromName(const QString& eName);
    static int ElementNumFromName(const QString& eName);
    // Entries (and Items, Creatures, Terrain menu items) of elements the world's kind cannot
    // store are disabled, and the tool selection chooses none of them (as the tool selection's
    // own SetWorldKind, which the panel follows).
    void SetWorldKind(bool bSuperZZT) { tool_.SetWorldKind(bSuperZZT); }
    bool EntryEnabled(int index) const;

    // ---- colours and preview ----
    void SetToolColor(int i, QRgb c);
    void ShowToolColors();
    void RedrawColorBoxes();
    void RefreshPreview();

    // ---- tile buffer and shortcuts ----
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
    // The controls show the brush and the entries the world's kind allows (their signals).
    void ShowBrush();
    void ShowWorldKind(bool bSuperZZT);

    const clsZZTWorld& world_;
    ToolSelection& tool_;
    std::array<QRgb, 16> boxColor_{};
    std::vector<std::pair<QAction*, int>> menuElements_;  // menu item and the element it chooses
};
