/*
 * Carries out finding, selecting alike and replacing. The find window is given GoToMatch as its
 * callback, so a match picked there moves the main window to the right board, cell and code line.
 * SelectSame and ReplaceTiles start from the cell under the cursor and report through ShowStatus.
 * A replacement is made on a copy, which the document then takes in one call.
 */
#include "editor/findcommands.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <memory>

#include "dialogs/clsCodeBox.h"
#include "dialogs/frmStatInfo.h"
#include "editor/commandhost.h"
#include "editor/commands.h"
#include "editor/boardedit/placement.h"
#include "editor/boardedit/selectsame.h"
#include "editor/findwindow.h"
#include "editor/frmEdit.h"
#include "editor/statcommands.h"
#include "world/zztworld.h"

namespace findcommands {

void GoToMatch(frmEdit& w, const boardedit::FindMatch& m) {
    // Flags are dealt with before m.Board is used, since this kind of match leads to the world's
    // dialog and needs no board.
    if (m.Kind == boardedit::FindKind::Flag) {
        w.Commands().Run("info.world");
        return;
    }
    // The board is switched first because the cursor and stat editor calls below pass only X and
    // Y, with no board number.
    if (!w.SelectBoard(m.Board)) return;
    if (m.Kind == boardedit::FindKind::BoardTitle) {
        w.Commands().Run("info.board");
        return;
    }
    w.PutCursorOn(m.X, m.Y);
    commands::CommandContext c = w.Context();
    StatCommands(c).OpenStatEditor(m.X, m.Y);
    frmStatInfo* d = w.StatEditor();
    // A match with no code line, Line below 1, stops here with the stat editor open and no text
    // selected.
    if (!d || m.Line < 1) return;
    d->TabStrip->setCurrentIndex(1);
    const QTextBlock line = d->txtCode1->document()->findBlockByNumber(m.Line - 1);
    if (!line.isValid()) return;
    QTextCursor cursor(line);
    // The first call sets the anchor and the second moves only the position, which selects the
    // match. With a line starting at 40, Start 5 and Length 3, the selection runs from 45 to 48.
    cursor.setPosition(line.position() + static_cast<int>(m.Start));
    cursor.setPosition(line.position() + static_cast<int>(m.Start + m.Length), QTextCursor::KeepAnchor);
    d->txtCode1->setTextCursor(cursor);
    d->txtCode1->centerCursor();
    d->txtCode1->setFocus();
}

void ShowStatus(frmEdit& w, const QString& text) {
    // The bar is looked up as a child because statusBar() would create a missing one, and the
    // window would then never grow for it.
    if (!w.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The first message makes the bar; the window grows by it so the board keeps its room.
        QStatusBar* bar = w.statusBar();
        const int h = bar->sizeHint().height();
        w.ChromeHeight += h;
        w.setMinimumHeight(w.minimumHeight() + h);
        w.resize(w.width(), w.height() + h);
    }
    w.statusBar()->showMessage(text, 10000);
}

void ShowFindInWorld(commands::CommandContext& c) {
    frmEdit& w = c.Window;
    // The callback keeps w by reference, so the main window must outlive the find window.
    QWidget* window = c.ToolWindow(QStringLiteral("find"), [&w](QWidget* parent) {
        return new FindWindow(w.Doc, [&w](const boardedit::FindMatch& m) { GoToMatch(w, m); }, parent);
    });
    auto* find = static_cast<FindWindow*>(window);
    // A window already showing is not moved, so it stays where the user put it when the command is
    // repeated.
    if (!find->isVisible()) {
        // Beside the board: right of the main window, as far as the screen allows.
        const QRect frame = w.frameGeometry();
        find->move(frame.right() + 8, frame.top());
    }
    find->show();
    find->raise();
    find->activateWindow();
    find->txtFind->setFocus();
    find->txtFind->selectAll();
}

void SelectSame(commands::CommandContext& c, bool sameColour) {
    frmEdit& w = c.Window;
    const int b = w.CurrentBoard();
    boardedit::CellSet cells = boardedit::SelectSame(w.World().board(b), w.CursorX, w.CursorY, sameColour);
    if (cells.Empty()) return;
    // Counted now, because cells is moved from on the next line.
    const int count = cells.Count();
    w.State.SelectCells(std::move(cells));
    w.RefreshBoard();
    const QString text = count == 1 ? QStringLiteral("Selected 1 cell") : QStringLiteral("Selected %1 cells").arg(count);
    ShowStatus(w, text);
    // The message describes these cells: it goes when they stop counting, unless another
    // message has taken its place by then.
    QStatusBar* bar = w.statusBar();
    // The slot has to disconnect itself, but its connection is known only once connect returns;
    // the shared pointer lets the slot read it later.
    auto link = std::make_shared<QMetaObject::Connection>();
    *link = QObject::connect(&w.State, &EditorState::selectionChanged, bar, [&w, bar, text, link] {
        if (w.State.SelectedCells()) return;
        if (bar->currentMessage() == text) bar->clearMessage();
        QObject::disconnect(*link);
    });
}

void ReplaceTiles(commands::CommandContext& c, bool wholeWorld) {
    frmEdit& w = c.Window;
    const clsZZTWorld& world = w.World();
    const int b = w.CurrentBoard();
    const clsZZTBoard& board = world.board(b);
    const int x = w.CursorX, y = w.CursorY;
    // Outside the board there is no tile to take. Inside, tiles lie row by row: on a board 60
    // wide, cell (5, 2) is index 2 * 60 + 5 = 125.
    if (x < 0 || y < 0 || x >= board.Width() || y >= board.Height()) return;
    const Tile from = board.Tiles()[static_cast<size_t>(y * board.Width() + x)];
    const bool super = world.IsSuperZZT();
    const boardedit::PlaceFunction place = [&w, super](clsZZTBoard& target, int px, int py) {
        return boardedit::PlaceForFill(target, super, px, py, w.PlacingBrush());
    };
    boardedit::ReplaceTilesOutcome r;
    // Both branches clear the flag after placing and before the document takes the result, so it
    // is never on during the replacement itself.
    w.BulkFill = true;
    if (wholeWorld) {
        clsZZTWorld after = world;
        r = boardedit::ReplaceTilesEverywhere(after, from, place);
        w.BulkFill = false;
        w.Doc.ReplaceWorld(std::move(after), QStringLiteral("Replace Tiles"));
    } else {
        clsZZTBoard after = board;
        r = boardedit::ReplaceTiles(after, from, place);
        w.BulkFill = false;
        w.Doc.ReplaceBoard(b, std::move(after), QStringLiteral("Replace Tiles"));
    }
    QString text = QStringLiteral("Replaced %1 tiles").arg(r.Replaced);
    if (wholeWorld) text += QStringLiteral(" on %1 boards").arg(r.Boards.size());
    if (r.LeftOut > 0) text += QStringLiteral("; %1 left as they were: no free stat slot").arg(r.LeftOut);
    ShowStatus(w, text);
}

}  // namespace findcommands
