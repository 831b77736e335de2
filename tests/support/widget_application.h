#pragma once
// A widget application object for tests of windows and dialogs, created once
// per test binary on the offscreen platform unless the environment names another.

#include <QApplication>

#include <clocale>

namespace qv_test {

inline void ensure_widget_application()
{
    if (QApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quillvane_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    std::setlocale(LC_NUMERIC, "C");
}

// A first member (or base) of a test fixture that holds widgets, so the
// application object exists before they are constructed.
struct WidgetApplication {
    WidgetApplication() { ensure_widget_application(); }
};

} // namespace qv_test
