#pragma once
// Entry names of listed archives as UTF-8 text, and the directory keys they
// are filed under.

#include "arkhive/zip_records.h"

#include <string>

namespace arkhive {

// The legacy DOS code page (the OEM partner of windows-1250) in which old
// archivers stored names without the UTF-8 flag.
inline constexpr const char* dos_code_page = "CP852";

// The record's name as UTF-8: a name flagged UTF-8, or valid UTF-8 anyway (as
// archivers on Linux write it without the flag), is kept; any other is read
// as the legacy DOS code page (so is a name wrongly flagged UTF-8).
std::string entry_name_utf8(const _file_of_archive& record);

// Directory key rule: "" and "/" become "."; otherwise one trailing "/" goes.
template <typename Text>
Text directory_key(Text key)
{
    if (key.empty() || (key.size() == 1 && key[0] == '/'))
        return Text(1, '.');
    if (key.back() == '/')
        key.pop_back();
    return key;
}

// Key of the folder holding a file path: its part before the last "/".
template <typename Text>
Text parent_key(const Text& path)
{
    const auto slash = path.rfind('/');
    return directory_key(slash == Text::npos ? Text() : path.substr(0, slash == 0 ? 1 : slash));
}

} // namespace arkhive
