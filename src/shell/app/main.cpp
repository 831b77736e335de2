// quillvane: draws the web operator-panel pages of PLCs and exports them for
// the PLC's web server. "quillvane page.qvb" opens the page.

#include "shell/program_version.h"
#include "shell/quillvane_app.h"

#include "foundation/paths.h"
#include "foundation/program_options.h"
#include "foundation/qt/no_display_exit.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/qt_dialog_messages.h"

#include <QApplication>

#include <clocale>
#include <filesystem>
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

// The usage, and where the installed package keeps its sample pages and their
// PLC project (a build folder has none beside it, and says nothing of them).
std::string usage_text()
{
    std::string usage = kUsage;
    std::string program_folder;
    if (!GetModuleFolder(program_folder))
        return usage;
    const std::string examples = qv::lexically_normal_path(program_folder + "/" QV_EXAMPLES_FROM_PROGRAM);
    std::error_code ec;
    if (std::filesystem::is_directory(examples + "/pages", ec)) {
        usage += "\nSample pages, with the PLC project they are bound to, are in\n  " + examples
                 + "/pages/\n(copy the folder " + examples + " to a folder of your own to change them).\n";
    }
    return usage;
}

} // namespace

int main(int argc, char** argv)
{
    // Answered before the application object exists, so without a display.
    const std::string usage = usage_text();
    if (const std::optional<int> answered =
            qv::answer_early_options(argc, argv, {"quillvane", kQuillvaneVersion, usage.c_str()}, std::cout, std::cerr))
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
