#include "shell/help_contents.h"

#include "shell/desktop_open.h"
#include "shell/shell_texts.h"

namespace qv {

std::string help_index_path(const std::string& programFolder)
{
    // A page of its own per language: a desktop's opener may drop an
    // address's "#section", so the page is named, never a section of it.
    return programFolder + "/help/" + shell_text("help_page");
}

bool open_help_contents(const std::string& programFolder)
{
    return open_on_desktop_or_tell(help_index_path(programFolder));
}

} // namespace qv
