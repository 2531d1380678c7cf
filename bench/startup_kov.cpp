// The editor as app/main.cpp starts it, ending the process as soon as the board view has been
// painted with the world of the command line: what bench/startup_vs_qt.sh times.
#include <QApplication>
#include <QMetaObject>
#include <unistd.h>

#include "app/modMain.h"
#include "editor/frmEdit.h"
#include "editor/worlddocument.h"
#include "platform/toolkit.h"

namespace {

class FirstWorldFrame : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && MainWindow() && watched == MainWindow()->picMain &&
            !Document().FilePath().isEmpty())
            // Once this paint is done; the exit skips the tear-down, which no one waits for.
            QMetaObject::invokeMethod(qApp, [] { ::_exit(0); }, Qt::QueuedConnection);
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetProgramIdentity();
    FirstWorldFrame filter;
    app.installEventFilter(&filter);
    return RunEditor(toolkit::CommandLineText(argc, argv));
}
