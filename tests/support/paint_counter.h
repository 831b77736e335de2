// Counts the paint events a widget gets, as an event filter installed on it.
#pragma once

#include <QEvent>
#include <QObject>

namespace qv_test {

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace qv_test
