#include "shell/desktop_open.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace qv {
namespace {

DesktopOpener& installed_opener()
{
    static DesktopOpener opener;
    return opener;
}

} // namespace

bool open_on_desktop(const std::string& path)
{
    if (installed_opener())
        return installed_opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void set_desktop_opener(DesktopOpener opener)
{
    installed_opener() = std::move(opener);
}

} // namespace qv
