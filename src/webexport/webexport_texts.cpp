#include "webexport/webexport_texts.h"

#include "foundation/lang_strings.h"

namespace qv {

std::string webexport_text(const std::string& key)
{
    std::string text;
    if (!lang_section_text("webexport", key, text))
        return "???";
    return text;
}

} // namespace qv
