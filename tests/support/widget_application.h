#pragma once
// A widget application object for tests of windows and dialogs.

#include <QApplication>

#include <clocale>

#include "test_application.h"

namespace qv_test {

inline void ensure_widget_application()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    ensure_application<QApplication>();
    std::setlocale(LC_NUMERIC, "C");
}

// A first member (or base) of a test fixture that holds widgets, so the
// application object exists before they are constructed.
struct WidgetApplication {
    WidgetApplication() { ensure_widget_application(); }
};

} // namespace qv_test
