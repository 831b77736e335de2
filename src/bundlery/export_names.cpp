#include "bundlery/export_names.h"

namespace qv::packer {

bool is_inside_export_name(std::string_view name)
{
    if (!name.empty() && name.front() == '/')
        return false;
    if (name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos)
        return false;
    std::string_view rest = name;
    while (true) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        rest.remove_prefix(slash + 1);
    }
}

} // namespace qv::packer
