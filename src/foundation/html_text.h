#pragma once
// Small text helpers of the formatted-text engine. Texts are UTF-8; a byte
// that starts no valid sequence counts as one character of its own.

#include <cstddef>
#include <string_view>

// Equal when the texts differ at most in the case of ASCII letters.
bool html_equal_ignoring_case(std::string_view a, std::string_view b);

// True when text begins with prefix, ignoring the case of ASCII letters.
bool html_starts_ignoring_case(std::string_view text, std::string_view prefix);

// Space, tab, carriage return, line feed, vertical tab and form feed.
bool html_is_blank(char c);

// The text without blanks at both ends.
std::string_view html_trim(std::string_view text);

// The number of bytes of the character that begins at text[pos] (1 to 4;
// 0 at or past the end).
std::size_t html_char_length(std::string_view text, std::size_t pos);

// The number of bytes of the last character of the text (0 for an empty text).
std::size_t html_last_char_length(std::string_view text);

// The code point of the character that begins at text[pos]; U+FFFD for a
// byte that starts no valid sequence, and at or past the end.
char32_t html_code_point(std::string_view text, std::size_t pos);
