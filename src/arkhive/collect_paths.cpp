/*
 * Walks a folder tree with boost::filesystem and files each entry into a map keyed by relative
 * directory, or files single paths handed in by the caller. Directories only make sure their key
 * has a list; files add their bare name and size to the list of their parent's key. The wide
 * versions work through UTF-8: the folder is converted on the way in and each relative path on the
 * way out, and names without a wide form are traced and skipped. Exceptions are caught at each
 * entry point, becoming ENOMEM for the walks and being dropped for single paths.
 */
#include "arkhive/collect_paths.h"

#include "arkhive/archive_names.h"
#include "foundation/debug_assert.h"
#include "foundation/encoding.h"

#include <atomic>
#include <boost/filesystem.hpp>
#include <cerrno>

namespace fs = boost::filesystem;

namespace {

template <typename Map, typename Text>
void add_path(Map& map, const Text& path, bool is_dir, long long size)
{
    if (is_dir) {
        auto& list = map[arkhive::directory_key(path)];
        if (!list)
            list = std::make_shared<typename Map::mapped_type::element_type>();
        return;
    }
    auto& list = map[arkhive::parent_key(path)];
    if (!list)
        list = std::make_shared<typename Map::mapped_type::element_type>();
    const auto slash = path.rfind('/');
    // Only the part after the last "/" is kept: "sub/a.txt" under the key "sub" gives "a.txt".
    const Text name = slash == Text::npos ? path : path.substr(slash + 1);
    list->emplace_back(name.c_str(), size);
}

bool stop_requested(bool* stop)
{
    // The flag may be set by another thread while the walk runs.
    return stop != nullptr && std::atomic_ref<bool>(*stop).load(std::memory_order_relaxed);
}

// An error without a positive value still yields a positive code, EIO, so it cannot be taken for 0
// or for the -1 of a stop.
int error_number(const boost::system::error_code& ec) { return ec.value() > 0 ? ec.value() : EIO; }

// Walks folder (UTF-8 or the file system's own bytes) and hands every entry's
// relative path, directory test and size to add. Directory links are listed
// but not followed.
template <typename Add>
int walk(const std::string& folder, bool* stop, Add&& add)
{
    const fs::path base(folder);
    boost::system::error_code ec;
    // The error-code form makes an unreadable start folder return its error number instead of
    // throwing.
    fs::recursive_directory_iterator it(base, fs::directory_options::none, ec);
    if (ec)
        return error_number(ec);
    const fs::recursive_directory_iterator end;
    while (it != end) {
        // Checked before each entry, so entries already filed stay in the map when the walk stops.
        if (stop_requested(stop))
            return -1;
        const fs::path& path = it->path();
        const fs::path relative = path.lexically_relative(base);
        if (!relative.empty()) {
            boost::system::error_code status_error;
            // A failed status reads as not a directory, so such an entry is filed as a file.
            const bool is_dir = fs::is_directory(it->status(status_error));
            long long size = -1;
            // If the size cannot be read, size stays -1.
            if (!is_dir) {
                boost::system::error_code size_error;
                const auto bytes = fs::file_size(path, size_error);
                if (QV_ASSERT(!size_error))
                    size = static_cast<long long>(bytes);
            }
            add(relative.generic_string(), is_dir, size);
        }
        // A failed step ends the walk with its error number; entries filed before it stay in the
        // map.
        it.increment(ec);
        if (ec)
            return error_number(ec);
    }
    return 0;
}

} // namespace

int collect_paths_directory_recursive(dir_file_mapA& map, const char* folder, bool* stop)
{
    try {
        if (folder == nullptr)
            return ENOENT;
        return walk(folder, stop, [&](const std::string& path, bool is_dir, long long size) {
            add_path(map, path, is_dir, size);
        });
    } catch (...) {
        return ENOMEM;
    }
}

int collect_paths_directory_recursive(dir_file_mapW& map, const wchar_t* folder, bool* stop)
{
    try {
        std::string narrow;
        if (folder == nullptr)
            return ENOENT;
        // A folder name without a UTF-8 form returns EILSEQ before any walk starts.
        if (!wide_to_utf8(folder, narrow))
            return EILSEQ;
        return walk(narrow, stop, [&](const std::string& path, bool is_dir, long long size) {
            std::wstring wide;
            if (utf8_to_wide(path, wide)) // a name that is not UTF-8 has no wide form
                add_path(map, wide, is_dir, size);
            else
                qv::trace_message(("file name skipped, not UTF-8: " + path).c_str());
        });
    } catch (...) {
        return ENOMEM;
    }
}

void collect_paths_add_itemA(dir_file_mapA& map, const char* path, int is_dir, long long size)
{
    try {
        // Null paths are ignored; only a positive is_dir files a directory, so 0 and negative
        // values file a file.
        if (path != nullptr)
            add_path(map, std::string(path), is_dir > 0, size);
    } catch (...) {
    }
}

void collect_paths_add_itemW(dir_file_mapW& map, const wchar_t* path, int is_dir, long long size)
{
    try {
        if (path != nullptr)
            add_path(map, std::wstring(path), is_dir > 0, size);
    } catch (...) {
    }
}
