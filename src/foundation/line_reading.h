#pragma once
// Reading text lines from C files and from texts in memory.
//
// Line ends: "\n", "\r\n" and a lone "\r" each end a line and are returned as
// one "\n" (the form text-mode reading gave on the former platform).
// A "wide file" holds UTF-8 text; a narrow file holds text of the selected
// narrow code page (see encoding.h).

#include "foundation/dynamic_buffer.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Reads the next line into the buffer (growing it in steps of 64 characters)
// and terminates it. Returns the number of characters of the line, its "\n"
// included when present; characters after a NUL inside the line are kept and
// counted. 0 at the end of the file; -1 on a read error or when the line
// cannot be converted (the buffer then holds an empty text).
// Narrow buffer: a narrow file is taken byte for byte; a wide file's line is
// converted to the selected narrow code page, and the result is the number of
// characters read from the file (the narrow line can be longer in bytes).
long read_line(std::FILE* file, dynamic_buffer<char>& line, bool wide_file);
// Wide buffer: a wide file is decoded from UTF-8; a narrow file's line is
// decoded from the selected narrow code page.
long read_line(std::FILE* file, dynamic_buffer<wchar_t>& line, bool wide_file);

// Reads lines with comments removed: a line marker (for example "//") drops
// the rest of the line; a block start and end (for example "/*" and "*/")
// drop everything between them, across lines. Empty markers are not used.
class CCommentLineReader {
public:
    CCommentLineReader(const char* line_marker, const char* block_start, const char* block_end);

    // The next line without its comments and its "\n", terminated in out.
    // Returns its length; 0 for an empty line and at the end of the file
    // (GetLastChar() tells them apart). A read error raises a debug
    // assertion and gives 0 with an empty text.
    long ReadLine(std::FILE* file, dynamic_buffer<char>& out, bool wide_file);

    // The last character of the line read last: '\n' for a complete line,
    // 0 after the end of the file.
    char GetLastChar() const { return last_char_; }
    bool IsInBlock() const { return in_block_; }

private:
    char last_char_ = 0;
    dynamic_buffer<char> raw_;
    bool in_block_ = false;
    std::string line_marker_;
    std::string block_start_;
    std::string block_end_;
};

// Takes the line at offset out of text (without its line end). Returns the
// offset of the next line, 0 when the line at offset is the last one, and -1
// (out unchanged) for a missing text or an offset beyond its end.
long next_text_line(std::string& out, std::string_view text, std::size_t offset);
long next_text_line(std::string& out, const char* text, std::size_t offset);

// Byte order marks.
enum bom_kind : int {
    bom_none = 0,
    bom_utf8 = 1,
    bom_utf16_le = 2,
    bom_utf16_be = 3,
    bom_utf32_le = 4,
    bom_utf32_be = 5,
};

// The byte order mark at the start of data, looking at no more than length bytes.
int detect_bom(const void* data, std::size_t length);
// Length in bytes of the mark of that kind (0 for bom_none).
std::size_t bom_length(int kind);
