#include "canvas/coordinate_text.h"

#include "foundation/c_number_scan.h"
#include "plc/items/item_records.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string_view>

namespace qv {

namespace {

// A decimal number as the scientific form of std::to_chars writes it:
// "-d.ddde+XX" splits into the sign, the significant digits without the
// point, and the exponent's text after the "e".
struct Decimal {
    bool negative = false;
    std::string_view digits;
    std::string_view exponentText;
    int exponent = 0;
};

Decimal split_scientific(const char* first, const char* last, char* digits)
{
    Decimal d;
    const std::string_view text(first, static_cast<std::size_t>(last - first));
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const std::size_t e = text.find('e', i);
    std::size_t n = 0;
    for (; i < e; ++i) {
        if (text[i] != '.')
            digits[n++] = text[i];
    }
    // Trailing zeros add nothing to the value, and the "%g" form drops them.
    while (n > 1 && digits[n - 1] == '0')
        --n;
    d.digits = std::string_view(digits, n);
    d.exponentText = text.substr(e + 1);
    std::from_chars(d.exponentText.data() + (d.exponentText[0] == '+' ? 1 : 0),
                    d.exponentText.data() + d.exponentText.size(), d.exponent);
    return d;
}

// The "%g" form, with `precision` significant digits, of the number whose
// significant digits (no more than `precision`) and exponent are given: fixed
// where the exponent is from -4 to below the precision, else scientific; no
// trailing zeros after a point, and no point without a digit after it.
std::string general_text(const Decimal& d, int precision)
{
    std::string text;
    if (d.negative)
        text += '-';
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < -4 || d.exponent >= precision) {
        text += d.digits[0];
        if (n > 1) {
            text += '.';
            text += d.digits.substr(1);
        }
        text += 'e';
        text += d.exponentText;
    } else if (d.exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        text += d.digits;
    } else {
        const int whole = d.exponent + 1;
        if (n <= whole) {
            text += d.digits;
            text.append(static_cast<std::size_t>(whole - n), '0');
        } else {
            text += d.digits.substr(0, static_cast<std::size_t>(whole));
            text += '.';
            text += d.digits.substr(static_cast<std::size_t>(whole));
        }
    }
    return text;
}

// The "%g" form with six significant digits, then with one more at a time
// until the text reads back as the value.
std::string checked_text(double value)
{
    std::string text = format_g(value);
    // Seventeen significant digits give back every finite double.
    char buffer[64];
    for (int digits = 7; digits <= 17 && c_scan_double(text) != value; ++digits) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
        text.assign(buffer, result.ptr);
    }
    return text;
}

} // namespace

std::string coordinate_text(double value)
{
    // Whole coordinates below a million, most of every page: six digits hold
    // them, and "%g" writes them as integers (minus zero as "-0").
    if (std::fabs(value) < 1.0e6) {
        const int whole = static_cast<int>(value);
        if (whole == value && (whole != 0 || !std::signbit(value))) {
            char buffer[16];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole);
            return std::string(buffer, result.ptr);
        }
    }
    if (!std::isfinite(value))
        return format_g(value);
    // Below the normal range a decimal digit can weigh less than the value's
    // last bit, so six digits may differ from the shortest form and still give
    // the value back: checked the long way.
    if (std::fabs(value) < DBL_MIN)
        return checked_text(value);

    // The shortest digits that give the value back. Where there are six or
    // fewer, the value rounded to six digits is that number (a unit of the
    // sixth digit is far more than the value's last bit). Where there are
    // more, the value rounded to as many digits is mostly the same number, and
    // then the text is that number; only where it is not (the value's nearest
    // decimal of that many digits lies beyond where it reads back) is it
    // checked the long way.
    char shortestText[32];
    const auto shortestEnd =
        std::to_chars(shortestText, shortestText + sizeof shortestText, value, std::chars_format::scientific).ptr;
    char shortestDigits[32];
    const Decimal shortest = split_scientific(shortestText, shortestEnd, shortestDigits);
    const int digits = static_cast<int>(shortest.digits.size());
    if (digits <= 6)
        return general_text(shortest, 6);
    char roundedText[32];
    const auto roundedEnd = std::to_chars(roundedText, roundedText + sizeof roundedText, value,
                                          std::chars_format::scientific, digits - 1)
                                .ptr;
    char roundedDigits[32];
    const Decimal rounded = split_scientific(roundedText, roundedEnd, roundedDigits);
    if (rounded.digits == shortest.digits && rounded.exponent == shortest.exponent)
        return general_text(shortest, digits);
    return checked_text(value);
}

} // namespace qv
