#pragma once
// The timers of the program that fall due soon, for a test that reads what a
// key did once the timers the key set going have fired (a list that acts on
// its row a moment after a key): it waits while such a timer is there, and
// not at all when none is, instead of a fixed time after every key.
//
// Qt tells the timers of one object only, and keeps no list of its objects;
// so while a TimerWatch lives, every object made is noted through the hooks
// that Qt keeps for tools (qtHookData: a function called as an object is
// made, one as it goes), and the event dispatcher tells each one's timers.

#include "support/wait_until.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

QT_BEGIN_NAMESPACE
// Qt's hooks for tools: [0] the layout's version, [1] the number of entries,
// [2] Qt's version, [3] called with each object made, [4] with each object
// that goes.
extern Q_CORE_EXPORT quintptr qtHookData[];
QT_END_NAMESPACE

namespace qv_test {

class TimerWatch {
public:
    TimerWatch()
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        if (qtHookData[kSize] <= kRemoveObject || qtHookData[kQtVersion] != QT_VERSION) {
            ADD_FAILURE() << "Qt's hooks for tools are not laid out as this Qt version's headers say";
            return;
        }
        State().previousAdd = qtHookData[kAddObject];
        State().previousRemove = qtHookData[kRemoveObject];
        qtHookData[kAddObject] = reinterpret_cast<quintptr>(&Added);
        qtHookData[kRemoveObject] = reinterpret_cast<quintptr>(&Removed);
        m_installed = true;
    }
    ~TimerWatch()
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        if (!m_installed)
            return;
        qtHookData[kAddObject] = State().previousAdd;
        qtHookData[kRemoveObject] = State().previousRemove;
        State().objects.clear();
    }
    TimerWatch(const TimerWatch&) = delete;
    TimerWatch& operator=(const TimerWatch&) = delete;

    // How long until the soonest timer falls due, of the objects made while
    // the watch lives, the application and its widgets, but the ignored
    // ones; none when no timer runs.
    std::optional<std::chrono::milliseconds> NextDue(const std::vector<const QObject*>& ignored = {}) const
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        if (dispatcher == nullptr)
            return std::nullopt;
        std::vector<QObject*> objects;
        {
            std::lock_guard<std::mutex> lock(State().mutex);
            objects.assign(State().objects.begin(), State().objects.end());
        }
        objects.push_back(QCoreApplication::instance());
        for (QWidget* widget : QApplication::allWidgets())
            objects.push_back(widget);
        std::optional<std::chrono::milliseconds> next;
        for (QObject* object : objects) {
            if (object == nullptr || std::find(ignored.begin(), ignored.end(), object) != ignored.end())
                continue;
            for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(object)) {
                const int left = dispatcher->remainingTime(timer.timerId);
                if (left >= 0 && (!next || std::chrono::milliseconds(left) < *next))
                    next = std::chrono::milliseconds(left);
            }
        }
        return next;
    }

private:
    enum Hook { kSize = 1, kQtVersion = 2, kAddObject = 3, kRemoveObject = 4 };
    using ObjectHook = void (*)(QObject*);

    struct Shared {
        std::mutex mutex;
        std::unordered_set<QObject*> objects;
        quintptr previousAdd = 0;
        quintptr previousRemove = 0;
    };
    static Shared& State()
    {
        static Shared shared;
        return shared;
    }

    // Called by Qt in the thread that makes or ends the object.
    static void Added(QObject* object)
    {
        quintptr previous = 0;
        {
            std::lock_guard<std::mutex> lock(State().mutex);
            State().objects.insert(object);
            previous = State().previousAdd;
        }
        if (previous != 0)
            reinterpret_cast<ObjectHook>(previous)(object);
    }
    static void Removed(QObject* object)
    {
        quintptr previous = 0;
        {
            std::lock_guard<std::mutex> lock(State().mutex);
            State().objects.erase(object);
            previous = State().previousRemove;
        }
        if (previous != 0)
            reinterpret_cast<ObjectHook>(previous)(object);
    }

    bool m_installed = false;
};

// Handles the events, timers included, until every timer of the program
// that falls due within the span from now (but the ignored ones) has fired,
// then the events those timers posted: without a timer due, at once. A timer
// of its own, started for the soonest one's time, fires after it (timers
// fire in the order they fall due), however late a loaded machine fires
// them; the event loop meanwhile sleeps.
inline void run_due_timers(const TimerWatch& watch, std::chrono::milliseconds span,
                           const std::vector<const QObject*>& ignored = {})
{
    QElapsedTimer clock;
    clock.start();
    handle_due_events();
    for (;;) {
        const std::optional<std::chrono::milliseconds> next = watch.NextDue(ignored);
        if (!next || next->count() > span.count() - clock.elapsed())
            return;
        QEventLoop loop;
        QTimer after;
        after.setSingleShot(true);
        after.setTimerType(Qt::PreciseTimer);
        QObject::connect(&after, &QTimer::timeout, &loop, &QEventLoop::quit);
        after.start(*next);
        loop.exec();
        handle_due_events();
    }
}

} // namespace qv_test
