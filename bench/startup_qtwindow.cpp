// The least a Qt Widgets program does to show a window: it ends once the window is painted.
// With --text the window also carries a menu bar, a label and a combo box: the first text
// drawn makes Qt load the system's font configuration and a font, which any window with
// words in it pays for before its first frame.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>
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
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Open..."));
        window.menuBar()->addMenu(QStringLiteral("&Edit"));
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        layout->addWidget(new QLabel(QStringLiteral("Board")));
        auto* combo = new QComboBox;
        combo->addItem(QStringLiteral("Title screen"));
        layout->addWidget(combo);
        window.setCentralWidget(central);
        window.resize(800, 600);
        window.show();
        return app.exec();
    }
    QWidget window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
