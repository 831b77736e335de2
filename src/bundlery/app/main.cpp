// bundlery: checks a web export of Quillvane pages and packs it into a
// verified zip archive; "bundlery /verif archive.zip" verifies an archive.

#include <clocale>
#include <iostream>
#include <memory>
#include <optional>

#include <QApplication>
#include <QLocale>

#include "bundlery/app/bundlery_app.h"
#include "bundlery/command_line.h"
#include "bundlery/packer_version.h"
#include "foundation/program_options.h"
#include "foundation/qt/no_display_exit.h"

int main(int argc, char** argv)
{
    // Answered before the application object exists, so without a display.
    if (const std::optional<int> answered = qv::answer_early_options(
            argc, argv, {"bundlery", qv::packer::kPackerVersion, qv::packer::kPackerUsage}, std::cout, std::cerr))
        return *answered;

    qv::ProgramArguments arguments(argc, argv);
    const std::unique_ptr<QApplication> app = qv::make_application<QApplication>("bundlery", arguments);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Bundlery"));
    QApplication::setOrganizationName(QStringLiteral("KORVESSA"));
    qv::packer::theApp.InitInstance(qv::packer::join_arguments(arguments.program_words()),
                                    QLocale::system().name().toStdString());
    return qv::packer::theApp.exit_code();
}
