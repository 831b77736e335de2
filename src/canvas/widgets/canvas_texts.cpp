#include "canvas/widgets/canvas_texts.h"

#include "foundation/lang_strings.h"

namespace qv {

QString canvas_text(const char* key)
{
    std::string text;
    if (!lang_section_text("canvas window", key, text))
        text = "???";
    return QString::fromStdString(text);
}

} // namespace qv
