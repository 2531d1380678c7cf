// The tool panel inside the "Tools" frame, and the parts of the Functions menu that choose
// what is painted.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "editor/frmEdit.h"
#include "editor/toolpanel.h"
#include "platform/toolkit.h"

void frmEdit::SetUpPainting() {
    Tools = new clsToolPanel(World(), [this] { return CurrentBoard(); }, Frame1);
    Tools->setObjectName(QStringLiteral("Tools"));
    Tools->move(0, 0);
    lblCoord = Tools->lblCoord;
    lblCoord->setObjectName(QStringLiteral("lblCoord"));
    lblObjCount = Tools->lblObjCount;
    lblObjCount->setObjectName(QStringLiteral("lblObjCount"));
    connect(Tools, &clsToolPanel::simulateKey, this, &frmEdit::SimulateKey);
    connect(Tools, &clsToolPanel::ObjectsToggled, this, [this](bool down) { ShowObjects = down; });
    connect(Tools, &clsToolPanel::BoardInfoClick, this, &frmEdit::cmdBoardInfo_Click);
    connect(Tools, &clsToolPanel::WorldInfoClick, this, &frmEdit::cmdWorldInfo_Click);

    mnuFunctions->addMenu(Tools->mnuItems);
    mnuFunctions->addMenu(Tools->mnuCreatures);
    mnuFunctions->addMenu(Tools->mnuTerrain);
    mnuFunctionsCopy = toolkit::AddMenuItem(mnuFunctions, QStringLiteral("[&C] Copy this tile to Buffer"));
    connect(mnuFunctionsCopy, &QAction::triggered, this, &frmEdit::mnuFunctionsCopy_Click);
    mnuFunctionsEditStats = toolkit::AddMenuItem(mnuFunctions, QStringLiteral("[&E] Edit Tile..."));
    connect(mnuFunctionsEditStats, &QAction::triggered, this, &frmEdit::mnuFunctionsEditStats_Click);
    BuildFillAndAreaMenus();
}
