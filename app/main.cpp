// Entry routine of the editor: start-up, the main loop and shut-down (modMain).
#include <QApplication>
#include <QIcon>

#include "app/modMain.h"
#include "platform/toolkit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Talvoren"));
    QApplication::setApplicationName(QStringLiteral("Kov editor"));
    // Desktops match the window to its installed entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.talvoren.kov"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.talvoren.kov")));
    return RunEditor(toolkit::CommandLineText(argc, argv));
}
