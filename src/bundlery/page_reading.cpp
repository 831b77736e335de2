/*
 * Turns the folder walk's results into the page map. read_pages picks each .efl file of each
 * walked folder, sets aside lists of the wrong size and reads the rest whole. It hands each one to
 * parse_page_list, which unscrambles it and splits it into listed names. Each accepted name
 * becomes a path in the page's file set. When the list leaves out the page's project file, that
 * file is added from the same folder. Lists that cannot be used go to left_out with their reason,
 * while a page with an outside name is kept but carries the fault for the later checks.
 */
#include "bundlery/page_reading.h"

#include <cstdio>
#include <memory>

#include "arkhive/expstrings.h"
#include "bundlery/export_names.h"
#include "bundlery/file_kinds.h"
#include "bundlery/text_compare.h"

namespace qv::packer {
namespace {

struct file_closer {
    // Lets unique_ptr close the file on every return path of read_whole.
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The whole file, exactly size bytes; nothing when it cannot be read so.
std::optional<std::vector<unsigned char>> read_whole(const std::string& path, std::uint64_t size)
{
    std::unique_ptr<std::FILE, file_closer> f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return std::nullopt;
    // size is the walk's recorded size: a file that has since shrunk makes fread come up short and
    // the read fail, while one that has grown is cut at size bytes.
    std::vector<unsigned char> data(static_cast<std::size_t>(size));
    if (std::fread(data.data(), 1, data.size(), f.get()) != data.size())
        return std::nullopt;
    return data;
}

} // namespace

std::string list_folder_of_key(const std::string& export_folder, const std::string& key)
{
    // The walk keys the export folder itself as "." or empty, so no "/." is appended.
    if (key.empty() || key == ".")
        return export_folder;
    return export_folder + "/" + key;
}

std::optional<page_entry> parse_page_list(unsigned char* image, unsigned size, const std::string& list_folder,
                                          const std::string& list_name, const std::list<_my_file_infoA>* same_folder,
                                          page_fault* reason)
{
    std::list<std::string> strings;
    if (!expstrings::FromInBuf(strings, image, size)) {
        if (reason)
            *reason = {page_fault_kind::list_format, list_name};
        return std::nullopt;
    }
    if (strings.empty()) {
        if (reason)
            *reason = {page_fault_kind::list_empty, list_name};
        return std::nullopt;
    }
    page_entry entry;
    // The last four characters are taken as the extension and replaced, so "home.efl" gives
    // "home.qvb"; a name shorter than four characters gives just ".qvb".
    const std::string project = list_name.substr(0, list_name.size() >= 4 ? list_name.size() - 4 : 0) + ".qvb";
    bool project_named = false;
    for (const std::string& s : strings) {
        // A listed name is outside input: one that could reach outside the
        // export folder makes the page bad and is never put into its set.
        if (!is_inside_export_name(s)) {
            // Only the first outside name becomes the fault; later ones are still kept out of the
            // set.
            if (!entry.fault)
                entry.fault = page_fault{page_fault_kind::name_outside, s};
            continue;
        }
        entry.files.insert(list_folder + "/" + s);
        // Case is ignored when matching the project name, but the set stores the name as the list
        // spells it.
        if (icase_equal(s, project))
            project_named = true;
    }
    // With a null same_folder no project file is added; otherwise only the first case-insensitive
    // match is taken.
    if (!project_named && same_folder) {
        for (const auto& f : *same_folder) {
            if (icase_equal(f.name, project)) {
                entry.files.insert(list_folder + "/" + f.name);
                break;
            }
        }
    }
    return entry;
}

void read_pages(const std::string& export_folder, const dir_file_mapA& files, page_map& pages,
                std::vector<left_out_page>& left_out)
{
    for (const auto& [key, list] : files) {
        if (!list)
            continue;
        const std::string folder = list_folder_of_key(export_folder, key);
        for (const auto& file : *list) {
            if (lower_extension(file.name) != ".efl")
                continue;
            const std::string path = folder + "/" + file.name;
            // The walk's size is signed, so the bounds are cast to compare against it; a negative
            // size falls below the smallest bound.
            if (file.size < static_cast<std::int64_t>(kSmallestPageList)
                || file.size > static_cast<std::int64_t>(kLargestPageList)) {
                left_out.push_back({path, {page_fault_kind::list_size, file.name,
                                           static_cast<std::uint64_t>(file.size < 0 ? 0 : file.size)}});
                continue;
            }
            auto image = read_whole(path, static_cast<std::uint64_t>(file.size));
            if (!image) {
                left_out.push_back({path, {page_fault_kind::list_unreadable, file.name}});
                continue;
            }
            // Preset to list_format so reason has a value before the call; parse_page_list
            // overwrites it on each path that returns nothing.
            page_fault reason{page_fault_kind::list_format, file.name};
            auto entry = parse_page_list(image->data(), static_cast<unsigned>(image->size()), folder, file.name,
                                         list.get(), &reason);
            if (!entry) {
                left_out.push_back({path, reason});
                continue;
            }
            pages[path] = std::move(*entry);
        }
    }
}

} // namespace qv::packer
