#include "foundation/c_number_scan.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>

#include <locale.h>

namespace {

bool is_c_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The C locale as an object of its own, so conversions never see the process locale.
locale_t c_locale()
{
    static const locale_t loc = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

} // namespace

std::int32_t c_scan_int32(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && is_c_space(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate the magnitude and stop growing once it is past the 32-bit range.
    constexpr std::int64_t limit = std::int64_t{1} << 31; // |INT32_MIN|
    std::int64_t magnitude = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (text[i] - '0');
        ++i;
    }
    if (negative)
        return magnitude >= limit ? std::numeric_limits<std::int32_t>::min()
                                  : static_cast<std::int32_t>(-magnitude);
    return magnitude >= limit ? std::numeric_limits<std::int32_t>::max()
                              : static_cast<std::int32_t>(magnitude);
}

bool c_scan_double(std::string_view text, char decimal_point, double& value, std::size_t& length)
{
    // strtod needs a terminated text; and for a decimal comma the roles of
    // "," and "." are swapped in the copy, so the C locale reads it.
    // Only a prefix can belong to a number: white space, then a run of
    // characters that can appear in one (digits, letters, point, comma, sign,
    // and the parentheses and underscore of "nan(...)").
    std::size_t n = 0;
    while (n < text.size() && is_c_space(text[n]))
        ++n;
    while (n < text.size()) {
        const char c = text[n];
        const bool part = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
            || c == '.' || c == ',' || c == '+' || c == '-' || c == '(' || c == ')' || c == '_';
        if (!part)
            break;
        ++n;
    }
    std::string copy(text.substr(0, n));
    if (decimal_point != '.') {
        for (char& c : copy) {
            if (c == decimal_point)
                c = '.';
            else if (c == '.')
                c = decimal_point;
        }
    }
    locale_t loc = c_locale();
    if (loc == static_cast<locale_t>(nullptr))
        return false;
    char* end = nullptr;
    const int saved_errno = errno;
    const double v = ::strtod_l(copy.c_str(), &end, loc);
    errno = saved_errno;
    if (end == copy.c_str())
        return false;
    value = v;
    length = static_cast<std::size_t>(end - copy.c_str());
    return true;
}

double c_scan_double(std::string_view text)
{
    double value = 0.0;
    std::size_t length = 0;
    return c_scan_double(text, '.', value, length) ? value : 0.0;
}
