// HelpCommands: the Help menu: the help topics of the editor and the language, shown in the
// help window without blocking the editor, the Keyboard Shortcuts window and the About box.
// Both windows are tool windows of the main window, made on first use.
#pragma once
#include "editor/layer.h"
#include <QString>

#include "editor/commands.h"

class frmHelp;

class HelpCommands {
public:
    explicit HelpCommands(commands::CommandContext& c) : context_(c) {}

    void EditorTopic() { Show(QStringLiteral("EDITOR")); }      // "[&E] Editor", H
    void LanguageReference() { Show(QStringLiteral("LANGREF")); }  // "[&R] Language Reference"
    void OopContents() { Show(QStringLiteral("LANG")); }        // "[&O] ZZT OOP"
    void KeyboardShortcuts();
    void About();
    // Shows a help topic; the help window's EDITOR key list is made from the command table.
    void Show(const QString& topic);
    // The help window, or nullptr while no topic was shown.
    static frmHelp* Window(const commands::CommandContext& c);

private:
    commands::CommandContext& context_;
};
