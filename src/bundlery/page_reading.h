#pragma once
// Reading the page lists found by the folder walk into the page map.

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "arkhive/collect_records.h"
#include "bundlery/page_map.h"

namespace qv::packer {

// The list folder of a walk key: the export folder for "." (or ""), else the
// export folder, "/" and the key.
std::string list_folder_of_key(const std::string& export_folder, const std::string& key);

// Builds the page entry from a list image of size bytes (unscrambled in place).
// The names of the same folder (walk order) are searched for the page's
// project file when the list does not name it. Nothing when the list is
// passed over; the reason then goes to *reason.
std::optional<page_entry> parse_page_list(unsigned char* image, unsigned size, const std::string& list_folder,
                                          const std::string& list_name, const std::list<_my_file_infoA>* same_folder,
                                          page_fault* reason);

// Reads every list of the walk (".efl", 21 to 1048575 bytes) into pages, in the
// walk map's order; lists that are passed over go to left_out with the reason.
void read_pages(const std::string& export_folder, const dir_file_mapA& files, page_map& pages,
                std::vector<left_out_page>& left_out);

} // namespace qv::packer
