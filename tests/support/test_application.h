#pragma once
// The application object of a test binary, created once on the offscreen
// platform unless the environment names another. App is QGuiApplication for
// drawing tests, QApplication for windows and dialogs.

#include <QCoreApplication>

namespace qv_test {

template <class App>
void ensure_application()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quillvane_test";
    static char* argv[] = {name, nullptr};
    static App* app = new App(argc, argv);
    (void)app;
}

} // namespace qv_test
