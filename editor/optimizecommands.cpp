// The "O&ptimize" menu: the clean-ups of the board-editing layer on a copy of the world, each
// handed to the document as one undo step, with the messages that report what they did.
#include <QAction>
#include <QMenu>

#include "editor/boardedit/optimize.h"
#include "editor/frmEdit.h"
#include "platform/toolkit.h"
#include "world/zztworld.h"

namespace {

void Inform(const QString& text, const QString& title) {
    toolkit::MsgBox(text, toolkit::MsgButtons::OK, toolkit::MsgIcon::Information, title);
}

QString DeletedText(const boardedit::DeleteResult& r) {
    QString text = QStringLiteral("Unused boards deleted: %1").arg(r.BoardsDeleted);
    if (r.LinksRepaired > 0)
        text += QStringLiteral("\nExits and passages that named no board, now leading nowhere: %1").arg(r.LinksRepaired);
    return text;
}

}  // namespace

void frmEdit::OptimizeStep(const QString& text, const std::function<void(clsZZTWorld&)>& change) {
    clsZZTWorld after = World();
    change(after);
    Doc.ReplaceWorld(std::move(after), text);  // nothing changed: no step
}

void frmEdit::mnuOptimizeEmptiesLocal_Click() {
    const int b = CurrentBoard();
    OptimizeStep(QStringLiteral("Convert empties to color 00"),
                 [b](clsZZTWorld& w) { boardedit::EmptiesToColourZero(w, b); });
}

void frmEdit::mnuOptimizeBindsLocal_Click() {
    const int b = CurrentBoard();
    OptimizeStep(QStringLiteral("Simplify #BINDs"), [b](clsZZTWorld& w) { boardedit::SimplifyBinds(w, b); });
}

void frmEdit::mnuOptimizePointersLocal_Click() {
    const int b = CurrentBoard();
    OptimizeStep(QStringLiteral("Convert stat 'pointers' to 0"),
                 [b](clsZZTWorld& w) { boardedit::ClearStatPointers(w, b); });
}

void frmEdit::mnuOptimizeEmpties_Click() {
    OptimizeStep(QStringLiteral("Convert empties to color 00"),
                 [](clsZZTWorld& w) { boardedit::EmptiesToColourZeroEverywhere(w); });
}

void frmEdit::mnuOptimizeBinds_Click() {
    int32_t saved = 0;
    OptimizeStep(QStringLiteral("Simplify #BINDs"), [&](clsZZTWorld& w) { saved = boardedit::SimplifyBindsEverywhere(w); });
    Inform(QStringLiteral("Bytes saved: %1").arg(saved), QStringLiteral("Results"));
}

void frmEdit::mnuOptimizePointers_Click() {
    OptimizeStep(QStringLiteral("Convert stat 'pointers' to 0"),
                 [](clsZZTWorld& w) { boardedit::ClearStatPointersEverywhere(w); });
}

void frmEdit::mnuOptimizeDelete_Click() {
    boardedit::DeleteResult r;
    Doc.ChangeWorld(QStringLiteral("Delete unused boards"), [&](clsZZTWorld& w, const std::set<int>&) {
        int current = CurrentBoard();
        r = boardedit::DeleteUnusedBoards(w, current);
        return r.Origin;
    });
    Inform(DeletedText(r), QStringLiteral("Delete Unused Boards"));
    ConstructMenus();
    RefreshBoard();
}

void frmEdit::mnuOptimizeAll_Click() {
    boardedit::OptimizeResults r;
    Doc.ChangeWorld(QStringLiteral("Perform All Optimizations"), [&](clsZZTWorld& w, const std::set<int>& keep) {
        int current = CurrentBoard();
        std::vector<int> origin;
        r = boardedit::PerformAllOptimizations(w, current, keep, &origin);
        return origin;
    });
    Inform(DeletedText({r.BoardsDeleted, r.LinksRepaired, {}}), QStringLiteral("Delete Unused Boards"));
    ConstructMenus();
    RefreshBoard();
    Inform(QStringLiteral("All optimizations have been applied.\n\nBytes saved by binds: %1\nEmpties turned to "
                          "color 00: %2\nStat pointers cleared: %3")
               .arg(r.BytesSaved)
               .arg(r.EmptiesRecoloured)
               .arg(r.PointersCleared),
           QStringLiteral("Success"));
}
