// StatsList: the stats of the current board at a glance — number, element, position, name, cycle,
// code length and bind — sortable by any column, following every change of the document. A
// click puts the cursor on a stat, a double click opens its stat editor.
#pragma once
#include "editor/layer.h"
#include <QWidget>
#include <functional>

class QTimer;
class QTreeWidget;
class WorldDocument;

class StatsList : public QWidget {
    Q_OBJECT
public:
    enum Column { ColNumber, ColElement, ColPosition, ColName, ColCycle, ColCode, ColBind, ColumnCount };
    // onClick and onOpen get the stat's board cell (0-based).
    StatsList(WorldDocument& doc, std::function<void(int x, int y)> onClick, std::function<void(int x, int y)> onOpen,
              QWidget* parent = nullptr);

    // Reads the current board's stats again (the document's signals call it once a change is done).
    void Refresh();
    // The stat number shown in a row of the list as it is sorted now.
    int StatInRow(int row) const;

    QTreeWidget* lstStats = nullptr;

private:
    WorldDocument& doc_;
    QTimer* again_ = nullptr;
};
