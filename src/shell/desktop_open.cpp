#include "shell/desktop_open.h"

#include "shell/shell_texts.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <filesystem>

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

bool open_on_desktop_or_tell(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::exists(path, error) && open_on_desktop(path))
        return true;
    message_box(format_text(shell_text("cannot_open"), {path}), MessageButtons::Ok, MessageIcon::Error);
    return false;
}

void set_desktop_opener(DesktopOpener opener)
{
    installed_opener() = std::move(opener);
}

} // namespace qv
