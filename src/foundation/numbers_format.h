#pragma once
// Fixed-width number formatters in bases up to 16. They write exactly into a
// field of `width` characters (no terminating NUL) and return the number of
// characters written: -1 for a base outside 2 to 16 or a negative width, 0 for
// a width of 0. Digits that do not fit are dropped from the most significant
// end without an error. With `pad` the field is filled to its width with "0".

#include <cstdint>

// Upper-case (0-9, A-F) and lower-case (0-9, a-f) digit sets.
extern const char kUpperDigits[17];
extern const char kLowerDigits[17];

// Unsigned value.
int format_uint_digits(char* dest, int width, std::uint32_t value, std::uint16_t base, bool pad, const char* digits);
int format_uint_digits(wchar_t* dest, int width, std::uint32_t value, std::uint16_t base, bool pad,
                       const char* digits);
// With `is_signed` a negative value is written as "-" and its magnitude (the
// sign takes one place of the field; a width of 1 gives -1); otherwise the
// value is formatted as unsigned.
int format_int_digits(char* dest, int width, std::int32_t value, std::uint16_t base, bool is_signed, bool pad,
                      const char* digits);
int format_int_digits(wchar_t* dest, int width, std::int32_t value, std::uint16_t base, bool is_signed, bool pad,
                      const char* digits);

int format_uint_upper(char* dest, int width, std::uint32_t value, std::uint16_t base, bool pad);
int format_uint_upper(wchar_t* dest, int width, std::uint32_t value, std::uint16_t base, bool pad);
int format_uint_lower(char* dest, int width, std::uint32_t value, std::uint16_t base, bool pad);
int format_uint_lower(wchar_t* dest, int width, std::uint32_t value, std::uint16_t base, bool pad);
int format_int_upper(char* dest, int width, std::int32_t value, std::uint16_t base, bool is_signed, bool pad);
int format_int_upper(wchar_t* dest, int width, std::int32_t value, std::uint16_t base, bool is_signed, bool pad);
int format_int_lower(char* dest, int width, std::int32_t value, std::uint16_t base, bool is_signed, bool pad);
int format_int_lower(wchar_t* dest, int width, std::int32_t value, std::uint16_t base, bool is_signed, bool pad);
