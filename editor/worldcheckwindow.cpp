// The World Check window, the question before a save with errors, and the lines the stat editor
// underlines.
#include "editor/worldcheckwindow.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

#include "dialogs/clsCodeBox.h"
#include "dialogs/frmStatInfo.h"
#include "editor/frmEdit.h"
#include "editor/statcommands.h"
#include "editor/worlddocument.h"
#include "platform/toolkit.h"

namespace {

const QString kWindowId = QStringLiteral("worldcheck");

}  // namespace

WorldCheckWindow::WorldCheckWindow(frmEdit& window, WorldDocument& doc, QWidget* parent)
    : QDockWidget(QStringLiteral("World Check"), parent), window_(window), doc_(doc) {
    setObjectName(QStringLiteral("WorldCheck"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("WorldCheckList"));
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("Severity"), QStringLiteral("Finding")});
    list_->setRootIsDecorated(false);
    list_->setWordWrap(true);
    list_->setUniformRowHeights(false);
    list_->header()->setStretchLastSection(true);
    list_->setMinimumWidth(360);
    setWidget(list_);
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { GoTo(list_->indexOfTopLevelItem(item)); });

    // The changed rectangle is ignored: a one-cell edit still rechecks its whole board. One edit
    // may raise several of these signals, and the comparison in Show() keeps the repeats from
    // rebuilding the list.
    connect(&doc_, &WorldDocument::boardChanged, this, [this](int b, QRect) { CheckBoard(b); });
    connect(&doc_, &WorldDocument::boardInfoChanged, this, [this](int b) { CheckBoard(b); });
    connect(&doc_, &WorldDocument::boardListChanged, this, [this] { CheckWorld(); });
    connect(&doc_, &WorldDocument::worldInfoChanged, this, [this] { CheckWorld(); });
    connect(&doc_, &WorldDocument::worldReplaced, this, [this] { CheckWorld(); });
    // Saving makes the current board the start board.
    connect(&doc_, &WorldDocument::cleanChanged, this, [this](bool clean) {
        if (clean) CheckWorld();
    });
    // The document already holds a world when the window is made, so the first check runs here
    // without waiting for a signal.
    CheckWorld();
}

void WorldCheckWindow::CheckWorld() {
    checker_.CheckAll(doc_.World());
    ++worldChecks_;
    Show();
}

void WorldCheckWindow::CheckBoard(int b) {
    checker_.CheckBoard(doc_.World(), b);
    ++boardChecks_;
    Show();
}

void WorldCheckWindow::Show() {
    const std::vector<worldcheck::Finding>& findings = checker_.Findings();
    // Equal findings leave the rows alone, so an edit that changes no finding does not disturb the
    // selection or the scroll position.
    if (findings == shown_) return;
    // Rows are added below in this same order, which lets GoTo() use a row's number as an index
    // into shown_.
    shown_ = findings;
    list_->setUpdatesEnabled(false);
    list_->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(findings.size()));
    for (const worldcheck::Finding& f : findings) {
        auto* row = new QTreeWidgetItem({QString::fromLatin1(worldcheck::SeverityName(f.Level)),
                                         QString::fromStdString(f.Message)});
        row->setToolTip(1, row->text(1));
        if (f.Level == worldcheck::Severity::Error) row->setForeground(0, QColor(0xAA, 0x00, 0x00));
        else if (f.Level == worldcheck::Severity::Warning) row->setForeground(0, QColor(0xAA, 0x55, 0x00));
        rows.push_back(row);
    }
    list_->addTopLevelItems(rows);
    list_->resizeColumnToContents(0);
    list_->setUpdatesEnabled(true);
    const int errors = checker_.Count(worldcheck::Severity::Error);
    const int warnings = checker_.Count(worldcheck::Severity::Warning);
    // One error and two warnings give "World Check: 1 error, 2 warnings".
    setWindowTitle(QStringLiteral("World Check: %1 error%2, %3 warning%4")
                       .arg(errors)
                       .arg(errors == 1 ? "" : "s")
                       .arg(warnings)
                       .arg(warnings == 1 ? "" : "s"));
}

