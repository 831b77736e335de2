#pragma once
// Waiting in a test for something the event loop or another thread brings
// about: the events are handled until the condition holds, for at most a
// deadline far beyond what any machine needs, so a loaded machine only takes
// longer and a test never relies on how much a fixed pause gets done.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace qv_test {

// How long a test waits for a condition before it counts as never met.
inline constexpr std::chrono::seconds kWaitDeadline{30};

// Handles events until done() holds or the deadline passes; done()'s last value.
template <class Condition>
bool wait_until(Condition done, std::chrono::milliseconds deadline = kWaitDeadline)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() >= deadline.count())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!done())
            std::this_thread::yield(); // leaves the processor to other threads between looks
    }
    return true;
}

// Handles the events that are due now and those they post in turn, for a
// few rounds and without a clock: what a check that something does NOT
// happen waits for.
inline void handle_due_events(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Handles events, timers included, until every timer that is due within the
// span from now has fired, then the events those timers posted: what a test
// waits for after a key before it reads what the key's delayed work left (a
// list that acts on its row a moment after a key). A timer of its own,
// started now for the span, fires after each of those (timers fire in the
// order they fall due), however late a loaded machine fires them all; the
// event loop meanwhile sleeps while nothing is due.
inline void run_timers_due_within(std::chrono::milliseconds span)
{
    QEventLoop loop;
    QTimer after;
    after.setSingleShot(true);
    after.setTimerType(Qt::PreciseTimer);
    QObject::connect(&after, &QTimer::timeout, &loop, &QEventLoop::quit);
    after.start(span);
    loop.exec();
    handle_due_events();
}

} // namespace qv_test
