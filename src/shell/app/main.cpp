// quillvane: draws the web operator-panel pages of PLCs and exports them for
// the PLC's web server. "quillvane page.qvb" opens the page.

#include "shell/program_version.h"
#include "shell/quillvane_app.h"

#include "foundation/program_options.h"
#include "foundation/qt/no_display_exit.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/qt_dialog_messages.h"

#include <QApplication>

#include <clocale>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr char kUsage[] =
    "Usage: quillvane [PAGE.qvb]\n"
    "Draws the web operator-panel pages of PLCs, binds them to the variables of a PLC project\n"
    "and exports them as HTML pages for the PLC's web server. PAGE.qvb opens that page file;\n"
    "it may also be given as a file address of this computer, such as\n"
    "file:///home/me/my%20page.qvb. One page is opened: the words after it, and a word\n"
    "before -- that starts with '-' and is no option of quillvane or Qt, are not opened;\n"
    "the program names them on standard error.\n"
    "\n"
    "Options:\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "  --           end of the options: the word after it is the page, even one that\n"
    "               starts with '-' (quillvane -- -plan.qvb)\n"
    "Qt's own options, such as -platform NAME or -style NAME, work as well (before --).\n";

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

    qv::ProgramArguments arguments(argc, argv);
    const std::unique_ptr<QApplication> application = qv::make_application<QApplication>("quillvane", arguments);
    // Numbers in files and records never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    qv::QtDialogMessages messages;
    qv::ScopedUserMessages dialogs(messages);
    QStringList words;
    for (const std::string& word : arguments.program_words())
        words << QString::fromLocal8Bit(word);
    CQuillvaneApp app;
    return app.Run(words);
}
