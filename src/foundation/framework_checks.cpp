/*
 * Turns a field's text into an in-range integer or double, or into the message that says why not,
 * and turns values back into field text; general_text keeps the float output free of the locale.
 */
#include "foundation/framework_checks.h"

#include "foundation/general_number.h"

#include <charconv>

namespace qv {
namespace {

// "%g" with the given precision, the same in every locale.
std::string general_text(double value, int precision)
{
    char buf[64];
    // The precision caps the significant digits as "%g" does, and the 64-byte buffer holds any
    // double written that way.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    return std::string(buf, r.ptr);
}

} // namespace

bool CheckIntegerText(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& value,
                      std::string& message)
{
    parsed_number number;
    // An empty text is not parsed, so the record stays cleared with no valid flag and the user is
    // asked to enter an integer.
    if (!text.empty())
        parse_general_number(number, text.c_str(), kNumberIntegers, 0, false);
    if (!number.is_signed_valid()) {
        message = "Enter an integer.";
        return false;
    }
    if (number.get_signed() < min || number.get_signed() > max) {
        message = "Integer out of range {" + std::to_string(min) + ", " + std::to_string(max) + "}.";
        return false;
    }
    value = number.get_signed();
    return true;
}

bool CheckFloatText(const std::string& text, double min, double max, double& value, std::string& message)
{
    parsed_number number;
    if (!text.empty())
        parse_general_number(number, text.c_str(), kNumberAny, 0, false);
    if (!number.is_float_valid()) {
        message = "Enter a float.";
        return false;
    }
    const double read = number.get_double();
    // The test is written negated so that a NaN, which fails every comparison, is reported as out
    // of range.
    if (!(read >= min && read <= max)) {
        message = "Float out of range {" + general_text(min, 6) + ", " + general_text(max, 6) + "}.";
        return false;
    }
    value = read;
    return true;
}

std::string ExchangeText(std::int64_t value) { return std::to_string(value); }
std::string ExchangeText(std::uint64_t value) { return std::to_string(value); }
std::string ExchangeText(float value) { return general_text(value, FLT_DIG); }
std::string ExchangeText(double value) { return general_text(value, DBL_DIG); }

} // namespace qv
