#pragma once
// The packer's command line: an optional "/dbg" or "/verif" switch at the very
// start, then an optional path (the export folder, or with "/verif" the archive
// to verify) with one pair of enclosing double quotes removed.

#include <string>
#include <string_view>
#include <vector>

namespace qv::packer {

struct command_line {
    bool dbg = false;
    bool verif = false;
    std::string path;

    bool operator==(const command_line&) const = default;
};

// Parses the text that follows the program's own name.
command_line parse_command_line(std::string_view text);

// The words after the program's name (words[0]) joined by single blanks,
// which is how the text of a command line is rebuilt from the argument
// vector. The first "--", which ends the options, is left out: the words
// after it are the command line's as they stand.
std::string join_arguments(const std::vector<std::string>& words);

// What "bundlery --help" prints: the command line above, switch by switch.
extern const char kPackerUsage[];

} // namespace qv::packer
