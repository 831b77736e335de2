#include "shell/help_contents.h"

#include "shell/desktop_open.h"

namespace qv {

std::string help_index_path(const std::string& programFolder)
{
    return programFolder + "/help/index.html";
}

bool open_help_contents(const std::string& programFolder)
{
    return open_on_desktop_or_tell(help_index_path(programFolder));
}

} // namespace qv
