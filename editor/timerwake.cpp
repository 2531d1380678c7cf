/*
 * Watches the events of the whole application and restarts the stopped timers in its list on
 * input, resizing, showing, activation, focus or a drop.
 */
#include "editor/timerwake.h"

#include <QCoreApplication>
#include <QEvent>

TimerWake::TimerWake(QObject* parent, std::vector<QTimer*> timers) : QObject(parent), timers_(std::move(timers)) {
    QCoreApplication::instance()->installEventFilter(this);
}

TimerWake::~TimerWake() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void TimerWake::Wake() {
    // Running timers are left alone, since start() would begin their interval anew.
    for (QTimer* t : timers_)
        if (!t->isActive()) t->start();
}

bool TimerWake::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick: case QEvent::MouseMove:
        case QEvent::Wheel: case QEvent::Resize: case QEvent::Show: case QEvent::WindowActivate:
        case QEvent::FocusIn: case QEvent::Drop:
            Wake();
            break;
        default:
            break;
    }
    // The filter only listens; returning true would keep the event from its receiver.
    return false;
}
