/*
 * Constructors for the packing and listing records, each turning a null string into an empty one.
 */
#include "arkhive/zip_records.h"

namespace {
// A std::string built from a null pointer is undefined, hence the substitution.
const char* or_empty(const char* s) { return s ? s : ""; }
} // namespace

_file_to_archive::_file_to_archive(bool dir, const char* source, const char* name) noexcept
    : is_dir(dir), archive_name(or_empty(name)), source_path(or_empty(source))
{
}

_file_of_archive::_file_of_archive(const char* entry_name, unsigned entry_index, bool dir, long long entry_size,
                                   bool utf8, bool can_extract) noexcept
    : name(or_empty(entry_name)), index(entry_index), is_dir(dir), size(entry_size), utf8_name(utf8),
      supported(can_extract)
{
}
