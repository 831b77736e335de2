#pragma once
// Ends an event loop that runs past a deadline (with exit code 1), so that a
// case whose loop should have ended fails instead of holding the tests up.

#include "support/wait_until.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

namespace qv_test {

class LoopDeadline {
public:
    explicit LoopDeadline(std::chrono::milliseconds deadline = 2 * kWaitDeadline)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_passed = true;
            QCoreApplication::exit(1);
        });
        m_timer.start(deadline);
    }
    LoopDeadline(const LoopDeadline&) = delete;
    LoopDeadline& operator=(const LoopDeadline&) = delete;

    // Whether the loop ran on past the deadline.
    bool Passed() const { return m_passed; }

private:
    QTimer m_timer;
    bool m_passed = false;
};

} // namespace qv_test
