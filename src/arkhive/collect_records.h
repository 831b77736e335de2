#pragma once
// Records and maps of directory and archive collection: files and archive
// entries filed by directory, the keys ordered without regard to letter case.

#include "arkhive/arkhive_api.h"
#include "arkhive/zip_records.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

// Orders texts without regard to letter case, through the library's locale
// (the user's preferred locale, or the classic one when that cannot be built).
// Texts that differ only in letter case name different folders on Linux, so
// the text operators never call them equal: such texts sit next to each other,
// ordered by their exact characters.
struct _char_icase_less {
    // Upper-case forms compared as signed 8-bit values.
    ARKHIVE_API bool operator()(char a, char b) const;
    // Upper-case forms compared as unsigned values.
    ARKHIVE_API bool operator()(wchar_t a, wchar_t b) const;
    ARKHIVE_API bool operator()(const std::string& a, const std::string& b) const;
    ARKHIVE_API bool operator()(const std::wstring& a, const std::wstring& b) const;
};

// One file of a scanned folder: its name without folder part, its size (-1 unknown).
struct _my_file_infoA {
    std::string name;
    std::int64_t size;
    ARKHIVE_API _my_file_infoA(const char* name, long long size) noexcept;
};

struct _my_file_infoW {
    std::wstring name;
    std::int64_t size;
    ARKHIVE_API _my_file_infoW(const wchar_t* name, long long size) noexcept;
};

// One file entry of an archive: its whole name and its record in the caller's
// list of _file_of_archive, which must outlive the map.
struct _arch_file_of_dirA {
    std::string name;
    const _file_of_archive* file;
    ARKHIVE_API _arch_file_of_dirA(const std::string& name, const _file_of_archive* file) noexcept;
};

struct _arch_file_of_dirW {
    std::wstring name;
    const _file_of_archive* file;
    ARKHIVE_API _arch_file_of_dirW(const std::wstring& name, const _file_of_archive* file) noexcept;
};

// Keys: relative directory, "/" between folders, no trailing "/", "." for the top.
using dir_file_mapA = std::map<std::string, std::shared_ptr<std::list<_my_file_infoA>>, _char_icase_less>;
using dir_file_mapW = std::map<std::wstring, std::shared_ptr<std::list<_my_file_infoW>>, _char_icase_less>;
using arch_dir_mapA = std::map<std::string, std::shared_ptr<std::list<_arch_file_of_dirA>>, _char_icase_less>;
using arch_dir_mapW = std::map<std::wstring, std::shared_ptr<std::list<_arch_file_of_dirW>>, _char_icase_less>;
