// Entry routine of the editor: start-up, the main loop and shut-down (modMain).
#include <QApplication>

#include "app/modMain.h"
#include "platform/toolkit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetProgramIdentity();
    return RunEditor(toolkit::CommandLineText(argc, argv));
}
