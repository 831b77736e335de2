#pragma once
// A general number reader that tells at once whether a text begins with an
// unsigned, a signed or a floating-point number.

#include <cstdint>

// Which kinds of number parse_general_number looks for.
enum : int {
    kNumberAny = 0,
    kNumberIntegers = 1,
    kNumberFloats = 2,
};

// The result of parse_general_number.
struct parsed_number {
    bool cleared = true;        // still in its cleared state; a parse clears it
    bool unsigned_valid = false;
    bool signed_valid = false;
    bool float_valid = false;
    bool minus = false;         // the text began with "-"
    bool plus = false;          // the text began with "+"
    bool hexadecimal = false;   // "0x" or "0X" followed the sign or began the text
    std::uint64_t unsigned_value = 0;
    std::int64_t signed_value = 0;
    double double_value = 0.0;
    int end_index = 0;          // characters the number took, sign and prefix included
    char end_char = '\0';       // the character after the number, 0 at the end

    // Back to the cleared state (skipped when already there).
    void clear();

    double get_double() const { return double_value; }
    std::int64_t get_signed() const { return signed_value; }
    bool is_signed_valid() const { return signed_valid; }
    bool is_float_valid() const { return float_valid; }
};

// Reads the number at the start of the text into the record.
// kinds: kNumberAny, kNumberIntegers or kNumberFloats. window: for a
// hexadecimal number, the width in digits of a two's-complement field whose
// top digit 8 to F makes the value negative ("0xFFFF" in a window of 4 is -1);
// 0 for none. decimal_comma: the floating-point reader takes "," as its decimal
// point instead of "." (the process locale never matters).
// A null or empty text leaves the record cleared. A second sign right after
// the first stops the reader with only the first sign flag set. Without "0x",
// leading white space is allowed before a floating-point number. Only the
// record's flags tell what was found; what follows end_index is the caller's to judge.
void parse_general_number(parsed_number& number, const char* text, int kinds = kNumberAny, int window = 0,
                          bool decimal_comma = false);
