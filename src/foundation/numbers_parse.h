#pragma once
// Digit values and bounded parsers of unsigned numbers in any base from 2 to
// 36, which stop exactly at the first character that is no digit or that would
// push the value over a bound. Narrow and wide twins follow the same rules; the
// wide twin counts in wide characters. Texts end at a NUL; a null text reads
// as an empty one.

#include <cstdint>

// 0 to 9 for "0" to "9", else -1.
int decimal_digit_value(char32_t c);
// 0 to 15 for "0"-"9", "A"-"F" and "a"-"f", else -1 (every code of 128 and up gives -1).
int hex_digit_value(char32_t c);

// The bounded parsers read digits from the first character (no sign, prefix or
// white space). The value is always stored (the digits before the stop) and,
// when count is given, the number of characters read. The result is that count
// when reading stopped at a non-digit (0 for a text that does not begin with a
// digit), or -1 when the next digit would have pushed the value above the bound
// (a null bound means the type's maximum). parse_uint_base and
// parse_uint64_base return -1 and write nothing for a base outside 2 to 36;
// letters of either case are digits from 10 up.
int parse_uint_dec(const char* text, std::uint32_t& value, const std::uint32_t* bound = nullptr, int* count = nullptr);
int parse_uint_dec(const wchar_t* text, std::uint32_t& value, const std::uint32_t* bound = nullptr, int* count = nullptr);
int parse_uint_hex(const char* text, std::uint32_t& value, const std::uint32_t* bound = nullptr, int* count = nullptr);
int parse_uint_hex(const wchar_t* text, std::uint32_t& value, const std::uint32_t* bound = nullptr, int* count = nullptr);
int parse_uint_base(int base, const char* text, std::uint32_t& value, const std::uint32_t* bound = nullptr,
                    int* count = nullptr);
int parse_uint_base(int base, const wchar_t* text, std::uint32_t& value, const std::uint32_t* bound = nullptr,
                    int* count = nullptr);
int parse_uint64_base(int base, const char* text, std::uint64_t& value, const std::uint64_t* bound = nullptr,
                      int* count = nullptr);
int parse_uint64_base(int base, const wchar_t* text, std::uint64_t& value, const std::uint64_t* bound = nullptr,
                      int* count = nullptr);

// Reads a negative number written as the two's complement of `window`
// hexadecimal digits, as a padded formatter writes it ("FFFF" in a window of 4
// is -1, "8000" is -32768). The first digit must be 8 to F (sign bit set),
// otherwise 0 is returned and nothing written. Stores the value and the count
// of accepted digits; returns that count when it is at least the window, 0 when
// fewer digits stood there, and -1 when more digits followed than the value can
// hold. A window outside 1 to 64 raises a debug assertion and returns 0.
int parse_hex_window64(const char* text, std::int64_t& value, int window, int* count = nullptr);
int parse_hex_window64(const wchar_t* text, std::int64_t& value, int window, int* count = nullptr);
