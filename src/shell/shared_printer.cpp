#include "shell/shared_printer.h"

#include <QCoreApplication>
#include <QPrinter>

namespace qv {
namespace {

QPrinter* g_printer = nullptr;

void drop_printer()
{
    delete g_printer;
    g_printer = nullptr;
}

} // namespace

QPrinter& shared_printer()
{
    // Made on first use and dropped with the application object, while the
    // print system is still there.
    if (g_printer == nullptr) {
        g_printer = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine(drop_printer);
    }
    return *g_printer;
}

} // namespace qv
