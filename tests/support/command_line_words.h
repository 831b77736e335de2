#pragma once
// A command line for a test of argument handling: the program name "prog"
// and the words as an argument vector, and the words as a trace text in
// which blanks and empty words show.

#include <string>
#include <vector>

namespace qv_test {

struct CommandLineWords {
    std::vector<const char*> argv; // "prog" first
    std::string trace;             // " [word] [word]"

    int argc() const { return static_cast<int>(argv.size()); }
};

inline CommandLineWords command_line_words(const std::vector<const char*>& words)
{
    CommandLineWords line{{"prog"}, {}};
    for (const char* word : words) {
        line.argv.push_back(word);
        line.trace += std::string(" [") + word + "]";
    }
    return line;
}

} // namespace qv_test
