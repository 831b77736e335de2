/*
 * Converts an archive entry's name to UTF-8: valid UTF-8 stays, otherwise CP852 conversion,
 * otherwise the raw bytes.
 */
#include "arkhive/archive_names.h"

#include "foundation/encoding.h"

namespace arkhive {

std::string entry_name_utf8(const _file_of_archive& record)
{
    if (qv::is_valid_utf8(record.name))
        return record.name;
    std::string converted;
    if (qv::convert_code_page(record.name, dos_code_page, "UTF-8", converted))
        return converted;
    return record.name;
}

} // namespace arkhive
