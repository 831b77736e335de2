#pragma once
// A GUI application object for drawing and font tests, created once per test
// binary on the offscreen platform unless the environment names another.

#include <QGuiApplication>

namespace qv_test {

inline void ensure_gui_application()
{
    if (QGuiApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quillvane_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace qv_test
