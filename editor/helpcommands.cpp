// The Help menu of the main window: the help topics of the editor and the language, shown in
// the help window without blocking the editor, and the About box.
#include <QAction>
#include <QMenu>

#include "editor/commands.h"
#include "editor/frmEdit.h"
#include "help/frmHelp.h"
#include "platform/toolkit.h"

void frmEdit::ShowHelp(const QString& topic) {
    // Made on first use; it lives beside the editor until the editor closes.
    if (!help_) {
        help_ = new frmHelp(this);
        help_->SetGeneratedText("@keys", commands::KeyListText().toLatin1());
    }
    help_->ShowHelp(topic);
}

void frmEdit::mnuHelpEditor_Click() { ShowHelp(QStringLiteral("EDITOR")); }

void frmEdit::mnuHelpLangRef_Click() { ShowHelp(QStringLiteral("LANGREF")); }

void frmEdit::mnuHelpOOP_Click() { ShowHelp(QStringLiteral("LANG")); }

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