// Goes as far as the finding reaches: one without a board does nothing, one without a cell only
// selects the board, and one without a code line stops at the cell.
void WorldCheckWindow::GoTo(int row) {
    if (row < 0 || static_cast<size_t>(row) >= shown_.size()) return;
    // A copy, since the calls below can set off a recheck that assigns shown_ anew.
    const worldcheck::Finding f = shown_[static_cast<size_t>(row)];
    if (f.Board < 0 || !doc_.SelectBoard(f.Board)) return;
    const clsZZTBoard& board = doc_.World().board(f.Board);
    // Findings count cells from 1 and the cursor from 0: cell (1, 1) puts the cursor on (0, 0).
    if (f.X < 1 || f.Y < 1 || f.X > board.Width() || f.Y > board.Height()) return;
    window_.PutCursorOn(f.X - 1, f.Y - 1);
    if (f.Line < 1 || f.Stat < 0) return;
    commands::CommandContext c = window_.Context();
    StatCommands(c).OpenStatEditor(f.X - 1, f.Y - 1);
    if (frmStatInfo* d = window_.StatEditor()) {
        d->TabStrip->setCurrentIndex(1);
        d->txtCode1->GoToLine(f.Line);
        d->txtCode1->setFocus();
    }
}

// Compares the errors in full and in order, so after agreeing to two, mending one asks again,
// while undoing that repair makes the agreement hold once more. Warnings play no part.
bool WorldCheckWindow::SaveAgreed() const {
    std::vector<worldcheck::Finding> errors;
    for (const worldcheck::Finding& f : checker_.Findings())
        if (f.Level == worldcheck::Severity::Error) errors.push_back(f);
    return hasAgreed_ && errors == agreed_;
}

void WorldCheckWindow::AgreeToSave() {
    agreed_.clear();
    for (const worldcheck::Finding& f : checker_.Findings())
        if (f.Level == worldcheck::Severity::Error) agreed_.push_back(f);
    hasAgreed_ = true;
}

namespace {

// `show` matters only when the window is made here. A save needs the findings even if the user
// never opened the window, so it is then made hidden, and its constructor has already checked the
// world.
WorldCheckWindow* Window(frmEdit& window, WorldDocument& doc, bool show) {
    QWidget* w = window.ToolWindow(kWindowId, [&window, &doc, show](QWidget* parent) -> QWidget* {
        auto* made = new WorldCheckWindow(window, doc, parent);
        window.addDockWidget(Qt::RightDockWidgetArea, made);
        if (!show) made->hide();
        return made;
    });
    return qobject_cast<WorldCheckWindow*>(w);
}

}  // namespace

WorldCheckWindow* ShowWorldCheck(frmEdit& window, WorldDocument& doc) {
    WorldCheckWindow* w = Window(window, doc, true);
    if (!w) return nullptr;
    // The window may exist but be hidden, made so by a save or closed by the user.
    w->show();
    w->raise();
    return w;
}

bool WorldCheckAllowsSave(frmEdit& window, WorldDocument& doc) {
    WorldCheckWindow* w = Window(window, doc, false);
    // Without a window there are no findings to ask about, and the save goes ahead.
    if (!w) return true;
    const int errors = w->Checker().Count(worldcheck::Severity::Error);
    if (errors == 0 || w->SaveAgreed()) return true;
    const int choice = toolkit::ChooseBox(
        errors == 1 ? QStringLiteral("This world has 1 problem the game will stumble on.")
                    : QStringLiteral("This world has %1 problems the game will stumble on.").arg(errors),
        {QStringLiteral("Save Anyway"), QStringLiteral("Show Problems"), QStringLiteral("Cancel")},
        toolkit::MsgIcon::Exclamation);
    // The choice is the button's position in the list above; anything but 0 refuses the save.
    if (choice == 0) {
        w->AgreeToSave();
        return true;
    }
    if (choice == 1) ShowWorldCheck(window, doc);
    return false;
}

// Runs a fresh check of the world passed in, so it needs no window and works on a world other than
// the document's.
std::vector<int> FindingLines(const clsZZTWorld& world, int b, int n) {
    std::vector<int> lines;
    // BoardCount() and StatCount() are themselves valid numbers, the last ones, hence > and not
    // >=.
    if (b < 0 || b > world.BoardCount() || n < 0 || n > world.StatCount(b)) return lines;
    const Stat& s = world.board(b).GetStat(n);
    // A negative length means the stat shares another's code: -3 runs the code of stat 3, and the
    // findings are looked up under that stat.
    const int owner = s.Length < 0 ? -s.Length : n;
    for (const worldcheck::Finding& f : worldcheck::CheckWorld(world))
        if (f.Board == b && f.Stat == owner && f.Line > 0 && f.Level != worldcheck::Severity::Info)
            lines.push_back(f.Line);
    // unique() drops only neighbouring repeats, so the sort must come first: 7, 3, 7 becomes 3, 7.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}
