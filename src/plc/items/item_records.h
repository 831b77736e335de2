#pragma once
// What every item record reader and writer shares: finding a record in an object's
// line, checking its version, and the locale-independent number forms of the records.

#include <string>

class CFieldSplitter;

namespace qv {

// Finds the record of an indexed item ("MEMITEM", index 2 -> "MEMITEM[2]#") in a line
// and gives the text between its key and the next ";". For index 0 the key without
// brackets ("MEMITEM#") is tried first, then the bracketed one.
bool find_indexed_item_record(const std::string& line, const char* name, int index,
                              std::string& record);

// Finds the record of a single item by its whole key ("COLORITEM#").
bool find_item_record(const std::string& line, const char* key, std::string& record);

// The key of an indexed item as its writer puts it: "<name>[<index>]#".
std::string indexed_item_key(const char* name, int index);

// Field 0 of a record as the version to read. A newer version than `newest` warns the
// user once per load and is read as `newest`; a negative version is reported by a
// debug assertion and gives -1 (the caller then reads nothing).
int item_record_version(const CFieldSplitter& fields, int newest);

// A double as C's "%g" formats it in the C locale (six significant digits).
std::string format_g(double value);

// A text read as C's strtof reads it in the C locale (leading blanks skipped, trailing
// characters ignored, 0 when there is no number).
float parse_float(const std::string& text);

// Copies of a text with the record escaping applied or removed.
std::string escaped_text(std::string text);
std::string unescaped_text(std::string text);

} // namespace qv
