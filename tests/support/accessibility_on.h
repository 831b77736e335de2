#pragma once
// Qt's accessibility turned on for a scope, as the platform turns it on when
// a screen reader listens on the accessibility bus: QAccessible::isActive()
// holds, and the events the program sends reach the update handler
// installed (QAccessible::installUpdateHandler), which Qt calls only then.
// Needs Qt's platform interface (link Qt6::GuiPrivate).

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace qv_test {

class AccessibilityOn {
public:
    AccessibilityOn() : m_platform(platform())
    {
        if (m_platform != nullptr) {
            m_was = m_platform->isActive();
            m_platform->setActive(true);
        }
    }
    ~AccessibilityOn()
    {
        if (m_platform != nullptr)
            m_platform->setActive(m_was);
    }
    AccessibilityOn(const AccessibilityOn&) = delete;
    AccessibilityOn& operator=(const AccessibilityOn&) = delete;

    // Whether the platform has accessibility to turn on.
    bool On() const { return m_platform != nullptr && m_platform->isActive(); }

private:
    static QPlatformAccessibility* platform()
    {
        QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
        return integration != nullptr ? integration->accessibility() : nullptr;
    }

    QPlatformAccessibility* m_platform;
    bool m_was = false;
};

} // namespace qv_test
