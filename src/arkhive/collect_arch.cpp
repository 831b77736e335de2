/*
 * Files the records of an archive listing into maps keyed by directory. A directory record only
 * makes sure its key has a list; a file record is appended under its parent's key with its whole
 * name and a pointer into the caller's record list. Names come from entry_name_utf8, and the wide
 * maps get that UTF-8 converted to wide text. Conversion failures and exceptions become false for
 * one record, and the recursive functions ignore those per-record results.
 */
#include "arkhive/collect_paths.h"

#include "arkhive/archive_names.h"
#include "arkhive/zip_archive.h"
#include "foundation/encoding.h"

namespace {

template <typename Map, typename Text>
void add_entry(Map& map, const Text& name, const _file_of_archive& record)
{
    using list_type = typename Map::mapped_type::element_type;
    // A directory adds no entry, only an empty list under its own key, so empty folders still
    // appear in the map.
    if (record.is_dir) {
        auto& list = map[arkhive::directory_key(name)];
        if (!list)
            list = std::make_shared<list_type>();
        return;
    }
    auto& list = map[arkhive::parent_key(name)];
    if (!list)
        list = std::make_shared<list_type>();
    // The pointer refers into the caller's std::list, whose elements keep their addresses while
    // the list grows.
    list->emplace_back(name, &record);
}

} // namespace

bool collect_arch_paths_add_item(arch_dir_mapA& map, const _file_of_archive& record)
{
    try {
        if (record.name.empty())
            return false;
        add_entry(map, arkhive::entry_name_utf8(record), record);
        return true;
    } catch (...) {
        return false;
    }
}

bool collect_arch_paths_add_item(arch_dir_mapW& map, const _file_of_archive& record,
                                 [[maybe_unused]] const std::ctype<wchar_t>& facet)
{
    // Names are decoded from UTF-8 (or the legacy DOS code page), never
    // through a locale: the facet is accepted for the callers' sake only.
    try {
        if (record.name.empty())
            return false;
        std::wstring wide;
        // A name with no wide form returns false and is not filed.
        if (!utf8_to_wide(arkhive::entry_name_utf8(record), wide))
            return false;
        add_entry(map, wide, record);
        return true;
    } catch (...) {
        return false;
    }
}

int collect_arch_paths_recursive(arch_dir_mapA& map, std::list<_file_of_archive>& files, const char* zip_path,
                                 _zip_archive_var* keep)
{
    const int code = zip_collect_files(zip_path, files, keep);
    if (code != 0)
        return code;
    // Every record in files is filed, including records that were already there before this call,
    // since the listing appends.
    for (const auto& record : files)
        collect_arch_paths_add_item(map, record);
    return 0;
}

int collect_arch_paths_recursive(arch_dir_mapW& map, std::list<_file_of_archive>& files, const wchar_t* zip_path,
                                 _zip_archive_var* keep)
{
    std::string narrow;
    bool converted = false;
    try {
        // A null path or a failed conversion passes null to zip_collect_files.
        converted = zip_path != nullptr && wide_to_utf8(zip_path, narrow);
    } catch (...) {
    }
    // A path without a UTF-8 form opens nothing (-1); keep is cleared all the same.
    const int code = zip_collect_files(converted ? narrow.c_str() : nullptr, files, keep);
    if (code != 0)
        return code;
    // If the facet cannot be obtained, the map keeps what was filed so far and the result is still
    // 0.
    try {
        const std::locale locale; // a copy of the global locale
        const auto& facet = std::use_facet<std::ctype<wchar_t>>(locale);
        for (const auto& record : files)
            collect_arch_paths_add_item(map, record, facet);
    } catch (...) {
    }
    return 0;
}
