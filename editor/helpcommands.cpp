/*
 * Carries out the Help menu by asking the command context for a tool window by key and passing a
 * factory that can build it. Show and Window use the same key, so frmEdit::HelpWindow finds the
 * very window in which topics are shown. About needs no such window and puts up a message box.
 */
#include "editor/helpcommands.h"

#include <QStringList>

#include "editor/frmEdit.h"
#include "editor/shortcutswindow.h"
#include "help/frmHelp.h"
#include "platform/toolkit.h"

namespace {
const QString kHelpWindow = QStringLiteral("help");
}  // namespace

frmHelp* HelpCommands::Window(const commands::CommandContext& c) {
    // The empty factory leaves nothing to build a window from, so a lookup never creates one. The
    // cast is unchecked: only a frmHelp may be stored under this key.
    return static_cast<frmHelp*>(c.ToolWindow(kHelpWindow, {}));
}

void HelpCommands::Show(const QString& topic) {
    // Made on first use; it lives beside the editor until the editor closes.
    auto* help = static_cast<frmHelp*>(context_.ToolWindow(kHelpWindow, [](QWidget* parent) {
        auto* made = new frmHelp(parent);
        // Set inside the factory, so the text is in place before the first ShowHelp and is made
        // once per window, not once per topic.
        made->SetGeneratedText("@keys", commands::KeyListText().toLatin1());
        return made;
    }));
    help->ShowHelp(topic);
}

void HelpCommands::KeyboardShortcuts() {
    QWidget* w =
        context_.ToolWindow(QStringLiteral("shortcuts"), [](QWidget* parent) { return new ShortcutsWindow(parent); });
    // The window may already exist, hidden or behind the editor; show alone would not bring it to
    // the front.
    w->show();
    w->raise();
    w->activateWindow();
}

void HelpCommands::About() {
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

frmHelp* frmEdit::HelpWindow() { return HelpCommands::Window(Context()); }
