/*
 * Each counter forwards to one template per direction, which widens a character to an unsigned
 * code, so a char byte above 127 is never a blank.
 */
#include "foundation/text_blanks.h"

#include <cstdint>

namespace {

inline std::uint32_t code_of(char c) { return static_cast<unsigned char>(c); }
inline std::uint32_t code_of(wchar_t c) { return static_cast<std::uint32_t>(c); }

template <class CharT>
std::size_t leading(const CharT* text)
{
    std::size_t n = 0;
    if (text) {
        // NUL, code 0, fails the lower bound and ends the count.
        while (code_of(text[n]) >= 1 && code_of(text[n]) <= 32)
            ++n;
    }
    return n;
}

template <class CharT>
std::size_t trailing(const CharT* text, std::size_t length)
{
    if (!text)
        return 0;
    std::size_t n = 0;
    // Here code 0 counts too, and length bounds the walk: "ab \0" with length 4 gives 2.
    while (n < length && code_of(text[length - 1 - n]) <= 32)
        ++n;
    return n;
}

} // namespace

std::size_t count_leading_blanks(const char* text) { return leading(text); }
std::size_t count_leading_blanks(const wchar_t* text) { return leading(text); }
std::size_t count_trailing_blanks(const char* text, std::size_t length) { return trailing(text, length); }
std::size_t count_trailing_blanks(const wchar_t* text, std::size_t length) { return trailing(text, length); }
