#pragma once
// Running the packer's dialog in a test: the widget application, and showing
// the dialog until its start work is done.

#include <chrono>

#include <QApplication>

#include "bundlery/app/bundlery_dlg.h"
#include "support/widget_application.h"

namespace fixture {

inline QApplication& application()
{
    qv_test::ensure_widget_application();
    return *qApp;
}

// Shows the dialog and lets the event loop run until its start work is done.
inline bool show_and_start(qv::packer::CBundleryDlg& dlg)
{
    dlg.show();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!dlg.started() && std::chrono::steady_clock::now() < until)
        application().processEvents(QEventLoop::AllEvents, 10);
    application().processEvents();
    return dlg.started();
}

} // namespace fixture
