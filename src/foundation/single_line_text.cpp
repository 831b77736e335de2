/*
 * Copies the text byte by byte, turning each line break of any kind into one blank.
 */
#include "foundation/single_line_text.h"

namespace qv {

std::string single_line_text(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            // Skipping the LF of a CR LF pair gives "a\r\nb" one blank: "a b".
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += ' ';
        } else if (c == '\n') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace qv
