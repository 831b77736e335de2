/*
 * Installs an accessibility update handler that sends name and description changes itself, as a
 * PropertyChange signal carrying the new text on the bridge's bus connection. Other events, and
 * those send_whole declines, go to the handler installed before or, without one, to the platform's
 * accessibility bridge. Installation happens once, recorded in the shared statics.
 */
#include "foundation/qt/reader_property_changes.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>
#include <QVariant>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace qv {

namespace {

// The name Qt's bridge gives its connection to the accessibility bus, and the
// paths it gives the objects it serves there.
constexpr const char* kBridgeConnection = "a11y";
constexpr const char* kObjectPathPrefix = "/org/a11y/atspi/accessible/";
constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";

// Handler returned by installUpdateHandler; null when none was installed before.
QAccessible::UpdateHandler s_before = nullptr;
bool s_installed = false;

void qt_way(QAccessibleEvent* event)
{
    if (s_before != nullptr) {
        s_before(event);
        return;
    }
    // Without a prior handler the event goes straight to the platform bridge; nothing happens when
    // there is no integration or bridge.
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    if (QPlatformAccessibility* bridge = platform != nullptr ? platform->accessibility() : nullptr)
        bridge->notifyAccessibilityUpdate(event);
}

// Sends the change with its text; false when it cannot (no bridge, or the
// object is the application, which the bridge names otherwise).
bool send_whole(QAccessibleEvent* event)
{
    const bool name = event->type() == QAccessible::NameChanged;
    QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
    if (!bus.isConnected() || !QAccessible::isActive())
        return false;
    QAccessibleInterface* iface = event->accessibleInterface();
    if (iface == nullptr || !iface->isValid() || iface->role() == QAccessible::Application)
        return false;
    // The path is the prefix plus the interface's unique id, so id 42 gives
    // /org/a11y/atspi/accessible/42.
    const QString path = QString::fromLatin1(kObjectPathPrefix) + QString::number(QAccessible::uniqueId(iface));
    QDBusMessage change = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("PropertyChange"));
    // The last argument names the application: the connection's unique bus name with the root
    // object's path.
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(QString::fromLatin1(kRootPath));
    application.endStructure();
    // Arguments in order: the property name, two zero integers, the new text wrapped as a variant,
    // and the application structure.
    change << QString::fromLatin1(name ? "accessible-name" : "accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(iface->text(name ? QAccessible::Name : QAccessible::Description)))
           << QVariant::fromValue(application);
    return bus.send(change);
}

void update(QAccessibleEvent* event)
{
    const QAccessible::Event type = event->type();
    if ((type == QAccessible::NameChanged || type == QAccessible::DescriptionChanged) && send_whole(event))
        return;
    qt_way(event);
}

} // namespace

void tell_property_changes_whole()
{
    if (s_installed)
        return;
    s_before = QAccessible::installUpdateHandler(update);
    s_installed = true;
}

bool tells_property_changes_whole()
{
    return s_installed;
}

} // namespace qv
