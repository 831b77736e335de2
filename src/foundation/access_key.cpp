/*
 * Strips, doubles and collects the "&" marks of captions in one pass over the bytes each; only
 * access_keys reads UTF-8, so a marked character keeps all its bytes.
 */
#include "foundation/access_key.h"

#include <algorithm>

namespace qv {

namespace {

// The length of the UTF-8 sequence that starts with this byte (1 for a byte
// that starts none).
std::size_t sequence_length(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::string without_access_key(std::string_view caption)
{
    std::string text;
    text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // A lone "&" at the very end is dropped ("Save&" reads "Save"); otherwise the
            // character after a mark is kept, so "a&&b" gives "a&b".
            if (i + 1 == caption.size())
                break;
            ++i;
        }
        text += caption[i];
    }
    return text;
}

std::string escape_access_keys(std::string_view text)
{
    std::string caption;
    caption.reserve(text.size());
    for (const char c : text) {
        if (c == '&')
            caption += '&';
        caption += c;
    }
    return caption;
}

std::vector<std::string> access_keys(std::string_view caption)
{
    std::vector<std::string> keys;
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        ++i;
        // A "&&" is a plain "&" and marks no key: "&&x&y" gives only "y".
        if (caption[i] == '&')
            continue;
        // Clamped so a sequence cut short by the end of the caption takes only the bytes left; i
        // then skips its trailing bytes.
        const std::size_t length = std::min(sequence_length(static_cast<unsigned char>(caption[i])), caption.size() - i);
        keys.emplace_back(caption.substr(i, length));
        i += length - 1;
    }
    return keys;
}

} // namespace qv
