#include "shell/shell_texts.h"

#include "foundation/lang_strings.h"

namespace {

std::string section_text(const std::string& section, const std::string& key)
{
    std::string text;
    if (!lang_section_text(section, key, text))
        return "???";
    return text;
}

} // namespace

std::string shell_text(const std::string& key)
{
    return section_text("shell", key);
}

std::string menu_text(const std::string& key)
{
    return section_text("menu 128", key);
}

std::string command_caption(unsigned id)
{
    return menu_text(std::to_string(id));
}
