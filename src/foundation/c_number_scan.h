#pragma once
// Locale-independent readers of numbers as the C library reads them in its
// default "C" locale, whatever the process locale is.

#include <cstddef>
#include <cstdint>
#include <string_view>

// A decimal integer as strtol reads it with long being 32 bits: leading white
// space skipped, one optional sign, decimal digits up to the first other
// character. No number gives 0; a value beyond the signed 32-bit range
// saturates at INT32_MAX or INT32_MIN. Anything after the number is ignored.
std::int32_t c_scan_int32(std::string_view text);

// A floating-point number as strtod reads it (leading white space, sign,
// digits with the given decimal point, exponent; also "inf", "nan" and
// hexadecimal floating point). On success stores the value and the number of
// characters taken (white space included) and returns true; without a number
// returns false and leaves both untouched.
bool c_scan_double(std::string_view text, char decimal_point, double& value, std::size_t& length);

// c_scan_double with "." as the decimal point; 0.0 when the text holds no number.
double c_scan_double(std::string_view text);
