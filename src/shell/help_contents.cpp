#include "shell/help_contents.h"

#include "shell/desktop_open.h"

namespace qv {

std::string help_index_path(const std::string& programFolder)
{
    return programFolder + "/help/index.html";
}

void open_help_contents(const std::string& programFolder)
{
    open_on_desktop(help_index_path(programFolder));
}

} // namespace qv
