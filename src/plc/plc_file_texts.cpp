/*
 * Looks up a message by key in the "plc files" language section and fills in its placeholders.
 */
#include "plc/plc_file_texts.h"

#include "foundation/lang_strings.h"

std::string plc_file_text(const char* key, std::initializer_list<std::string_view> args)
{
    std::string text;
    if (!lang_section_text("plc files", key, text))
        return "???";
    return format_text(text, args);
}
