#pragma once
// Checks and rewrites the names of the items zip_create packs.

#include "arkhive/zip_records.h"

#include <string>

namespace arkhive {

// 0, or the zip_create code of the first rule the item breaks: -2 an empty
// name, a name that is only "/" or "\", an absolute name, a ".." component
// (either separator counts, since extractors elsewhere split at both) or a
// zero byte;
// -3 more than 512 characters; -4 (flag bit 1) the source does not open.
// Rewrites the name: "\" -> "/" unless flag bit 0, "/" after a directory name.
int check_archive_item(_file_to_archive& item, unsigned flags);

// Number of characters (UTF-8 sequences; other bytes count one each).
std::size_t count_characters(const std::string& text);

} // namespace arkhive
