#pragma once
// Waiting in a test for something the event loop or another thread brings
// about: the events are handled until the condition holds, for at most a
// deadline far beyond what any machine needs, so a loaded machine only takes
// longer and a test never relies on how much a fixed pause gets done.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace qv_test {

// How long a test waits for a condition before it counts as never met.
inline constexpr std::chrono::seconds kWaitDeadline{30};
// The same in milliseconds, for Qt's own waits (QTest::qWaitForWindowActive).
inline constexpr int kWaitDeadlineMs = static_cast<int>(std::chrono::milliseconds(kWaitDeadline).count());

// How often a wait looks at its condition while no event comes: for what
// another thread or process brings about without an event of this thread.
inline constexpr std::chrono::milliseconds kWaitLook{5};

// Handles events until done() holds or the deadline passes; done()'s last value.
// Between events the thread waits for the next one, woken at least every
// kWaitLook to look; without an event loop it leaves the processor to other
// threads between looks.
template <class Condition>
bool wait_until(Condition done, std::chrono::milliseconds deadline = kWaitDeadline)
{
    QElapsedTimer clock;
    clock.start();
    if (done())
        return true;
    QTimer look;
    const bool loop = QAbstractEventDispatcher::instance() != nullptr;
    if (loop)
        look.start(kWaitLook);
    while (!done()) {
        if (clock.elapsed() >= deadline.count())
            return done();
        if (loop)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        else
            std::this_thread::yield();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

} // namespace qv_test
