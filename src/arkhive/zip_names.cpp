/*
 * Checks an item's archive name against the packing rules and normalizes it, returning the code of
 * the first rule it breaks. count_characters measures names in UTF-8 characters, and source_opens
 * probes a source file. The checks run in a fixed order, so the rejection tests see the name
 * before backslashes become slashes.
 */
#include "arkhive/zip_names.h"

#include "arkhive/name_rules.h"
#include "arkhive/zip_archive.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace arkhive {
namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

bool source_opens(const std::string& path)
{
    // O_CLOEXEC keeps the probe's descriptor from passing to a program started meanwhile; the file
    // is closed at once, so only whether it can be opened is tested.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

// For example "é", stored as C3 A9, counts as 1, since A9 is a continuation byte.
std::size_t count_characters(const std::string& text)
{
    // Continuation bytes (10xxxxxx) do not start a character.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

int check_archive_item(_file_to_archive& item, unsigned flags)
{
    std::string& name = item.archive_name;
    // A zero byte would cut the name short where the zip library reads it.
    if (name.empty() || (name.size() == 1 && is_separator(name[0])) || name.find('\0') != std::string::npos)
        return -2;
    if (count_characters(name) > zip_max_name_chars)
        return -3;
    if (!(flags & zip_flag_keep_backslashes))
        std::replace(name.begin(), name.end(), '\\', '/');
    if (name_leaves_folder(name))
        return -2;
    // The name is known to be non-empty here, so back() is valid; the slash is added after all
    // checks and the character count.
    if (item.is_dir && name.back() != '/')
        name += '/';
    if ((flags & zip_flag_check_sources) && !item.is_dir && !source_opens(item.source_path))
        return -4;
    return 0;
}

} // namespace arkhive
