#pragma once
// The pages of an export: each page's list path with the set of the files it
// needs. Keys and file paths are ordered and compared byte for byte, with
// letter case.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "bundlery/page_fault.h"

namespace qv::packer {

struct page_entry {
    std::set<std::string> files;      // list folder, "/" and the listed name
    std::optional<page_fault> fault;  // found while reading the list
    std::uint64_t total = 0;          // the list's and its files' sizes, after the checks
};

// Key: export folder, "/", the directory key, "/", the list's file name.
using page_map = std::map<std::string, page_entry>;

// A page that was left out of the page list, with the reason.
struct left_out_page {
    std::string list_path;
    page_fault fault;
};

} // namespace qv::packer

// The item data of one line of the page list.
struct _page_item {
    qv::packer::page_map::const_iterator position; // the page's entry: list path and file set
    std::uint64_t total = 0;                       // the page's total size in bytes
    const std::string* export_folder = nullptr;
};
