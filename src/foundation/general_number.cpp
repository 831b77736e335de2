/*
 * Reads a sign, an optional "0x" prefix and then the number, trying an unsigned integer, a
 * windowed hexadecimal signed value and a double in turn. A later reading can override an earlier
 * one: a longer float reading clears the integer flags. The sign is applied last, turning the
 * unsigned reading into a signed one where it fits.
 */
#include "foundation/general_number.h"

#include "foundation/c_number_scan.h"
#include "foundation/debug_assert.h"
#include "foundation/numbers_parse.h"

#include <cstring>
#include <limits>

void parsed_number::clear()
{
    if (cleared)
        return;
    *this = parsed_number();
}

void parse_general_number(parsed_number& number, const char* text, int kinds, int window, bool decimal_comma)
{
    number.clear();
    if (!text || !*text)
        return;
    // From here on the record counts as parsed even when no number follows, as with a lone sign.
    number.cleared = false;

    const char* p = text;
    if (*p == '-' || *p == '+') {
        (*p == '-' ? number.minus : number.plus) = true;
        ++p;
        if (*p == '-' || *p == '+')
            return; // two signs: nothing else is read
    }
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        number.hexadecimal = true;
        p += 2;
    }

    int n = 0;
    if (kinds != kNumberFloats) {
        int count = 0;
        const int r = parse_uint64_base(number.hexadecimal ? 16 : 10, p, number.unsigned_value, nullptr, &count);
        if (r > 0) {
            number.unsigned_valid = true;
            n = r;
        }
        if (number.hexadecimal && window != 0) {
            std::int64_t value = 0;
            int window_count = 0;
            const int w = parse_hex_window64(p, value, window, &window_count);
            // A windowed INT64_MIN is refused under a minus sign, because negating it further down
            // would wrap back to the same value.
            if (w > 0 && !(number.minus && value == std::numeric_limits<std::int64_t>::min())) {
                QV_ASSERT(r == -1 || w == r);
                number.signed_valid = true;
                number.signed_value = value;
                n = w;
            }
        }
    }

    if (kinds != kNumberIntegers) {
        if (!number.hexadecimal) {
            const std::size_t rest = std::strlen(p);
            // A sign after blanks would be a second sign: no number then.
            std::size_t blanks = 0;
            while (blanks < rest && (p[blanks] == ' ' || (p[blanks] >= '\t' && p[blanks] <= '\r')))
                ++blanks;
            // For "+ -5" the float scanner would skip the blank and read -5 under the first sign;
            // this check leaves no number instead.
            const bool second_sign =
                (number.minus || number.plus) && blanks < rest && (p[blanks] == '-' || p[blanks] == '+');
            double value = 0.0;
            std::size_t length = 0;
            if (!second_sign && c_scan_double(std::string_view(p, rest), decimal_comma ? ',' : '.', value, length)
                && length >= static_cast<std::size_t>(n)) {
                if (length > static_cast<std::size_t>(n)) {
                    // A fraction or an exponent followed: it is no integer.
                    number.unsigned_valid = false;
                    number.signed_valid = false;
                }
                number.float_valid = true;
                number.double_value = value;
                n = static_cast<int>(length);
            }
        } else if (number.signed_valid) {
            number.float_valid = true;
            number.double_value = static_cast<double>(number.signed_value);
        } else if (number.unsigned_valid) {
            number.float_valid = true;
            number.double_value = static_cast<double>(number.unsigned_value);
        }
    }

    // For "-0x1F" the sign and prefix give 3 and the digits n = 2, so end_index is 5 and end_char
    // is the terminating zero.
    number.end_index = static_cast<int>(p - text) + n;
    number.end_char = text[number.end_index];

    if (number.unsigned_valid) {
        if (number.minus) {
            number.unsigned_valid = false;
            if (number.signed_valid)
                number.signed_value = static_cast<std::int64_t>(0u - static_cast<std::uint64_t>(number.signed_value));
        }
        if (!number.signed_valid) {
            constexpr std::uint64_t two63 = std::uint64_t{1} << 63;
            if (!number.minus && number.unsigned_value < two63) {
                number.signed_value = static_cast<std::int64_t>(number.unsigned_value);
                number.signed_valid = true;
            } else if (number.minus && number.unsigned_value <= two63) {
                // 2^63 itself is allowed under a minus sign, so "-9223372036854775808" gives
                // INT64_MIN through the unsigned wrap.
                number.signed_value = static_cast<std::int64_t>(0u - number.unsigned_value);
                number.signed_valid = true;
            }
        }
    }
    // The float scanner only read what follows the sign, so the sign is applied here.
    if (number.float_valid && number.minus)
        number.double_value = -number.double_value;
}
