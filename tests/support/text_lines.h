#pragma once
// A text's lines, without their line ends.

#include <sstream>
#include <string>
#include <vector>

namespace qv_test {

inline std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace qv_test
