#pragma once
// Running the packer's dialog in a test: the widget application, and showing
// the dialog until its start work is done.

#include <QApplication>

#include "bundlery/app/bundlery_dlg.h"
#include "support/wait_until.h"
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
    const bool started = qv_test::wait_until([&] { return dlg.started(); });
    application().processEvents();
    return started;
}

} // namespace fixture
