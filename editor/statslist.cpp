/*
 * Shows one row per stat of the current board in a sortable tree and reports clicks as board
 * cells. Refresh rebuilds the rows from the document; a row carries hidden values beside its
 * texts, a sort key per column and the stat's cell, which the comparison, the click handlers and
 * StatInRow read back. Document signals do not refill the list directly: they start a timer whose
 * timeout runs Refresh. The items are deleted on a refill, so a stat is recognised across refills
 * by its number, not by its item.
 */
#include "editor/statslist.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/worlddocument.h"
#include "world/cp437.h"
#include "world/elements.h"
#include "world/zztworld.h"

namespace {

// SortRole is filled in every column; the two cell roles are kept on the position column only.
constexpr int SortRole = Qt::UserRole, CellXRole = Qt::UserRole + 1, CellYRole = Qt::UserRole + 2;

// Sorts by the value kept for sorting (numbers as numbers, positions row by row).
class StatItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // One text key is enough for a comparison as text, ignoring case; otherwise the keys compare
    // as numbers, so 9 comes before 10. Without a tree the first column decides.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(c, SortRole), b = other.data(c, SortRole);
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
            return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0;
        return a.toLongLong() < b.toLongLong();
    }
};

}  // namespace

StatsList::StatsList(WorldDocument& doc, std::function<void(int, int)> onClick, std::function<void(int, int)> onOpen,
                     QWidget* parent)
    : QWidget(parent), doc_(doc) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lstStats = new QTreeWidget(this);
    lstStats->setColumnCount(ColumnCount);
    lstStats->setHeaderLabels({QStringLiteral("#"), QStringLiteral("Element"), QStringLiteral("Position"),
                               QStringLiteral("Name"), QStringLiteral("Cycle"), QStringLiteral("Code"),
                               QStringLiteral("Bind")});
    lstStats->setRootIsDecorated(false);
    lstStats->setUniformRowHeights(true);
    lstStats->setSortingEnabled(true);
    lstStats->sortByColumn(ColNumber, Qt::AscendingOrder);
    layout->addWidget(lstStats);

    auto cell = [](QTreeWidgetItem* item, const std::function<void(int, int)>& f) {
        if (item && f) f(item->data(ColPosition, CellXRole).toInt(), item->data(ColPosition, CellYRole).toInt());
    };
    connect(lstStats, &QTreeWidget::itemClicked, this,
            [cell, onClick = std::move(onClick)](QTreeWidgetItem* item) { cell(item, onClick); });
    connect(lstStats, &QTreeWidget::itemDoubleClicked, this,
            [cell, onOpen = std::move(onOpen)](QTreeWidgetItem* item) { cell(item, onOpen); });

    // A change can send several signals in a row. Starting the single-shot timer again only
    // restarts it, so they end in one Refresh when control is back in the event loop.
    again_ = new QTimer(this);
    again_->setSingleShot(true);
    again_->setInterval(0);
    connect(again_, &QTimer::timeout, this, &StatsList::Refresh);
    auto changed = [this] { again_->start(); };
    connect(&doc_, &WorldDocument::boardChanged, this, [this, changed](int b) {
        if (b == doc_.CurrentBoard()) changed();
    });
    connect(&doc_, &WorldDocument::currentBoardChanged, this, changed);
    connect(&doc_, &WorldDocument::boardListChanged, this, changed);
    connect(&doc_, &WorldDocument::worldReplaced, this, changed);
    Refresh();
}

void StatsList::Refresh() {
    const int b = doc_.CurrentBoard();
    const clsZZTBoard& board = doc_.World().board(b);
    // The stat chosen stays chosen, and the list stays where it was scrolled to.
    const QTreeWidgetItem* current = lstStats->currentItem();
    // The number is read out before clear() deletes the item. -1 means no choice and matches no
    // stat.
    const int chosen = current ? current->data(ColNumber, SortRole).toInt() : -1;
    const int scrolled = lstStats->verticalScrollBar() ? lstStats->verticalScrollBar()->value() : 0;
    // Sorting stays off while rows go in; switching it on again below sorts once, by the column
    // and direction the user had.
    lstStats->setSortingEnabled(false);
    lstStats->clear();
    QList<QTreeWidgetItem*> items;
    // StatCount is used as the last stat's number, not as a size: the loop includes it, and the
    // cap of 150 allows 151 rows. -1 leaves the list empty.
    const int last = board.HasStatList() ? std::min<int>(board.StatCount(), 150) : -1;
    QTreeWidgetItem* again = nullptr;
    for (int n = 0; n <= last; ++n) {
        const Stat& s = board.GetStat(n);
        // Stats count positions from 1 and cells count from 0, so position 1, 1 is cell 0, 0. A
        // stat off the board still gets a row, and its click passes on the off-board cell.
        const int x = s.X - 1, y = s.Y - 1;
        const bool on = x >= 0 && y >= 0 && x < board.Width() && y < board.Height();
        auto* item = new StatItem;
        auto put = [item](int col, const QString& text, const QVariant& key) {
            item->setText(col, text);
            item->setData(col, SortRole, key);
        };
        const int e = on ? board.BoardID(x, y) : -1;
        put(ColNumber, QString::number(n), n);
        put(ColElement, on ? QString::fromStdString(ElementName(e)) : QStringLiteral("(edge)"),
            on ? QString::fromStdString(ElementName(e)) : QString());
        // The row weighs more than the column: 3, 2 gives 2003 and sorts before 1, 3 with 3001.
        put(ColPosition, QStringLiteral("%1, %2").arg(s.X).arg(s.Y), s.Y * 1000 + s.X);
        const QString name = QString::fromStdString(Cp437ToUtf8(board.ObjectName(n)));
        put(ColName, name, name);
        put(ColCycle, QString::number(s.Cycle), s.Cycle);
        put(ColCode, QString::number(std::max<int>(s.Length, 0)), std::max<int>(s.Length, 0));
        // A negative length is a bind: -5 shows code 0 and bind 5. Rows without a bind get the key
        // -1 and sort before the bound ones.
        put(ColBind, s.Length < 0 ? QString::number(-s.Length) : QString(), s.Length < 0 ? -s.Length : -1);
        item->setData(ColPosition, CellXRole, x);
        item->setData(ColPosition, CellYRole, y);
        if (n == chosen) again = item;
        items.append(item);
    }
    lstStats->addTopLevelItems(items);
    lstStats->setSortingEnabled(true);
    // Choosing the item can scroll the list, so the scroll position is put back after it.
    if (again) lstStats->setCurrentItem(again);
    if (lstStats->verticalScrollBar()) lstStats->verticalScrollBar()->setValue(scrolled);
}

int StatsList::StatInRow(int row) const {
    const QTreeWidgetItem* item = lstStats->topLevelItem(row);
    return item ? item->data(ColNumber, SortRole).toInt() : -1;
}
