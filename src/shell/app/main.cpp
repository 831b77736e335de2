// quillvane: draws the web operator-panel pages of PLCs and exports them for
// the PLC's web server. "quillvane page.qvb" opens the page.

#include "shell/program_version.h"
#include "shell/quillvane_app.h"

#include "foundation/program_options.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/qt_dialog_messages.h"

#include <QApplication>

#include <clocale>
#include <iostream>
#include <optional>

namespace {

constexpr char kUsage[] =
    "Usage: quillvane [PAGE.qvb]\n"
    "Draws the web operator-panel pages of PLCs, binds them to the variables of a PLC project\n"
    "and exports them as HTML pages for the PLC's web server. PAGE.qvb opens that page file.\n"
    "\n"
    "Options:\n"
    "  --help       print this help and exit\n"
    "  --version    print the version and exit\n"
    "Qt's own options, such as -platform NAME or -style NAME, work as well.\n";

} // namespace

int main(int argc, char** argv)
{
    // Answered before the application object exists, so without a display.
    if (const std::optional<int> answered =
            qv::answer_early_options(argc, argv, {"quillvane", kQuillvaneVersion, kUsage}, std::cout, std::cerr))
        return *answered;
    // The desktop entry this program's windows belong to (a Wayland compositor
    // finds the icon through it).
    QGuiApplication::setDesktopFileName(QStringLiteral(QV_DESKTOP_ID));

    QApplication application(argc, argv);
    // Numbers in files and records never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    qv::QtDialogMessages messages;
    qv::ScopedUserMessages dialogs(messages);
    CQuillvaneApp app;
    return app.Run(QApplication::arguments());
}
