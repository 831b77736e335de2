#include "shell/desktop_open.h"

#include "shell/process_launch.h"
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

bool open_on_desktop(const std::string& path, std::function<void()> failed)
{
    if (installed_opener())
        return installed_opener()(path);
#if defined(Q_OS_LINUX)
    // xdg-open returns once a program has taken the file or folder, or exits
    // with an error when there is none (a started xdg-open alone says nothing).
    const ProcessLaunch launch{"xdg-open", {path}, {}};
    return start_watched(launch, [failed = std::move(failed)](std::optional<int> exitCode) {
        if (exitCode != 0 && failed)
            failed();
    });
#else
    (void)failed;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
#endif
}

bool open_on_desktop_or_tell(const std::string& path)
{
    const auto tell = [path] {
        message_box(format_text(shell_text("cannot_open"), {path}), MessageButtons::Ok, MessageIcon::Error);
    };
    std::error_code error;
    if (std::filesystem::exists(path, error) && open_on_desktop(path, tell))
        return true;
    tell();
    return false;
}

void set_desktop_opener(DesktopOpener opener)
{
    installed_opener() = std::move(opener);
}

DesktopOpener desktop_opener()
{
    return installed_opener();
}

} // namespace qv
