// bundlery: checks a web export of Quillvane pages and packs it into a
// verified zip archive; "bundlery /verif archive.zip" verifies an archive.

#include <clocale>

#include <QApplication>

#include "bundlery/app/bundlery_app.h"
#include "bundlery/command_line.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Bundlery"));
    QApplication::setOrganizationName(QStringLiteral("KORVESSA"));
    qv::packer::theApp.InitInstance(qv::packer::join_arguments(argc, argv));
    return qv::packer::theApp.exit_code();
}
