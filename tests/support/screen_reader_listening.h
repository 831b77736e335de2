#pragma once
// Assistive technology listening for the length of a scope, as a screen
// reader on the accessibility bus makes the program see it:
// QAccessible::isActive() holds, and every event the program announces goes
// to the scope's listener instead of the platform's bridge. The handler and
// the state from before come back when the scope ends.

#include <QAccessible>

#include <functional>
#include <utility>

namespace qv_test {

class ScreenReaderListening {
public:
    explicit ScreenReaderListening(std::function<void(QAccessibleEvent*)> heard = {})
        : m_heard(std::move(heard)), m_wasActive(QAccessible::isActive()), m_outer(s_current)
    {
        s_current = this;
        m_previous = QAccessible::installUpdateHandler(&Hear);
        QAccessible::setActive(true);
    }
    ~ScreenReaderListening()
    {
        QAccessible::installUpdateHandler(m_previous);
        QAccessible::setActive(m_wasActive);
        s_current = m_outer;
    }
    ScreenReaderListening(const ScreenReaderListening&) = delete;
    ScreenReaderListening& operator=(const ScreenReaderListening&) = delete;

    // Whether the program now takes assistive technology as listening.
    static bool Listening() { return QAccessible::isActive(); }

private:
    static void Hear(QAccessibleEvent* event)
    {
        if (s_current != nullptr && s_current->m_heard)
            s_current->m_heard(event);
    }

    std::function<void(QAccessibleEvent*)> m_heard;
    bool m_wasActive;
    ScreenReaderListening* m_outer;
    QAccessible::UpdateHandler m_previous = nullptr;
    static inline ScreenReaderListening* s_current = nullptr;
};

} // namespace qv_test
