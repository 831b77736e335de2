/*
 * Implements the escaping once as templates over the character type; the public overloads only
 * pick the twin, check the table, and turn a null pointer into a failure (unescape) or an empty
 * text (escape). unescape walks the text with unescape_char, one escape at a time, and escape
 * writes each character as is, as a backslash and its table letter, or through append_hex. The
 * built-in escapes are tried before the table, so a table letter that is a digit, "x", "u" or
 * backslash is never read back.
 */
#include "foundation/c_escape.h"

#include "foundation/debug_assert.h"
#include "foundation/numbers_parse.h"

#include <cstdint>
#include <type_traits>

namespace {

// Goes through the unsigned type, so a char byte 0xE9 becomes 233, not a negative value; the range
// tests in escape rely on this.
template <class CharT>
std::uint32_t code_of(CharT c)
{
    return static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<CharT>>(c));
}

template <class CharT>
constexpr bool is_wide = !std::is_same_v<CharT, char>;

template <class CharT>
void check_pairs(std::basic_string_view<CharT> pairs)
{
    QV_ASSERT(pairs.size() % 2 == 0);
}

// Value of `digits` hexadecimal digits at text[from], or -1.
template <class CharT>
long read_hex(std::basic_string_view<CharT> text, std::size_t from, int digits)
{
    // Too few characters left for the digits asked ("\x4" at the end of a text) fails instead of
    // reading past the end.
    if (text.size() < from + static_cast<std::size_t>(digits))
        return -1;
    long v = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = hex_digit_value(code_of(text[from + static_cast<std::size_t>(i)]));
        if (d < 0)
            return -1;
        // High digit first: "1B" gives 1 * 16 + 11 = 27.
        v = v * 16 + d;
    }
    return v;
}

template <class CharT>
int unescape_char(std::basic_string_view<CharT> t, CharT& ch, std::basic_string_view<CharT> pairs)
{
    // 0 means no escape starts here; a backslash with nothing after it is a bad escape (-1).
    if (t.empty() || t[0] != CharT('\\'))
        return 0;
    if (t.size() < 2)
        return -1;
    const CharT c = t[1];
    if (c == CharT('\\')) {
        ch = CharT('\\');
        return 2;
    }
    // A decimal escape always takes three digits: "\065" gives 65, while "\0ab" and "\300" (300)
    // fail.
    if (decimal_digit_value(code_of(c)) >= 0) {
        if (t.size() < 4)
            return -1;
        int v = 0;
        for (std::size_t i = 1; i <= 3; ++i) {
            const int d = decimal_digit_value(code_of(t[i]));
            if (d < 0)
                return -1;
            v = v * 10 + d;
        }
        if (v >= 256)
            return -1;
        ch = static_cast<CharT>(v);
        return 4;
    }
    if (c == CharT('x')) {
        // Exactly two hex digits: "\x41" takes 4 characters and gives 65.
        const long v = read_hex(t, 2, 2);
        if (v < 0)
            return -1;
        ch = static_cast<CharT>(v);
        return 4;
    }
    if (c == CharT('u')) {
        if constexpr (!is_wide<CharT>) {
            return -1;
        } else {
            const long v = read_hex(t, 2, 4);
            if (v < 0)
                return -1;
            if constexpr (std::is_same_v<CharT, wchar_t>) {
                // A wide string holds code points: join a surrogate pair.
                if (v >= 0xD800 && v <= 0xDBFF && t.size() >= 12 && t[6] == L'\\' && t[7] == L'u') {
                    const long low = read_hex(t, 8, 4);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        ch = static_cast<wchar_t>(0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00));
                        return 12;
                    }
                }
            }
            ch = static_cast<CharT>(v);
            return 6;
        }
    }
    // Table letters are looked up last, and the first pair whose letter matches wins.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i + 1] == c) {
            ch = pairs[i];
            return 2;
        }
    }
    // "\q" with no "q" in the table is a bad escape.
    return -1;
}

template <class CharT>
bool unescape(std::basic_string<CharT>& out, std::basic_string_view<CharT> text,
              std::basic_string_view<CharT> pairs, bool lenient)
{
    check_pairs(pairs);
    std::basic_string<CharT> result;
    result.reserve(text.size());
    bool valid = true;
    std::size_t i = 0;
    while (i < text.size()) {
        CharT ch{};
        // On -1 only the backslash is copied and the walk resumes at the next character, so "\q"
        // stays "\q" and only the result flag records it.
        const int n = unescape_char(text.substr(i), ch, pairs);
        if (n > 0) {
            result += ch;
            i += static_cast<std::size_t>(n);
        } else {
            if (n < 0)
                valid = false;
            result += text[i++];
        }
    }
    // out is assigned even after a bad escape, so a strict caller still gets the partial decoding.
    out = std::move(result);
    return valid || lenient;
}

