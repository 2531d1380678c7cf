/*
 * Folds each change in a kept dock's visibility, floating state or area into one difference in
 * width, which goes to the shared chrome width and then to the window's minimum and actual width.
 * The width last counted for a dock is stored on the dock itself as a property, so several signals
 * for one change add it only once.
 */
#include "editor/boardroom.h"

#include <QDockWidget>
#include <QLayout>
#include <QMainWindow>
#include <QStyle>
#include <algorithm>

#include "editor/editorstate.h"

BoardRoom::BoardRoom(QMainWindow& window, const EditorState& state, int& chromeWidth)
    : QObject(&window), window_(window), state_(state), chromeWidth_(chromeWidth) {}

void BoardRoom::Keep(QDockWidget* dock) {
    auto adjust = [this, dock] { Adjust(dock); };
    connect(dock, &QDockWidget::visibilityChanged, this, adjust);
    connect(dock, &QDockWidget::topLevelChanged, this, adjust);
    connect(dock, &QDockWidget::dockLocationChanged, this, adjust);
}

void BoardRoom::Adjust(QDockWidget* dock) {
    if (!window_.layout()) return;
    // Pending layout work is finished first, so that the dock's area and width are read as they
    // now stand.
    window_.layout()->activate();
    const Qt::DockWidgetArea area = window_.dockWidgetArea(dock);
    const bool beside = dock->isVisible() && !dock->isFloating() &&
                        (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea);
    const int want =
        beside ? dock->width() + window_.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window_)
               : 0;
    // An unset property reads as 0. A dock counted at 206 that closes gives 0 - 206 = -206, which
    // takes the same width back.
    const int extra = want - dock->property("kovExtra").toInt();
    if (extra == 0) return;
    dock->setProperty("kovExtra", want);
    chromeWidth_ += extra;
    if (window_.isMaximized() || window_.isFullScreen() || state_.FitToWindow()) return;
    // Taken first: a higher minimum widens the window at once.
    const int target = window_.width() + extra;
    window_.setMinimumWidth(std::max(0, window_.minimumWidth() + extra));
    window_.resize(target, window_.height());
}
