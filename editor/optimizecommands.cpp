/*
 * Applies the boardedit clean-ups to the document, for the current board or the whole world. Those
 * that delete no boards go through Step, which works on a copy of the world. The two that can
 * delete boards use ChangeWorld instead, whose callback also returns an origin list for the
 * boards; afterwards they report their counts and refresh the window.
 */
#include "editor/boardedit/optimize.h"
#include "editor/optimizecommands.h"

#include "editor/frmEdit.h"
#include "editor/worlddocument.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

namespace {

void Inform(const QString& text, const QString& title) {
    toolkit::MsgBox(text, toolkit::MsgButtons::OK, toolkit::MsgIcon::Information, title);
}

QString DeletedText(const boardedit::DeleteResult& r) {
    QString text = QStringLiteral("Unused boards deleted: %1").arg(r.BoardsDeleted);
    // The second line appears only when there is something to tell: two boards deleted and no
    // links repaired gives a single line.
    if (r.LinksRepaired > 0)
        text += QStringLiteral("\nExits and passages that named no board, now leading nowhere: %1").arg(r.LinksRepaired);
    return text;
}

}  // namespace

OptimizeCommands::OptimizeCommands(commands::CommandContext& c) : doc_(c.Doc), window_(c.Window) {}

// The change runs on a copy, so the document's own world stays as it was until ReplaceWorld
// receives the finished result. The change has run by the time this returns, so callers may
// capture locals by reference.
void OptimizeCommands::Step(const QString& text, const std::function<void(clsZZTWorld&)>& change) {
    clsZZTWorld after = doc_.World();
    change(after);
    doc_.ReplaceWorld(std::move(after), text);  // nothing changed: no step
}

void OptimizeCommands::EmptiesOnBoard() {
    const int b = doc_.CurrentBoard();
    Step(QStringLiteral("Convert empties to color 00"),
                 [b](clsZZTWorld& w) { boardedit::EmptiesToColourZero(w, b); });
}

void OptimizeCommands::BindsOnBoard() {
    const int b = doc_.CurrentBoard();
    Step(QStringLiteral("Simplify #BINDs"), [b](clsZZTWorld& w) { boardedit::SimplifyBinds(w, b); });
}

void OptimizeCommands::PointersOnBoard() {
    const int b = doc_.CurrentBoard();
    Step(QStringLiteral("Convert stat 'pointers' to 0"),
                 [b](clsZZTWorld& w) { boardedit::ClearStatPointers(w, b); });
}

void OptimizeCommands::EmptiesEverywhere() {
    Step(QStringLiteral("Convert empties to color 00"),
                 [](clsZZTWorld& w) { boardedit::EmptiesToColourZeroEverywhere(w); });
}

void OptimizeCommands::BindsEverywhere() {
    int32_t saved = 0;
    Step(QStringLiteral("Simplify #BINDs"), [&](clsZZTWorld& w) { saved = boardedit::SimplifyBindsEverywhere(w); });
    // Read after Step has filled in saved; the box appears even when the count is 0.
    Inform(QStringLiteral("Bytes saved: %1").arg(saved), QStringLiteral("Results"));
}

void OptimizeCommands::PointersEverywhere() {
    Step(QStringLiteral("Convert stat 'pointers' to 0"),
                 [](clsZZTWorld& w) { boardedit::ClearStatPointersEverywhere(w); });
}

void OptimizeCommands::DeleteUnusedBoards() {
    boardedit::DeleteResult r;
    doc_.ChangeWorld(QStringLiteral("Delete unused boards"), [&](clsZZTWorld& w, const std::set<int>&) {
        int current = doc_.CurrentBoard();
        // The result lives outside the callback because the report below needs its counts;
        // returning Origin copies it and leaves r whole.
        r = boardedit::DeleteUnusedBoards(w, current);
        return r.Origin;
    });
    Inform(DeletedText(r), QStringLiteral("Delete Unused Boards"));
    // The deletion can change which boards exist, so the menus are rebuilt as well as the board
    // redrawn.
    window_.ConstructMenus();
    window_.RefreshBoard();
}

void OptimizeCommands::PerformAll() {
    boardedit::OptimizeResults r;
    // One ChangeWorld call covers all the optimizations, so they reach the document as a single
    // change under one name. The keep set is handed on to the optimizer, and the origin list comes
    // back through a separate output argument, since r is used for the counts.
    doc_.ChangeWorld(QStringLiteral("Perform All Optimizations"), [&](clsZZTWorld& w, const std::set<int>& keep) {
        int current = doc_.CurrentBoard();
        std::vector<int> origin;
        r = boardedit::PerformAllOptimizations(w, current, keep, &origin);
        return origin;
    });
    // DeletedText reads only the two counts, so the origin list can stay empty here.
    Inform(DeletedText({r.BoardsDeleted, r.LinksRepaired, {}}), QStringLiteral("Delete Unused Boards"));
    window_.ConstructMenus();
    window_.RefreshBoard();
    // Comes after the refresh, so this second box stands over an updated window, unlike the
    // deletion report before it.
    Inform(QStringLiteral("All optimizations have been applied.\n\nBytes saved by binds: %1\nEmpties turned to "
                          "color 00: %2\nStat pointers cleared: %3")
               .arg(r.BytesSaved)
               .arg(r.EmptiesRecoloured)
               .arg(r.PointersCleared),
           QStringLiteral("Success"));
}
