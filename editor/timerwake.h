// TimerWake: starts the window's timers again when something may have changed what they draw —
// input anywhere in the program, or a change of the document — so that the timers can stop
// themselves while nothing happens and the program sleeps.
#pragma once
#include "editor/layer.h"
#include <QObject>
#include <QTimer>
#include <vector>

class TimerWake : public QObject {
public:
    TimerWake(QObject* parent, std::vector<QTimer*> timers);
    ~TimerWake() override;
    void Wake();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QTimer*> timers_;
};
