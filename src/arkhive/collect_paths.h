#pragma once
// Collection of a folder tree or of an archive's entries into the maps of
// collect_records.h. The functions only add to the caller's maps.

#include "arkhive/arkhive_api.h"
#include "arkhive/collect_records.h"
#include "arkhive/zip_records.h"

#include <list>
#include <locale>

// Walks the folder (directory links not followed). 0 when done, -1 when *stop
// was found set before an entry, or the file system's (positive) error number.
// stop may be null.
ARKHIVE_API int collect_paths_directory_recursive(dir_file_mapA& map, const char* folder, bool* stop);
ARKHIVE_API int collect_paths_directory_recursive(dir_file_mapW& map, const wchar_t* folder, bool* stop);

// Files one path: is_dir > 0 adds the directory's key; otherwise the file's
// name and size go to the list of its parent directory.
ARKHIVE_API void collect_paths_add_itemA(dir_file_mapA& map, const char* path, int is_dir, long long size);
ARKHIVE_API void collect_paths_add_itemW(dir_file_mapW& map, const wchar_t* path, int is_dir, long long size);

// Lists the archive with zip_collect_files (appending to files; keep may be
// null) and files every record of files by directory. 0 or the listing's code.
ARKHIVE_API int collect_arch_paths_recursive(arch_dir_mapA& map, std::list<_file_of_archive>& files,
                                             const char* zip_path, _zip_archive_var* keep);
ARKHIVE_API int collect_arch_paths_recursive(arch_dir_mapW& map, std::list<_file_of_archive>& files,
                                             const wchar_t* zip_path, _zip_archive_var* keep);

// Files one archive record by directory; false for a record without a name.
// Names are UTF-8: a name flagged UTF-8 or valid as UTF-8 is kept, any other
// is read as the legacy DOS code page (CP852).
ARKHIVE_API bool collect_arch_paths_add_item(arch_dir_mapA& map, const _file_of_archive& record);
ARKHIVE_API bool collect_arch_paths_add_item(arch_dir_mapW& map, const _file_of_archive& record,
                                             const std::ctype<wchar_t>& facet);
