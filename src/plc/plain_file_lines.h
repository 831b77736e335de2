#pragma once
// The line format shared by our symbol files and hardware-model files: a format
// line "MAGIC 1", then fields separated by blanks or tabs; empty lines and lines
// starting with "#" are skipped; numbers are decimal or hexadecimal with "0x".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plc_files {

std::vector<std::string_view> split_fields(std::string_view line);

// A decimal or "0x" hexadecimal number up to limit.
bool read_number(std::string_view text, uint64_t limit, uint64_t& out);

// Called for every line after the format line with its fields and the line itself;
// returns "" or the reason the line is refused.
using line_reader = std::function<std::string(const std::vector<std::string_view>& fields, std::string_view line)>;

// Reads the text (a byte-order mark skipped, lines ended by LF, CR LF or CR); false
// with "line N: reason" in the interface's language (plc_file_texts.h) for a
// missing format line or the first refused line.
bool read_lines(std::string_view text, std::string_view magic, const line_reader& reader, std::string& error);

// The whole file; false with "<path>: cannot be read" in the interface's language.
bool read_text_file(const std::string& path, std::string& text, std::string& error);

// Reads the file into a model with parse(text, error) and clear(): a file that
// cannot be read clears the model; a refused text gives "<path>: <reason>".
template <class Model>
bool load_model_file(Model& model, const std::string& path, std::string& error)
{
    std::string text;
    if (!read_text_file(path, text, error)) {
        model.clear();
        return false;
    }
    if (!model.parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace plc_files
