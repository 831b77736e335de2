/*
 * Checks that a zip archive is one complete export, working over the folder listing that
 * collect_arch_paths_recursive builds. verify_export_zip first refuses any entry with an empty
 * name or a name outside the export, then hands the listing to export_verifier. Its first pass
 * reads each page list and turns that list's names into required paths. Its second pass sorts
 * every file into page list, required file, counted extra or own project file, checking kind
 * limits and picture headers. One entry_buffer is shared by every extraction, and the summed size
 * reaches *total whatever the outcome.
 */
#include "bundlery/verify_export_zip.h"

#include <list>
#include <set>
#include <string>
#include <vector>

#include "arkhive/collect_paths.h"
#include "arkhive/expstrings.h"
#include "arkhive/zip_archive.h"
#include "bundlery/export_names.h"
#include "bundlery/file_kinds.h"
#include "bundlery/image_header.h"
#include "bundlery/text_compare.h"

namespace {

using qv::packer::file_kind;

// The buffer grows in whole steps of this size: a 5000-byte entry makes it (5000 + 4095) / 4096 *
// 4096 = 8192 bytes.
constexpr std::size_t kBufferStep = 4096;
constexpr int kExtraScripts = 8;
constexpr int kExtraStyleSheets = 12;
// Extra page texts allowed grow with the lists: two page lists allow 3 * 2 + 8 = 14.
constexpr int kExtraPageTextsBase = 8;
constexpr int kExtraPageTextsPerList = 3;

// One growing byte buffer for the extracted entries.
class entry_buffer {
public:
    // Returns a pointer into the shared buffer, or nullptr when extraction fails; it stays good
    // only until the next call, which may resize. The buffer never shrinks.
    unsigned char* extract(_zip_archive_var& reader, const _file_of_archive& entry)
    {
        const auto size = static_cast<std::size_t>(entry.size);
        if (data_.size() < size)
            data_.resize((size + kBufferStep - 1) / kBufferStep * kBufferStep);
        if (!zip_reader_extract_to_mem(&reader, entry.index, data_.data(), static_cast<unsigned>(size)))
            return nullptr;
        return data_.data();
    }

private:
    std::vector<unsigned char> data_;
};

// The folder part of an entry name with its "/" ("" at the top).
std::string folder_prefix(const std::string& name)
{
    // For example, "sub/list.efl" gives "sub/" and "index.efl" gives "".
    auto slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

bool is_page_list_size(std::int64_t size)
{
    return size >= static_cast<std::int64_t>(qv::packer::kSmallestPageList)
        && size <= static_cast<std::int64_t>(qv::packer::kLargestPageList);
}

// Both passes share the page-list and required-name sets, so read_page_lists must finish before
// check_entries starts.
class export_verifier {
public:
    export_verifier(_zip_archive_var& reader, const arch_dir_mapA& dirs) : reader_(reader), dirs_(dirs) {}

    int run(std::uint64_t& total)
    {
        if (int code = read_page_lists(); code != verify_ok)
            return code;
        // The count comes from the first pass, so this is checked before any other file.
        if (index_count_ != 1)
            return verify_index_count;
        if (int code = check_entries(total); code != verify_ok)
            return code;
        if (extra_page_texts_ > kExtraPageTextsPerList * static_cast<int>(page_lists_.size()) + kExtraPageTextsBase
            || extra_scripts_ > kExtraScripts || extra_style_sheets_ > kExtraStyleSheets)
            return verify_too_many;
        // found_ only ever holds required names, so a smaller set means at least one required file
        // never appeared.
        if (found_.size() < required_.size())
            return verify_too_many;
        return verify_ok;
    }

private:
    // Walks every file of every folder, skipping folders without a list, empty items and
    // directories, and stops at the first code other than verify_ok.
    template <typename F>
    int for_each_file(F&& f)
    {
        for (const auto& [key, list] : dirs_) {
            if (!list)
                continue;
            for (const _arch_file_of_dirA& item : *list) {
                if (!item.file || item.file->is_dir)
                    continue;
                if (int code = f(item.name, *item.file); code != verify_ok)
                    return code;
            }
        }
        return verify_ok;
    }

    // First pass: every page list, its strings become required names.
    int read_page_lists()
    {
        return for_each_file([this](const std::string& name, const _file_of_archive& entry) {
            // An .efl of another size is not read here, so the second pass finds it missing from
            // page_lists_ and refuses it as an extra file.
            if (!is_page_list_size(entry.size) || qv::packer::lower_extension(name) != ".efl")
                return verify_ok;
            if (qv::packer::icase_equal(name, "index.efl"))
                ++index_count_;
            unsigned char* data = buffer_.extract(reader_, entry);
            if (!data)
                return verify_list_unreadable;
            std::list<std::string> strings;
            if (!expstrings::FromInBuf(strings, data, static_cast<unsigned>(entry.size)) || strings.empty())
                return verify_list_unreadable;
            page_lists_.insert(name);
            const std::string prefix = folder_prefix(name);
            for (const std::string& s : strings) {
                if (!qv::packer::is_inside_export_name(s))
                    return verify_list_unreadable;
                // Listed names are relative to the list's folder: "sub/p.efl" listing "a.htm"
                // requires "sub/a.htm". The match in check_entries is exact, letter case included.
                required_.insert(prefix + s);
            }
            return verify_ok;
        });
    }

    // A project file belongs to a page list when it has that list's name with ".qvb" in place of
    // ".efl", letter case ignored: "sub/p.efl" allows "sub/p.qvb".
    bool is_own_project_file(const std::string& name) const
    {
        for (const std::string& list : page_lists_)
            if (list.size() >= 4 && qv::packer::icase_equal(name, list.substr(0, list.size() - 4) + ".qvb"))
                return true;
        return false;
    }

    // Second pass: every file is a page list, a required file or an allowed extra.
    int check_entries(std::uint64_t& total)
    {
        return for_each_file([&](const std::string& name, const _file_of_archive& entry) {
            const std::string ext = qv::packer::lower_extension(name);
            if (ext == ".efl") {
                if (!page_lists_.count(name))
                    return verify_extra_file;
                total += static_cast<std::uint64_t>(entry.size);
                return verify_ok;
            }
            // A required name counts as found whatever its extension. Other page texts, scripts
            // and style sheets only raise counters, and a .qvb is let through only beside its own
            // page list.
            if (required_.count(name)) {
                found_.insert(name);
            } else if (ext == ".htm" || ext == ".html") {
                ++extra_page_texts_;
            } else if (ext == ".js") {
                ++extra_scripts_;
            } else if (ext == ".css") {
                ++extra_style_sheets_;
            } else if (ext != ".qvb" || !is_own_project_file(name)) {
                return verify_extra_file;
            }
            // Every file that is not a page list, required or not, must be of a known kind within
            // that kind's size limits. Pictures are also extracted, and their header must be
            // readable.
            const auto kind = qv::packer::kind_of_extension(ext);
            if (!kind || entry.size < 0 || !qv::packer::within_limits(*kind, static_cast<std::uint64_t>(entry.size)))
                return verify_file_kind;
            total += static_cast<std::uint64_t>(entry.size);
            if (kind->kind == file_kind::image) {
                unsigned char* data = buffer_.extract(reader_, entry);
                if (!data || !qv::packer::image_header_from_memory(data, static_cast<std::size_t>(entry.size)))
                    return verify_file_kind;
            }
            return verify_ok;
        });
    }

    _zip_archive_var& reader_;
    const arch_dir_mapA& dirs_;
    entry_buffer buffer_;
    std::set<std::string> page_lists_;
    std::set<std::string> required_;
    std::set<std::string> found_;
    int index_count_ = 0;
    int extra_page_texts_ = 0;
    int extra_scripts_ = 0;
    int extra_style_sheets_ = 0;
};

} // namespace

void verify_locale_init() { (void)qv::packer::preferred_locale(); }

// *total is zeroed before anything else, so it is 0 when the path is null (-1). A listing error
// code is returned as it stands. Otherwise the reader is closed after the checks, and the partial
// sum is still reported.
int verify_export_zip(const char* zip_path, std::uint64_t* total)
{
    std::uint64_t sum = 0;
    if (total)
        *total = 0;
    if (!zip_path)
        return -1;
    arch_dir_mapA dirs;
    std::list<_file_of_archive> entries;
    _zip_archive_var reader;
    if (int code = collect_arch_paths_recursive(dirs, entries, zip_path, &reader); code != 0)
        return code;

    int code = verify_ok;
    // Entry names are outside input as well: none may point outside the
    // export, and an entry without a name, which no folder of the listing
    // holds and so no check would see, is no part of an export either.
    for (const _file_of_archive& entry : entries)
        if (entry.name.empty() || !qv::packer::is_inside_export_name(entry.name)) {
            code = verify_extra_file;
            break;
        }
    if (code == verify_ok)
        code = export_verifier(reader, dirs).run(sum);
    zip_reader_close(&reader);
    if (total)
        *total = sum;
    return code;
}
