#pragma once
// Names that come from outside (the strings of a page list, the entry names
// of an archive) must stay inside the export folder.

#include <string_view>

namespace qv::packer {

// False for a name that is absolute, holds a ".." component, a "\" or a ":"
// (which would name a drive or an alternate path on the system the export
// came from); such a name could point outside the export folder.
bool is_inside_export_name(std::string_view name);

} // namespace qv::packer
