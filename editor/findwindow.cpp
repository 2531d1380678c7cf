/*
 * Searches the open world for a text or regular expression, lists the matches and can replace
 * them. The boxes are compiled into a Finder for each run; a search fills matches_, and the list
 * is rebuilt from it row by row, so a row's index is also the index of its match. Activating a row
 * hands that match to the callback given by the owner. Signals from the document start a zero
 * timer, which repeats the search only while searched_ is set. Replacing edits a copy of the world
 * and gives it back to the document whole.
 */
#include "editor/findwindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

#include "editor/worlddocument.h"
#include "world/cp437.h"
#include "world/zztworld.h"

namespace {

// The order must match the header labels and the column count of 6. ColText has to stay last: it
// is the stretched section, and the loop that sizes columns to their contents stops before it.
enum Column { ColBoard, ColCell, ColStat, ColLine, ColKind, ColText };
// paint() uses both values as positions in the displayed QString, so they must count characters of
// the converted text.
constexpr int MatchStartRole = Qt::UserRole, MatchLengthRole = Qt::UserRole + 1;

// Widgets hold Unicode and the world holds CP437, so both the find and the replace text pass
// through here before they meet world data.
std::string ToBytes(const QString& text) { return Utf8ToCp437(text.toStdString()); }
QString FromBytes(const std::string& bytes) { return QString::fromStdString(Cp437ToUtf8(bytes)); }

// Draws the line with its match on the highlight colour.
class MatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Lets the style draw the row without its text, then draws the text in three pieces from left
    // to right. For "#send foo" with start 6 and length 3 the pieces are "#send ", "foo" on the
    // highlight, and an empty rest.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        // With the text left in, the style would draw it too, underneath the three pieces.
        o.text.clear();
        o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        const int start = index.data(MatchStartRole).toInt(), length = index.data(MatchLengthRole).toInt();
        const QRect r = o.rect.adjusted(3, 0, -3, 0);
        const QFontMetrics fm(o.font);
        const QString before = text.left(start), match = text.mid(start, length), after = text.mid(start + length);
        p->save();
        p->setFont(o.font);
        int x = r.left();
        p->setPen(o.palette.color(QPalette::Text));
        p->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::TextSingleLine, before);
        x += fm.horizontalAdvance(before);
        const int w = fm.horizontalAdvance(match);
        p->fillRect(QRect(x, r.top() + 1, w, r.height() - 2), o.palette.color(QPalette::Highlight));
        p->setPen(o.palette.color(QPalette::HighlightedText));
        p->drawText(QRect(x, r.top(), w, r.height()), Qt::AlignVCenter | Qt::TextSingleLine, match);
        x += w;
        p->setPen(o.palette.color(QPalette::Text));
        // A long line can use up the cell before its last piece; the rectangle would then have no
        // width left.
        if (x < r.right())
            p->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::TextSingleLine, after);
        p->restore();
    }
};

}  // namespace

// The window keeps a reference to doc, which must outlive it.
FindWindow::FindWindow(WorldDocument& doc, std::function<void(const boardedit::FindMatch&)> goTo, QWidget* parent)
    : QWidget(parent, Qt::Tool), doc_(doc), goTo_(std::move(goTo)) {
    setWindowTitle(QStringLiteral("Find in World"));
    auto* grid = new QGridLayout(this);
    txtFind = new QLineEdit(this);
    txtFind->setPlaceholderText(QStringLiteral("Text to find"));
    chkRegex = new QCheckBox(QStringLiteral("Regular expression"), this);
    cmdFind = new QPushButton(QStringLiteral("Find"), this);
    cmdFind->setDefault(true);
    txtReplace = new QLineEdit(this);
    txtReplace->setPlaceholderText(QStringLiteral("Replace with"));
    cmdReplace = new QPushButton(QStringLiteral("Replace All"), this);
    cmdReplace->setToolTip(QStringLiteral("Replace every match in code, names and scrolls (one undo step)"));
    lstResults = new QTreeWidget(this);
    lstResults->setColumnCount(6);
    lstResults->setHeaderLabels({QStringLiteral("Board"), QStringLiteral("Cell"), QStringLiteral("Stat"),
                                 QStringLiteral("Line"), QStringLiteral("In"), QStringLiteral("Text")});
    lstResults->setRootIsDecorated(false);
    lstResults->setUniformRowHeights(true);
    // The view does not take ownership of a delegate, so the list is made its parent.
    lstResults->setItemDelegateForColumn(ColText, new MatchDelegate(lstResults));
    lstResults->header()->setStretchLastSection(true);
    lblStatus = new QLabel(this);
    grid->addWidget(txtFind, 0, 0);
    grid->addWidget(cmdFind, 0, 1);
    grid->addWidget(chkRegex, 1, 0, 1, 2);
    grid->addWidget(txtReplace, 2, 0);
    grid->addWidget(cmdReplace, 2, 1);
    grid->addWidget(lstResults, 3, 0, 1, 2);
    grid->addWidget(lblStatus, 4, 0, 1, 2);
    resize(560, 420);

    connect(cmdFind, &QPushButton::clicked, this, &FindWindow::Find);
    connect(txtFind, &QLineEdit::returnPressed, this, &FindWindow::Find);
    connect(cmdReplace, &QPushButton::clicked, this, &FindWindow::ReplaceAll);
    // The row index is looked up in matches_, which works because rows are added in that order and
    // not sorted. An empty callback is allowed and makes activation do nothing.
    connect(lstResults, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int i = lstResults->indexOfTopLevelItem(item);
        if (i >= 0 && static_cast<size_t>(i) < matches_.size() && goTo_) goTo_(matches_[static_cast<size_t>(i)]);
    });

    // The list follows the world: any change searches again once the change is done.
    again_ = new QTimer(this);
    // Starting a running timer restarts it, so several signals from one change lead to a single
    // search, run when control is back in the event loop.
    again_->setSingleShot(true);
    again_->setInterval(0);
    connect(again_, &QTimer::timeout, this, [this] {
        // Find() reads the boxes afresh, so the repeated search uses what they hold now, which may
        // differ from the text last searched for.
        if (searched_) Find();
    });
    auto changed = [this] { again_->start(); };
    connect(&doc_, &WorldDocument::boardChanged, this, changed);
    connect(&doc_, &WorldDocument::boardInfoChanged, this, changed);
    connect(&doc_, &WorldDocument::boardListChanged, this, changed);
    connect(&doc_, &WorldDocument::worldInfoChanged, this, changed);
    connect(&doc_, &WorldDocument::worldReplaced, this, changed);
}