template <class CharT>
void append_hex(std::basic_string<CharT>& out, char letter, std::uint32_t value, int digits)
{
    static const char kHex[] = "0123456789ABCDEF";
    out += CharT('\\');
    out += static_cast<CharT>(letter);
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += static_cast<CharT>(kHex[(value >> shift) & 0xFu]);
}

template <class CharT>
int escape(std::basic_string<CharT>& out, std::basic_string_view<CharT> text, std::basic_string_view<CharT> pairs,
           int* count)
{
    check_pairs(pairs);
    std::basic_string<CharT> result;
    result.reserve(text.size() + text.size() / 4);
    for (const CharT c : text) {
        // The backslash is handled before the table, so a table entry for it is never used.
        if (c == CharT('\\')) {
            result += CharT('\\');
            result += CharT('\\');
            continue;
        }
        bool paired = false;
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
            if (pairs[i] == c) {
                result += CharT('\\');
                result += pairs[i + 1];
                paired = true;
                break;
            }
        }
        if (paired)
            continue;
        // Table entries win over this: a tab paired with "t" becomes "\t", not "\x09".
        const std::uint32_t code = code_of(c);
        if (code < 32 || (code >= 128 && code <= 255)) {
            append_hex(result, 'x', code, 2);
        } else if (code > 255) {
            if constexpr (std::is_same_v<CharT, wchar_t>) {
                if (code > 0x10FFFF) {
                    append_hex(result, 'u', 0xFFFD, 4);
                } else if (code > 0xFFFF) {
                    const std::uint32_t v = code - 0x10000;
                    append_hex(result, 'u', 0xD800 + (v >> 10), 4);
                    append_hex(result, 'u', 0xDC00 + (v & 0x3FF), 4);
                } else {
                    append_hex(result, 'u', code, 4);
                }
            } else {
                append_hex(result, 'u', code, 4); // narrow text never gets here
            }
        } else {
            result += c;
        }
    }
    out = std::move(result);
    // The count is of the escaped result: "a", a newline and "b" with the table "\nn" give 4.
    const int n = static_cast<int>(out.size());
    if (count)
        *count = n;
    return n;
}

} // namespace

int c_unescape_char(std::string_view text, char& ch, std::string_view pairs)
{
    // Checked here because unescape_char itself does not check the table.
    check_pairs(pairs);
    return unescape_char(text, ch, pairs);
}
int c_unescape_char(std::u16string_view text, char16_t& ch, std::u16string_view pairs)
{
    check_pairs(pairs);
    return unescape_char(text, ch, pairs);
}
int c_unescape_char(std::wstring_view text, wchar_t& ch, std::wstring_view pairs)
{
    check_pairs(pairs);
    return unescape_char(text, ch, pairs);
}

bool c_unescape(std::string& out, std::string_view text, std::string_view pairs, bool lenient)
{
    return unescape(out, text, pairs, lenient);
}
bool c_unescape(std::string& out, const char* text, std::string_view pairs, bool lenient)
{
    // A null pointer fails even when lenient is set, while the c_escape twins read it as an empty
    // text.
    return text ? unescape(out, std::string_view(text), pairs, lenient) : false;
}
bool c_unescape(std::u16string& out, std::u16string_view text, std::u16string_view pairs, bool lenient)
{
    return unescape(out, text, pairs, lenient);
}
bool c_unescape(std::u16string& out, const char16_t* text, std::u16string_view pairs, bool lenient)
{
    return text ? unescape(out, std::u16string_view(text), pairs, lenient) : false;
}
bool c_unescape(std::wstring& out, std::wstring_view text, std::wstring_view pairs, bool lenient)
{
    return unescape(out, text, pairs, lenient);
}
bool c_unescape(std::wstring& out, const wchar_t* text, std::wstring_view pairs, bool lenient)
{
    return text ? unescape(out, std::wstring_view(text), pairs, lenient) : false;
}

int c_escape(std::string& out, std::string_view text, std::string_view pairs, int* count)
{
    return escape(out, text, pairs, count);
}
int c_escape(std::string& out, const char* text, std::string_view pairs, int* count)
{
    return escape(out, text ? std::string_view(text) : std::string_view(), pairs, count);
}
int c_escape(std::u16string& out, std::u16string_view text, std::u16string_view pairs, int* count)
{
    return escape(out, text, pairs, count);
}
int c_escape(std::u16string& out, const char16_t* text, std::u16string_view pairs, int* count)
{
    return escape(out, text ? std::u16string_view(text) : std::u16string_view(), pairs, count);
}
int c_escape(std::wstring& out, std::wstring_view text, std::wstring_view pairs, int* count)
{
    return escape(out, text, pairs, count);
}
int c_escape(std::wstring& out, const wchar_t* text, std::wstring_view pairs, int* count)
{
    return escape(out, text ? std::wstring_view(text) : std::wstring_view(), pairs, count);
}
