#pragma once
// The pack list of Export ZIP: directory items for page folders and file
// items for page lists and their files, each added once, with the sizes.

#include <cstdint>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "arkhive/zip_records.h"
#include "bundlery/page_map.h"

namespace qv::packer {

inline constexpr std::uint64_t kLargePage = 2097152;  // 2 MiB
inline constexpr std::uint64_t kLargeTotal = 4194304; // 4 MiB

struct pack_list {
    std::list<_file_to_archive> items;
    std::set<std::string> dir_names;     // directory names already added
    std::set<std::string> archive_names; // archive names already added
    std::uint64_t grand_total = 0;
    bool large_page = false;
};

enum class pack_error { none, relative_path, file_size };

struct pack_failure {
    pack_error error = pack_error::none;
    std::string path;          // the page folder, or the file whose size failed
    std::string export_folder; // for relative_path
};

// Adds one page (its item) to the list. On failure nothing more is added and
// the failure tells which message to show.
pack_failure add_page_to_pack_list(pack_list& list, const _page_item& page);

// Builds the list from the checked pages, in order; stops at the first failure.
pack_failure build_pack_list(pack_list& list, const std::vector<const _page_item*>& pages);

// True when the size warning must be asked before packing.
inline bool needs_size_warning(const pack_list& list)
{
    return list.grand_total > kLargeTotal || list.large_page;
}

} // namespace qv::packer
