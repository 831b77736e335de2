/*
 * Moves floats to and from their 32-bit patterns, reads text into such a pattern, and writes a
 * float in exponent form with a chosen decimal mark.
 */
#include "foundation/float_word.h"

#include "foundation/c_number_scan.h"

#include <bit>
#include <charconv>
#include <cmath>

float no_value_float()
{
    return std::bit_cast<float>(kNoValueWord);
}

bool is_no_value(float value)
{
    return std::bit_cast<std::uint32_t>(value) == kNoValueWord;
}

std::uint32_t text_to_float_word(std::string_view text)
{
    std::string unified(text);
    // Commas become dots first, so "3,5" and "3.5" give the same word.
    for (char& c : unified) {
        if (c == ',')
            c = '.';
    }
    return std::bit_cast<std::uint32_t>(static_cast<float>(c_scan_double(unified)));
}

std::uint32_t uint_to_float_word(std::uint32_t value)
{
    return std::bit_cast<std::uint32_t>(static_cast<float>(value));
}

float float_word_to_float(std::uint32_t word)
{
    return std::bit_cast<float>(word);
}

std::string float_to_exp_text(float value, char separator)
{
    const double v = value;
    if (std::isnan(v))
        return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";
    char buffer[64];
    // Six digits follow the point: 1.5f with ',' as separator gives "1,500000e+00".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 6);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == '.')
            c = separator;
    }
    return text;
}
