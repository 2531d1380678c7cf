// WorldCheckWindow: World Check's findings in a window docked beside the board, kept up to date
// from the document's signals (a change to one board rechecks that board only). A double click
// goes to the finding: its board, its cell and, for code, its line in the stat editor.
#pragma once
#include "editor/layer.h"
#include <QDockWidget>
#include <vector>

#include "world/check.h"

class QTreeWidget;
class QTreeWidgetItem;
class WorldDocument;
class clsZZTWorld;
class frmEdit;

class WorldCheckWindow : public QDockWidget {
    Q_OBJECT
public:
    WorldCheckWindow(frmEdit& window, WorldDocument& doc, QWidget* parent);

    const worldcheck::Checker& Checker() const { return checker_; }
    QTreeWidget* List() const { return list_; }
    // Goes to the finding of a row of the list, as a double click does.
    void GoTo(int row);
    // How many whole-world and one-board checks ran since the window was made.
    int WorldChecks() const { return worldChecks_; }
    int BoardChecks() const { return boardChecks_; }

    // The user chose Save Anyway for the errors the world has now: Save does not ask again
    // until they change.
    bool SaveAgreed() const;
    void AgreeToSave();

private:
    void CheckWorld();
    void CheckBoard(int b);
    void Show();

    frmEdit& window_;
    WorldDocument& doc_;
    worldcheck::Checker checker_;
    std::vector<worldcheck::Finding> shown_;
    std::vector<worldcheck::Finding> agreed_;
    bool hasAgreed_ = false;
    QTreeWidget* list_ = nullptr;
    int worldChecks_ = 0;
    int boardChecks_ = 0;
};

// World Check (Ctrl+Shift+K): shows the window, made on first use.
WorldCheckWindow* ShowWorldCheck(frmEdit& window, WorldDocument& doc);
// Asked before saving: a world with errors asks "This world has N problems the game will stumble
// on." once (Save Anyway, Show Problems, Cancel); true when the save may go ahead.
bool WorldCheckAllowsSave(frmEdit& window, WorldDocument& doc);
// The 1-based lines of the code stat n of board b runs that World Check has findings on.
std::vector<int> FindingLines(const clsZZTWorld& world, int b, int n);
