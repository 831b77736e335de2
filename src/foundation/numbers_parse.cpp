/*
 * Digit classification and the bounded parsers behind the narrow and wide overloads. code_of turns
 * each character into an unsigned code, so a narrow byte and a wide character are judged alike.
 * parse_bounded then multiplies in one digit at a time and stops before a bound would be passed.
 * parse_window reads a sign-extended hexadecimal field by summing the complements of its digits.
 * The base checks in parse_uint_base and parse_uint64_base run before anything is stored.
 */
#include "foundation/numbers_parse.h"

#include "foundation/debug_assert.h"

#include <algorithm>
#include <limits>

namespace {

// The character's code without sign extension (a narrow byte above 127 stays above 127).
inline std::uint32_t code_of(char c) { return static_cast<unsigned char>(c); }
inline std::uint32_t code_of(wchar_t c) { return static_cast<std::uint32_t>(c); }

// Value of c as a digit of the base (2 to 36), or -1.
int digit_in_base(std::uint32_t c, unsigned base)
{
    if (c >= '0' && c <= '9') {
        const unsigned d = c - '0';
        return d < base ? static_cast<int>(d) : -1;
    }
    if (base <= 10)
        return -1;
    // A character that is no letter keeps 36, which no base up to 36 accepts.
    unsigned d = 36;
    if (c >= 'A' && c <= 'Z')
        d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'z')
        d = c - 'a' + 10;
    return d < base ? static_cast<int>(d) : -1;
}

template <class CharT, class UInt>
int parse_bounded(const CharT* text, unsigned base, UInt& value, const UInt* bound, int* count)
{
    const UInt b = bound ? *bound : std::numeric_limits<UInt>::max();
    UInt v = 0;
    int n = 0;
    bool over = false;
    // A null text skips the loop, so value 0, count 0 and result 0 are stored, just as for an
    // empty text.
    if (text) {
        for (;; ++n) {
            const int d = digit_in_base(code_of(text[n]), base);
            if (d < 0)
                break;
            const UInt ud = static_cast<UInt>(d);
            // Exact test of v * base + d <= b without overflowing.
            if (b < ud || (b - ud) / base < v) {
                // With bound 255 in base 10, after "25" the digit 6 fails because (255 - 6) / 10 =
                // 24 < 25, while 5 passes because 250 / 10 = 25. So "256" gives -1 with value 25
                // and count 2.
                over = true;
                break;
            }
            v = static_cast<UInt>(v * base + ud);
        }
    }
    value = v;
    if (count)
        *count = n;
    return over ? -1 : n;
}

template <class CharT>
int parse_window(const CharT* text, std::int64_t& value, int window, int* count)
{
    // A window outside 1 to 64 returns 0 before value or count is stored.
    if (!QV_ASSERT(window >= 1 && window <= 64))
        return 0;
    if (!text || hex_digit_value(code_of(text[0])) < 8)
        return 0;

    // Only 16 hex digits fit in 64 bits. limit is the largest positive value of l digits: a window
    // of 4 gives 2^15 - 1 = 32767.
    const int l = std::min(window, 16);
    const std::uint64_t limit = (std::uint64_t{1} << (4 * l - 1)) - 1;
    std::uint64_t a = 0;
    int accepted = 0;
    bool ended_on_digit = false;
    int pos = 0;
    // Accumulate the complement of each digit while it fits the window's positive range.
    for (;; ++pos) {
        const int d = hex_digit_value(code_of(text[pos]));
        if (d < 0)
            break;
        // Summing 15 - d keeps the total at zero for leading F digits, which only extend the sign.
        // "FFFF" gives a = 0 and value ~0 = -1; "8000" gives a = 0x7FFF and value -32768. Extra
        // leading F digits still fit, so "FFFFF" in a window of 4 is accepted with count 5.
        const std::uint64_t c = static_cast<std::uint64_t>(15 - d);
        if (limit < c || (limit - c) / 16 < a) {
            // Too many digits: a digit within the window's width still counts as
            // the end of a too-long number; one inside it lets the scan run on.
            if (pos >= window - 1) {
                // In a window of 4, "80000" fails at its fifth digit (pos 4 >= 3), so -1 is
                // returned with value -32768 and count 4.
                ended_on_digit = true;
            } else {
                // A window of 16 or less can only fail at pos >= window, so this branch is reached
                // only for wider windows, where l stops at 16. The remaining digits are skipped;
                // the result is -1 if a digit stands at index window - 1 or later, and otherwise
                // 0, since accepted stays below window.
                for (++pos; hex_digit_value(code_of(text[pos])) >= 0; ++pos) {
                    if (pos >= window - 1) {
                        ended_on_digit = true;
                        break;
                    }
                }
            }
            break;
        }
        a = a * 16 + c;
        ++accepted;
    }
    // The value and count are stored even when the result is -1 or 0.
    value = static_cast<std::int64_t>(~a);
    if (count)
        *count = accepted;
    if (ended_on_digit)
        return -1;
    return accepted >= window ? accepted : 0;
}

} // namespace

int decimal_digit_value(char32_t c)
{
    return (c >= U'0' && c <= U'9') ? static_cast<int>(c - U'0') : -1;
}

int hex_digit_value(char32_t c)
{
    // Codes of 128 and up are refused at once, so no wide character outside ASCII is read as a
    // digit.
    if (c >= 128)
        return -1;
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a') + 10;
    return -1;
}

int parse_uint_dec(const char* text, std::uint32_t& value, const std::uint32_t* bound, int* count)
{
    return parse_bounded(text, 10u, value, bound, count);
}
int parse_uint_dec(const wchar_t* text, std::uint32_t& value, const std::uint32_t* bound, int* count)
{
    return parse_bounded(text, 10u, value, bound, count);
}
int parse_uint_hex(const char* text, std::uint32_t& value, const std::uint32_t* bound, int* count)
{
    return parse_bounded(text, 16u, value, bound, count);
}
int parse_uint_hex(const wchar_t* text, std::uint32_t& value, const std::uint32_t* bound, int* count)
{
    return parse_bounded(text, 16u, value, bound, count);
}

int parse_uint_base(int base, const char* text, std::uint32_t& value, const std::uint32_t* bound, int* count)
{
    // A bad base returns before parse_bounded, so value and count keep whatever they held.
    if (base < 2 || base > 36)
        return -1;
    return parse_bounded(text, static_cast<unsigned>(base), value, bound, count);
}
int parse_uint_base(int base, const wchar_t* text, std::uint32_t& value, const std::uint32_t* bound, int* count)
{
    if (base < 2 || base > 36)
        return -1;
    return parse_bounded(text, static_cast<unsigned>(base), value, bound, count);
}
int parse_uint64_base(int base, const char* text, std::uint64_t& value, const std::uint64_t* bound, int* count)
{
    if (base < 2 || base > 36)
        return -1;
    return parse_bounded(text, static_cast<unsigned>(base), value, bound, count);
}
int parse_uint64_base(int base, const wchar_t* text, std::uint64_t& value, const std::uint64_t* bound, int* count)
{
    if (base < 2 || base > 36)
        return -1;
    return parse_bounded(text, static_cast<unsigned>(base), value, bound, count);
}

int parse_hex_window64(const char* text, std::int64_t& value, int window, int* count)
{
    return parse_window(text, value, window, count);
}
int parse_hex_window64(const wchar_t* text, std::int64_t& value, int window, int* count)
{
    return parse_window(text, value, window, count);
}
