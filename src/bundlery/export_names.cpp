/*
 * Rejects names holding a backslash or a colon here. Absolute paths and ".." components are left
 * to arkhive's name rule.
 */
#include "bundlery/export_names.h"

#include "arkhive/name_rules.h"

namespace qv::packer {

bool is_inside_export_name(std::string_view name)
{
    if (name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos)
        return false;
    return !arkhive::name_leaves_folder(name);
}

} // namespace qv::packer
