// The tool panel inside the "Tools" frame, and the parts of the Functions menu that choose
// what is painted.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "editor/commandhost.h"
#include "editor/frmEdit.h"
#include "editor/toolpanel.h"
#include "platform/toolkit.h"

void frmEdit::SetUpPainting() {
    Tools = new clsToolPanel(World(), Tool, Frame1);
    Tools->setObjectName(QStringLiteral("Tools"));
    Tools->move(0, 0);
    lblCoord = Tools->lblCoord;
    lblCoord->setObjectName(QStringLiteral("lblCoord"));
    lblObjCount = Tools->lblObjCount;
    lblObjCount->setObjectName(QStringLiteral("lblObjCount"));
    connect(Tools, &clsToolPanel::simulateKey, this, &frmEdit::SimulateKey);
    connect(Tools, &clsToolPanel::ObjectsToggled, this, [this](bool down) { ShowObjects = down; });
    connect(Tools, &clsToolPanel::BoardInfoClick, this, [this] { Commands().Run("info.board"); });
    connect(Tools, &clsToolPanel::WorldInfoClick, this, [this] { Commands().Run("info.world"); });
}
