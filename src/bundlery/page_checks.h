#pragma once
// Checks of every file a page lists against the limits of its kind, and the
// choice of the index page.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bundlery/page_map.h"

namespace qv::packer {

// The size of a regular file (links followed); nothing when it has none.
std::optional<std::uint64_t> regular_file_size(const std::string& path);

// The index page: the first page, in the map's order, whose list is named
// index.efl (letter case ignored) and lies in the export folder itself.
page_map::iterator find_index_page(page_map& pages, const std::string& export_folder);

// Checks one page: the list's own size and every file of its set. Fills
// entry.total; the fault that makes the page bad, or nothing when it is kept
// (no fault and exactly one page text).
std::optional<page_fault> check_page(const std::string& list_path, page_entry& entry);

enum class check_outcome { ok, index_bad };

// Checks every page in the map's order and removes the bad ones (they go to
// left_out with their reason). When the index page is bad, stops at once with
// index_bad and its reason in *index_fault.
check_outcome check_pages(page_map& pages, page_map::iterator index_page, std::vector<left_out_page>& left_out,
                          page_fault* index_fault);

} // namespace qv::packer
