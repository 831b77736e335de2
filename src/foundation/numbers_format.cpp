/*
 * Fixed-width number formatting: each public overload picks a digit table (the caller's, or the
 * upper- or lower-case one) and passes the value either to format_int, which splits off a sign, or
 * straight to format_digits, which builds the field. format_digits collects digits least
 * significant first in a scratch buffer, then writes the sign, any zero padding and the digits in
 * reading order. The only state the overloads share is the two constant digit tables.
 */
#include "foundation/numbers_format.h"

// Sixteen digits plus the NUL that ends the string literal; only indexes 0 to base - 1 are read,
// which is why 16 is the largest base.
const char kUpperDigits[17] = "0123456789ABCDEF";
const char kLowerDigits[17] = "0123456789abcdef";

namespace {

template <class CharT>
int format_digits(CharT* dest, int width, std::uint32_t magnitude, bool negative, unsigned base, bool pad,
                  const char* digits)
{
    if (base < 2 || base > 16 || width < 0)
        return -1;
    if (width == 0)
        return 0;
    // A negative value needs the sign and at least one digit, so a one-character field cannot hold
    // it.
    if (negative && width == 1)
        return -1;

    // Least significant digit first, at most as many as the field holds.
    const int field = negative ? width - 1 : width;
    char scratch[32]; // a 32-bit value has at most 32 digits (base 2)
    int n = 0;
    // The do-while always writes at least one digit, so 0 gives "0". The loop stops once n reaches
    // the field, and higher digits are lost: 0x12345 in base 16 with width 4 gives "2345".
    do {
        scratch[n++] = digits[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0 && n < field && n < static_cast<int>(sizeof scratch));

    int out = 0;
    if (negative)
        dest[out++] = static_cast<CharT>('-');
    // Zeros go between the sign and the digits: -5 in base 10, width 4, with pad gives "-005".
    // Without pad only "-5" is written and 2 is returned, and the rest of the field is left as it
    // was.
    if (pad) {
        for (int i = n; i < field; ++i)
            dest[out++] = static_cast<CharT>('0');
    }
    while (n > 0)
        dest[out++] = static_cast<CharT>(scratch[--n]);
    // out counts the sign, the zeros and the digits, so it never exceeds width.
    return out;
}

template <class CharT>
int format_int(CharT* dest, int width, std::int32_t value, std::uint16_t base, bool is_signed, bool pad,
               const char* digits)
{
    // Without is_signed the bits are read as unsigned, so -1 in base 16 with width 8 gives
    // "FFFFFFFF".
    const bool negative = is_signed && value < 0;
    // Two's-complement negation, so INT32_MIN gives 2147483648.
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    const std::uint32_t magnitude = negative ? 0u - bits : bits;
    return format_digits(dest, width, magnitude, negative, base, pad, digits);
}

} // namespace

int format_uint_digits(char* dest, int width, std::uint32_t value, std::uint16_t base, bool pad, const char* digits)
{
    return format_digits(dest, width, value, false, base, pad, digits);
}
int format_uint_digits(wchar_t* dest, int width, std::uint32_t value, std::uint16_t base, bool pad,
                       const char* digits)
{
    return format_digits(dest, width, value, false, base, pad, digits);
}
int format_int_digits(char* dest, int width, std::int32_t value, std::uint16_t base, bool is_signed, bool pad,
                      const char* digits)
{
    return format_int(dest, width, value, base, is_signed, pad, digits);
}
int format_int_digits(wchar_t* dest, int width, std::int32_t value, std::uint16_t base, bool is_signed, bool pad,
                      const char* digits)
{
    return format_int(dest, width, value, base, is_signed, pad, digits);
}

// These overloads differ from the *_digits ones only in supplying one of the two built-in digit
// tables.
int format_uint_upper(char* dest, int width, std::uint32_t value, std::uint16_t base, bool pad)
{
    return format_digits(dest, width, value, false, base, pad, kUpperDigits);
}
int format_uint_upper(wchar_t* dest, int width, std::uint32_t value, std::uint16_t base, bool pad)
{
    return format_digits(dest, width, value, false, base, pad, kUpperDigits);
}
int format_uint_lower(char* dest, int width, std::uint32_t value, std::uint16_t base, bool pad)
{
    return format_digits(dest, width, value, false, base, pad, kLowerDigits);
}
int format_uint_lower(wchar_t* dest, int width, std::uint32_t value, std::uint16_t base, bool pad)
{
    return format_digits(dest, width, value, false, base, pad, kLowerDigits);
}
int format_int_upper(char* dest, int width, std::int32_t value, std::uint16_t base, bool is_signed, bool pad)
{
    return format_int(dest, width, value, base, is_signed, pad, kUpperDigits);
}
int format_int_upper(wchar_t* dest, int width, std::int32_t value, std::uint16_t base, bool is_signed, bool pad)
{
    return format_int(dest, width, value, base, is_signed, pad, kUpperDigits);
}
int format_int_lower(char* dest, int width, std::int32_t value, std::uint16_t base, bool is_signed, bool pad)
{
    return format_int(dest, width, value, base, is_signed, pad, kLowerDigits);
}
int format_int_lower(wchar_t* dest, int width, std::int32_t value, std::uint16_t base, bool is_signed, bool pad)
{
    return format_int(dest, width, value, base, is_signed, pad, kLowerDigits);
}
