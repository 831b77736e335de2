#pragma once
// The page that the main program's command line names, once the application
// object has taken Qt's options out of it: the first word that is no option.
// Up to "--" a word that starts with "-" is an option: one of Qt's that only
// another window system takes stays there and is passed over with its value;
// any other is known to no one. After "--" every word names a page. One page
// is opened: the words after it, and the unknown options, are not opened, and
// the program names them on the terminal.

#include <optional>
#include <string>
#include <vector>

namespace qv {

struct CommandLinePage {
    std::optional<std::string> page;     // the word that names the page
    std::vector<std::string> not_opened; // the other words in their order, without the first "--"

    bool operator==(const CommandLinePage&) const = default;
};

// words: the command line without the program's name.
CommandLinePage command_line_page(const std::vector<std::string>& words);

// The words as a message names them: each in single quotes, ", " between them.
std::string quoted_words(const std::vector<std::string>& words);

} // namespace qv
