/*
 * Decides which pages of an export are kept. check_page sizes a page's list and each file in its
 * set, maps each file's extension to a kind and checks that kind's size limits, reads image
 * headers and counts the page texts. check_pages runs it over the whole map. A fault found while
 * the list was read still counts, but only after the list's own size has gone into the total. A
 * bad index page stops the run, while other bad pages are erased from the map and moved to
 * left_out.
 */
#include "bundlery/page_checks.h"

#include <boost/filesystem/operations.hpp>
#include <boost/system/error_code.hpp>

#include "bundlery/file_kinds.h"
#include "bundlery/image_header.h"
#include "bundlery/text_compare.h"

namespace qv::packer {
namespace {

// The path as the user knows it: relative to the list's folder.
std::string shown_name(const std::string& path, const std::string& list_folder)
{
    // Strips the folder and its slash only when a real component follows: with folder "/x/a", path
    // "/x/a/p.png" gives "p.png", but "/x/ab/p.png" stays whole because the byte after the prefix
    // is not '/'.
    if (path.size() > list_folder.size() + 1 && path.compare(0, list_folder.size(), list_folder) == 0
        && path[list_folder.size()] == '/')
        return path.substr(list_folder.size() + 1);
    return path;
}

} // namespace

std::optional<std::uint64_t> regular_file_size(const std::string& path)
{
    boost::system::error_code ec;
    const boost::filesystem::path p(path);
    // A directory, a missing path or any error all give nothing.
    if (!boost::filesystem::is_regular_file(p, ec) || ec)
        return std::nullopt;
    const auto size = boost::filesystem::file_size(p, ec);
    if (ec)
        return std::nullopt;
    return static_cast<std::uint64_t>(size);
}

page_map::iterator find_index_page(page_map& pages, const std::string& export_folder)
{
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        const std::string& key = it->first;
        // Both tests are needed, since an index.efl in a subfolder is an ordinary page; letter
        // case is ignored only in the file name, and the parent must match byte for byte.
        if (icase_equal(last_component(key), "index.efl") && parent_of(key) == export_folder)
            return it;
    }
    return pages.end();
}

std::optional<page_fault> check_page(const std::string& list_path, page_entry& entry)
{
    const std::string list_folder(parent_of(list_path));
    // Zeroed first, so a page whose list cannot be sized reports a total of 0 rather than an
    // earlier value.
    entry.total = 0;
    auto list_size = regular_file_size(list_path);
    if (!list_size)
        return page_fault{page_fault_kind::file_status, std::string(last_component(list_path))};
    entry.total = *list_size;
    // A fault from reading the list is returned only here, after the list's size is in total; the
    // files are then not looked at.
    if (entry.fault)
        return entry.fault;

    const std::string_view page_name = stem_of(list_path);
    std::uint64_t page_texts = 0;
    for (const std::string& path : entry.files) {
        const std::string name = shown_name(path, list_folder);
        auto size = regular_file_size(path);
        if (!size)
            return page_fault{page_fault_kind::file_status, name};
        // Added before the kind and limit checks, so a page stopped by a later file still shows
        // the sizes summed up to and including that file.
        entry.total += *size;
        auto kind = kind_of_extension(lower_extension(path));
        if (!kind)
            return page_fault{page_fault_kind::unknown_kind, name};
        if (!within_limits(*kind, *size))
            return page_fault{page_fault_kind::size_limits, name, *size};
        switch (kind->kind) {
        case file_kind::image:
            if (!image_header_from_file(path))
                return page_fault{page_fault_kind::image_header, name};
            break;
        case file_kind::page_text:
            // The page text must share the list's stem: for list about.efl, a page text with stem
            // About passes and one with stem home fails.
            if (!icase_equal(stem_of(path), page_name))
                return page_fault{page_fault_kind::page_text_name, name};
            ++page_texts;
            break;
        default:
            break;
        }
    }
    // Zero page texts and several page texts both fail, and the count goes into the fault's
    // number.
    if (page_texts != 1)
        return page_fault{page_fault_kind::page_text_count, std::string(page_name), page_texts};
    return std::nullopt;
}

check_outcome check_pages(page_map& pages, page_map::iterator index_page, std::vector<left_out_page>& left_out,
                          page_fault* index_fault)
{
    // There is no increment in the header because erase returns the next iterator, so the loop
    // advances itself only past kept pages.
    for (auto it = pages.begin(); it != pages.end();) {
        auto fault = check_page(it->first, it->second);
        if (!fault) {
            ++it;
            continue;
        }
        // index_page stays valid here, because erasing other map entries leaves it untouched.
        if (it == index_page) {
            // index_fault may be null when the caller wants only the outcome.
            if (index_fault)
                *index_fault = *fault;
            return check_outcome::index_bad;
        }
        left_out.push_back({it->first, *fault});
        it = pages.erase(it);
    }
    return check_outcome::ok;
}

} // namespace qv::packer
