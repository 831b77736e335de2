/*
 * Makes an application-wide event filter a named direct child of the application object; Installed
 * looks for that name among direct children only, so Install adds each rule once.
 */
#include "foundation/widgets/application_rule.h"

qv::ApplicationRule::ApplicationRule(QCoreApplication& application, const char* name) : QObject(&application)
{
    setObjectName(QLatin1String(name));
    application.installEventFilter(this);
}

bool qv::ApplicationRule::Installed(const char* name)
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr
           && application->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly) != nullptr;
}
