// The texts of the board size warnings.
#include "dialogs/boardsize.h"

#include "platform/toolkit.h"
#include "world/zztworld.h"

namespace {

// Builds the texts that warn about boards whose record is larger than GameBoardLimit, and shows
// one after an edit. The two warning functions only return text, empty when there is nothing to
// report, so the caller decides whether to show it; WarnBoardSize is the one that opens a message
// box.
QString GameName(const clsZZTWorld& w) { return w.IsSuperZZT() ? QStringLiteral("Super ZZT") : QStringLiteral("ZZT"); }

QString BoardTitle(const clsZZTWorld& w, int b) {
    return QStringLiteral("Board %1 (\"%2\")").arg(b).arg(toolkit::FromCP437(w.BoardName(b)));
}

}  // namespace

QString BoardSizeWarning(const clsZZTWorld& w, int b) {
    const size_t size = w.BoardRecordSize(b);
    // A board of exactly the limit still fits.
    if (size <= clsZZTWorld::GameBoardLimit) return {};
    return QStringLiteral("%1 is now %2 bytes long; %3 can load at most %4 bytes of a board. In the game this board "
                          "can corrupt memory when the player leaves it or saves.\n\nYour change is kept. Make the "
                          "board smaller (shorter code, fewer stats) before playing it.")
        .arg(BoardTitle(w, b))
        .arg(size)
        .arg(GameName(w))
        .arg(clsZZTWorld::GameBoardLimit);
}

QString WorldSizeWarning(const clsZZTWorld& w) {
    QString list;
    // The bound is inclusive because BoardCount() is the highest board number, not the number of
    // boards.
    for (int b = 0; b <= w.BoardCount(); ++b) {
        const size_t size = w.BoardRecordSize(b);
        if (size > clsZZTWorld::GameBoardLimit) list += QStringLiteral("\n%1: %2 bytes").arg(BoardTitle(w, b)).arg(size);
    }
    if (list.isEmpty()) return {};
    return QStringLiteral("These boards are larger than the %1 bytes %2 can load; in the game they can corrupt memory "
                          "when the player leaves them or saves:\n%3\n\nThe world was saved as it is.")
        .arg(clsZZTWorld::GameBoardLimit)
        .arg(GameName(w))
        .arg(list);
}

void WarnBoardSize(const clsZZTWorld& w, int b, size_t sizeBefore) {
    // Only the edit that crosses the limit warns. The default of 0 never returns here, so an
    // unknown earlier size warns whenever the board is too large now.
    if (sizeBefore > clsZZTWorld::GameBoardLimit) return;
    const QString warning = BoardSizeWarning(w, b);
    if (!warning.isEmpty()) toolkit::MsgBox(warning, toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
}
