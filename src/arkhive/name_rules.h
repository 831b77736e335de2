#pragma once
// The rule that keeps a relative name inside the folder it is taken from or
// unpacked into. One rule for the archive library (the names it packs) and the
// export packer (the names it reads from page lists and archives); header
// only, so it adds nothing to the library's exports.

#include <cstddef>
#include <string_view>

namespace arkhive {

// True when the name is absolute or holds a ".." component. Both "/" and "\"
// separate components, since extractors on other systems split at both.
inline bool name_leaves_folder(std::string_view name)
{
    auto is_separator = [](char c) { return c == '/' || c == '\\'; };
    if (name.empty())
        return false;
    if (is_separator(name.front()))
        return true;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !is_separator(name[end]))
            ++end;
        if (name.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace arkhive
