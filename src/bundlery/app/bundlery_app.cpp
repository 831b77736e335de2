#include "bundlery/app/bundlery_app.h"

#include <cstdio>

#include "bundlery/app/bundlery_dlg.h"
#include "bundlery/app/packer_qt_language.h"
#include "bundlery/app/qt_packer_messages.h"
#include "foundation/debug_assert.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/accessible_names.h"
#include "foundation/widgets/keys_to_owner.h"
#include "foundation/widgets/screen_fit.h"

namespace qv::packer {

CBundleryApp theApp;

bool CBundleryApp::InitInstance(const std::string& command_line, const std::string& system_locale)
{
    choose_packer_language(system_locale);

    // Every window keeps within the screen, its frame included.
    const qv::WindowsWithinScreen withinScreen;
    // A window that closes hands the keys to the window it stood over.
    qv::hand_keys_to_owners();
    // A screen reader names every control.
    qv::name_controls_for_screen_readers();
    QtPackerMessages messages;
    qv::ScopedUserMessages installed(messages);

    CBundleryDlg dlg(command_line);
    messages.set_parent(&dlg);
    if (dlg.exec() < 0)
        qv::trace_message("Warning: dialog creation failed, so application is terminating unexpectedly.\n");

    if (const auto& verified = dlg.session().start_verification()) {
        if (!verified->cancelled)
            std::printf("%s\n", verified->text.c_str());
        m_exitCode = verified->valid ? 0 : 1;
    }
    return false;
}

} // namespace qv::packer
