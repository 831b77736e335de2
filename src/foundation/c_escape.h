#pragma once
// C-style escaping and unescaping of a text with a caller-given table of escape
// letters. The table is a text of pairs, the plain character first and its
// escape letter second (for example "\nn\tt" for "\n" and "\t"); a table of odd
// length raises a debug assertion and its last character is ignored.
// Always understood besides the table: "\\" (backslash), "\ddd" (three decimal
// digits, value below 256) and "\xHH" (two hexadecimal digits); the wide twins
// also "\uHHHH" (four hexadecimal digits, a UTF-16 unit). Narrow texts are
// handled byte by byte, char16_t texts unit by unit; the wchar_t twin holds
// whole code points and writes or reads those above U+FFFF as a surrogate
// pair of two "\u" escapes.

#include <string>
#include <string_view>

// Decodes the escape at the start of the text. Returns the characters taken
// (2 or 4; 6 for "\u"; 12 for a surrogate pair in the wchar_t twin), 0 when the
// text does not start with a backslash, -1 for a bad escape (the character is
// then left alone).
int c_unescape_char(std::string_view text, char& ch, std::string_view pairs);
int c_unescape_char(std::u16string_view text, char16_t& ch, std::u16string_view pairs);
int c_unescape_char(std::wstring_view text, wchar_t& ch, std::wstring_view pairs);

// Decodes every escape of the text into out. A bad escape keeps its backslash
// as it stands and the walk goes on with the next character. The result holds
// every decoded character, a NUL included, and everything after it. Returns
// true when every escape was valid or `lenient` is set; a null text returns
// false and leaves out alone.
bool c_unescape(std::string& out, std::string_view text, std::string_view pairs, bool lenient = false);
bool c_unescape(std::string& out, const char* text, std::string_view pairs, bool lenient = false);
bool c_unescape(std::u16string& out, std::u16string_view text, std::u16string_view pairs, bool lenient = false);
bool c_unescape(std::u16string& out, const char16_t* text, std::u16string_view pairs, bool lenient = false);
bool c_unescape(std::wstring& out, std::wstring_view text, std::wstring_view pairs, bool lenient = false);
bool c_unescape(std::wstring& out, const wchar_t* text, std::wstring_view pairs, bool lenient = false);

// Escapes the text into out: a backslash becomes two, a character of the table
// a backslash and its letter (first match), any other character below 32 or
// from 128 to 255 "\xHH" (upper-case digits), in the wide twins a character
// above 255 "\uHHHH"; the rest is copied. Returns the number of characters
// written and stores it in *count when given. A null or empty text empties out.
// (wchar_t values beyond U+10FFFF are no characters and are written as U+FFFD.)
int c_escape(std::string& out, std::string_view text, std::string_view pairs, int* count = nullptr);
int c_escape(std::string& out, const char* text, std::string_view pairs, int* count = nullptr);
int c_escape(std::u16string& out, std::u16string_view text, std::u16string_view pairs, int* count = nullptr);
int c_escape(std::u16string& out, const char16_t* text, std::u16string_view pairs, int* count = nullptr);
int c_escape(std::wstring& out, std::wstring_view text, std::wstring_view pairs, int* count = nullptr);
int c_escape(std::wstring& out, const wchar_t* text, std::wstring_view pairs, int* count = nullptr);
