#pragma once
// Free texts inside text records, tagged record sections and a few small
// string helpers that every record reader and writer shares.

#include <cstdint>
#include <string>
#include <vector>

// Escapes a free text in place so that it cannot break its record:
// "$" -> "\dolar", ";" -> "\semicolon", "," -> "\comma", "|" -> "\bar",
// "#" -> "\hash", and a line break (CR LF, or a lone CR or LF) -> "\newline".
// The backslash itself is left as it is.
void escape_record_text(std::string& text);

// Undoes escape_record_text in place; also turns "\colon" into ":" and
// "\newline" into CR LF. Other backslash sequences stay untouched; a text
// without a backslash is returned at once.
void unescape_record_text(std::string& text);

// Finds the first occurrence of the tag (for example "MEMITEM#") and replaces
// the text by what stands between the tag and the next ";". False, text
// unchanged, when the tag is missing, directly preceded by an ASCII letter, not
// closed by ";" or closed at once (empty value). Only the first occurrence counts.
bool extract_tagged_value(const char* tag, std::string& text);

// Appends the name unless the list holds it already as it is, with a leading
// "#" added, or with its leading "#" removed (so "#a" and "a" count as one).
void add_unique_ignore_hash(const std::string& name, std::vector<std::string>& list);
void add_unique_ignore_hash(std::vector<std::string>& list, const std::string& name);

// The folder of the running executable with a trailing "/"; empty when the
// system cannot tell it.
std::string get_program_folder();

// Red, green and blue of a 0x00BBGGRR colour as lower-case hexadecimal numbers
// without leading zeros, run together in that order (255,0,16 -> "ff010").
std::string color_to_hex_text(std::uint32_t color);
