#pragma once
// A rule of every window (application_rule.h) installed for a test case and
// taken off the application afterwards: the application object outlives the
// case.

#include <QCoreApplication>
#include <QObject>

namespace qv_test {

class ScopedApplicationRule {
public:
    // Runs install (one of the rules' installers) and keeps what it added.
    explicit ScopedApplicationRule(void (*install)())
    {
        const QObjectList before = QCoreApplication::instance()->children();
        install();
        for (QObject* child : QCoreApplication::instance()->children())
            if (!before.contains(child))
                m_rule = child;
    }
    ~ScopedApplicationRule() { delete m_rule; }
    ScopedApplicationRule(const ScopedApplicationRule&) = delete;
    ScopedApplicationRule& operator=(const ScopedApplicationRule&) = delete;

private:
    QObject* m_rule = nullptr;
};

} // namespace qv_test