// Returns false for a pattern the Finder rejects, after emptying the list and clearing searched_
// so that changes to the world don't retry the bad pattern.
bool FindWindow::Compile(boardedit::Finder& finder) {
    std::string error;
    if (finder.Compile({ToBytes(txtFind->text()), chkRegex->isChecked()}, error)) return true;
    matches_.clear();
    searched_ = false;
    ShowMatches();
    // Must follow ShowMatches(), which writes "0 matches" to the same label.
    lblStatus->setText(QString::fromStdString(error));
    return false;
}

void FindWindow::Find() {
    boardedit::Finder finder;
    if (!Compile(finder)) return;
    matches_ = boardedit::FindInWorld(doc_.World(), finder);
    searched_ = true;
    ShowMatches();
}

// The replacement runs on a copy, so the document sees one finished change. With no replacements
// the copy is dropped and no undo step is made.
void FindWindow::ReplaceAll() {
    boardedit::Finder finder;
    if (!Compile(finder)) return;
    clsZZTWorld after = doc_.World();
    const boardedit::ReplaceOutcome r = boardedit::ReplaceInWorld(after, finder, ToBytes(txtReplace->text()));
    if (r.Replacements > 0) doc_.ReplaceWorld(std::move(after), QStringLiteral("Replace"));
    // Lists what still matches in the new world; replacing "a" by "aa", for example, leaves
    // matches behind.
    Find();
    again_->stop();  // searched already, and the count below stays
    // Find() has just put its count in the label, and it becomes the last part: "3 replaced on 2
    // boards; 0 matches".
    lblStatus->setText(QStringLiteral("%1 replaced on %2 boards; %3")
                           .arg(r.Replacements)
                           .arg(r.Boards.size())
                           .arg(lblStatus->text()));
}

void FindWindow::ShowMatches() {
    lstResults->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(matches_.size()));
    for (const boardedit::FindMatch& m : matches_) {
        auto* item = new QTreeWidgetItem;
        // A negative board, cell or stat and a line of 0 mean the match has none, and the column
        // stays blank. Cells are stored from 0 and shown from 1, so X 0, Y 4 reads "1, 5".
        item->setText(ColBoard, m.Board >= 0 ? QString::number(m.Board) : QString());
        item->setText(ColCell, m.X >= 0 ? QStringLiteral("%1, %2").arg(m.X + 1).arg(m.Y + 1) : QString());
        item->setText(ColStat, m.Stat >= 0 ? QString::number(m.Stat) : QString());
        item->setText(ColLine, m.Line > 0 ? QString::number(m.Line) : QString());
        item->setText(ColKind, QString::fromLatin1(boardedit::FindKindName(m.Kind)));
        item->setText(ColText, FromBytes(m.Text));
        item->setData(ColText, MatchStartRole, static_cast<int>(m.Start));
        item->setData(ColText, MatchLengthRole, static_cast<int>(m.Length));
        // The board number is looked up in the current world, so matches_ must come from a search
        // of that same world.
        if (m.Board >= 0) item->setToolTip(ColBoard, FromBytes(doc_.World().BoardName(m.Board)));
        items.append(item);
    }
    // The tree takes ownership of the items here.
    lstResults->addTopLevelItems(items);
    for (int c = ColBoard; c < ColText; ++c) lstResults->resizeColumnToContents(c);
    lblStatus->setText(matches_.size() == 1 ? QStringLiteral("1 match") : QStringLiteral("%1 matches").arg(matches_.size()));
}
