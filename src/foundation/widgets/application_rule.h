#pragma once
// A rule that holds for every window of the program: an event filter on the
// application object, made its child (and so gone with it) and known by its
// name, so that it is installed once however often it is asked for.

#include <QCoreApplication>
#include <QObject>

namespace qv {

class ApplicationRule : public QObject {
public:
    // The filter installed on the application object; Install makes it.
    ApplicationRule(QCoreApplication& application, const char* name);

    // Whether a rule of that name is installed on the application object.
    static bool Installed(const char* name);

    // Installs Rule, made as Rule(application, name), unless a rule of that
    // name is installed; nothing without an application object.
    template <class Rule>
    static void Install(const char* name)
    {
        QCoreApplication* application = QCoreApplication::instance();
        if (application != nullptr && !Installed(name))
            new Rule(*application, name);
    }
};

} // namespace qv
