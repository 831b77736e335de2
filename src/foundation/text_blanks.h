#pragma once
// Counters of blanks (control characters and the space) at the ends of a text.

#include <cstddef>

// Number of leading characters with codes 1 to 32; stops at the terminating
// NUL and at any other character (bytes above 127 included). 0 for a null text.
std::size_t count_leading_blanks(const char* text);
std::size_t count_leading_blanks(const wchar_t* text);

// Number of characters with codes 0 to 32 at the end of the first `length`
// characters of the text (the whole length when all of them are blanks).
std::size_t count_trailing_blanks(const char* text, std::size_t length);
std::size_t count_trailing_blanks(const wchar_t* text, std::size_t length);
