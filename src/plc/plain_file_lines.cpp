/*
 * Splits lines of the shared format into fields, reads bounded numbers, walks a text line by line
 * (checking the format line, then handing each later line to a reader callback) and loads a whole
 * file as raw bytes.
 */
#include "plc/plain_file_lines.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "plc/plc_file_texts.h"

namespace plc_files {

// Runs of blanks and tabs separate fields, so "  a\t\tb " gives "a" and "b". The views point into
// line and are valid only while its text lives.
std::vector<std::string_view> split_fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        if (at >= line.size())
            break;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

bool read_number(std::string_view text, uint64_t limit, uint64_t& out)
{
    int base = 10;
    // The prefix counts only with something after it: "0x" alone stays decimal and then fails on
    // the "x".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return false;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be digits of the base and within limit, so "12z" fails. out is left
    // untouched on any failure.
    if (ec != std::errc() || end != text.data() + text.size() || value > limit)
        return false;
    out = value;
    return true;
}

bool read_lines(std::string_view text, std::string_view magic, const line_reader& reader, std::string& error)
{
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const auto missing = [magic] { return plc_file_text("format_line", {magic}); };
    bool header = false;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        if (end == std::string_view::npos) {
            text = {};
        } else {
            // CR LF ends one line and counts once toward the line numbers. A lone CR or a lone LF
            // ends a line by itself.
            if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
                ++end;
            text.remove_prefix(end + 1);
        }
        const std::vector<std::string_view> fields = split_fields(line);
        // split_fields never yields an empty field, so the first character can be tested. Blank
        // and comment lines never count as the format line.
        if (fields.empty() || fields[0][0] == '#')
            continue;
        std::string reason;
        if (!header) {
            if (fields.size() != 2 || fields[0] != magic || fields[1] != "1")
                reason = missing();
            header = true;
        } else {
            reason = reader(fields, line);
        }
        if (!reason.empty()) {
            error = plc_file_text("at_line", {std::to_string(lineNumber), reason});
            return false;
        }
    }
    // An empty or comment-only text is refused here, numbered with the last line counted (0 for an
    // empty text).
    if (!header) {
        error = plc_file_text("at_line", {std::to_string(lineNumber), missing()});
        return false;
    }
    return true;
}

bool read_text_file(const std::string& path, std::string& text, std::string& error)
{
    // Binary mode keeps the CR bytes, which read_lines handles itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": " + plc_file_text("cannot_be_read");
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

} // namespace plc_files
