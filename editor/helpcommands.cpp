// The Help menu of the main window: the help topics of the editor and the language, shown in
// the help window without blocking the editor, and the About box.
#include <QAction>
#include <QMenu>

#include "editor/frmEdit.h"
#include "platform/toolkit.h"

void frmEdit::BuildHelpMenu() {
    mnuAbout = toolkit::AddMenuItem(mnuHelp, QStringLiteral("[&A] About..."));
    connect(mnuAbout, &QAction::triggered, this, &frmEdit::mnuAbout_Click);
}

void frmEdit::mnuHelpEditor_Click() {}

void frmEdit::mnuAbout_Click() {
    const QString title = QStringLiteral("About ") + toolkit::ProgramTitle() + QStringLiteral(" (revision ") +
                          QString::number(toolkit::ProgramRevision()) + QStringLiteral(")");
    const QString text = QStringList{
        QStringLiteral("Kov, an editor for the worlds of ZZT and Super ZZT."),
        QString(),
        QStringLiteral("Thanks to Tim Sweeney and Epic MegaGames for the games themselves,"),
        QStringLiteral("to the authors of the ZZT and Super ZZT file-format documentation,"),
        QStringLiteral("and to the Museum of ZZT for keeping the games and their worlds."),
    }.join(QStringLiteral("\r\n"));
    toolkit::MsgBox(text, toolkit::MsgButtons::OK, toolkit::MsgIcon::Information, title);
}
