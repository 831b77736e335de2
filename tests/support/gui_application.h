#pragma once
// A GUI application object for drawing and font tests.

#include <QGuiApplication>

#include "test_application.h"

namespace qv_test {

inline void ensure_gui_application()
{
    ensure_application<QGuiApplication>();
}

} // namespace qv_test
