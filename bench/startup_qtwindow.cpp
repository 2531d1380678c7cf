// The least a Qt Widgets program does to show a window: it ends once the window is painted.
#include <QApplication>
#include <QMetaObject>
#include <QWidget>
#include <unistd.h>

namespace {

class FirstFrame : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            QMetaObject::invokeMethod(qApp, [] { ::_exit(0); }, Qt::QueuedConnection);
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstFrame filter;
    app.installEventFilter(&filter);
    QWidget window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
