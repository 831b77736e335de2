#pragma once
// Conversions between texts and a 32-bit float kept in a 32-bit word, and the
// "no value" float: a NaN with all 32 bits set, which the value prompts give
// when the user leaves a value out. Independent of the process locale.

#include <cstdint>
#include <string>
#include <string_view>

// The no-value word and float (every bit set).
inline constexpr std::uint32_t kNoValueWord = 0xFFFFFFFFu;
float no_value_float();
// True for a float whose bits are all set (the no-value NaN, not any NaN).
bool is_no_value(float value);

// The text read as the C library's atof reads it, with "." and "," both taken
// as the decimal point; text that is no number gives 0. The float's bits.
std::uint32_t text_to_float_word(std::string_view text);

// The integer converted to a float, as the float's bits.
std::uint32_t uint_to_float_word(std::uint32_t value);

// The float whose bits the word holds.
float float_word_to_float(std::uint32_t word);

// The value written as "%.6e" ("1.500000e+00"), with the given character as the
// decimal point.
std::string float_to_exp_text(float value, char separator);
