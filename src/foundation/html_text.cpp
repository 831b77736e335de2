/*
 * Byte-level helpers shared by the formatted-text code: ASCII-only case comparison, trimming of
 * blanks, UTF-8 stepping forwards and backwards, and decoding of one character. Malformed or
 * cut-off sequences are treated as one-byte characters, and html_code_point reports such a byte as
 * U+FFFD.
 */
#include "foundation/html_text.h"

namespace {

char ascii_lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length a lead byte announces (1 for ASCII and for bytes that lead nothing).
std::size_t announced_length(unsigned char lead)
{
    // 0xC0, 0xC1 and bytes above 0xF4 are never leads, so they count as one-byte characters like
    // stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

} // namespace

bool html_equal_ignoring_case(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && html_starts_ignoring_case(a, b);
}

bool html_starts_ignoring_case(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (ascii_lower(text[i]) != ascii_lower(prefix[i]))
            return false;
    return true;
}

bool html_is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view html_trim(std::string_view text)
{
    while (!text.empty() && html_is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && html_is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::size_t html_char_length(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    const std::size_t length = announced_length(static_cast<unsigned char>(text[pos]));
    // A sequence cut by the end of the text, or one with a byte that is no continuation, makes its
    // lead a character of its own: "\xC3A" gives 1.
    if (pos + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if (!is_continuation(static_cast<unsigned char>(text[pos + i])))
            return 1;
    return length;
}

std::size_t html_last_char_length(std::string_view text)
{
    if (text.empty())
        return 0;
    // Step back over at most three continuation bytes to a lead byte whose
    // sequence ends exactly at the end of the text.
    for (std::size_t back = 2; back <= 4 && back <= text.size(); ++back) {
        // back is the candidate length; for "a\xC3\xA9", back 2 finds the lead 0xC3 whose sequence
        // is 2 bytes, so 2 is returned, while a non-continuation byte stops the search and gives
        // 1.
        const std::size_t start = text.size() - back;
        if (!is_continuation(static_cast<unsigned char>(text[start + 1])))
            break;
        if (html_char_length(text, start) == back)
            return back;
    }
    return 1;
}

char32_t html_code_point(std::string_view text, std::size_t pos)
{
    const std::size_t length = html_char_length(text, pos);
    // Length 1 with a byte of 0x80 or more means a lone or invalid byte, reported as U+FFFD.
    if (length == 0 || (length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80))
        return 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[pos + i])); };
    // The lead byte keeps 7, 5, 4 or 3 bits; each continuation byte 6.
    static constexpr char32_t kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
    // kLeadBits is indexed by length minus 1: for "\xE2\x82\xAC" the lead keeps 0x2 and each other
    // byte 6 bits, giving 0x20AC.
    char32_t code = byte(0) & kLeadBits[length - 1];
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (byte(i) & 0x3F);
    return code;
}
