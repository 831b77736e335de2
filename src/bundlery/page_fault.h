#pragma once
// Why a page was left out of the page list (shown in debug mode), or why the
// index page is not valid.

#include <cstdint>
#include <string>

#include "bundlery/packer_language.h"

namespace qv::packer {

enum class page_fault_kind {
    list_size,       // the list file is smaller than 21 or larger than 1048575 bytes
    list_unreadable, // the list file cannot be opened or read whole
    list_format,     // not a valid string list
    list_empty,      // the list names no file
    name_outside,    // a listed name points outside the export folder
    file_status,     // a file is missing or not a regular file
    unknown_kind,    // a file of a kind an export may not hold
    size_limits,     // a size outside the limits of the file's kind
    image_header,    // a picture whose header cannot be read
    page_text_name,  // a page text named after another page
    page_text_count, // not exactly one page text
};

struct page_fault {
    page_fault_kind kind;
    std::string detail;      // the file or name concerned
    std::uint64_t number = 0; // a size or a count, where the kind has one

    bool operator==(const page_fault&) const = default;
};

// The reason as a short text in the given language.
std::string describe_page_fault(const page_fault& fault, packer_language language);

} // namespace qv::packer
