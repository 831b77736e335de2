#pragma once
// Zip creation and reading.
//
// zip_create codes: 0 success; -1 empty list; -2 an empty name, a name that is
// only "/" or "\", an absolute name, one with a ".." component or a zero byte;
// -3 a name longer than 512 characters; -4 (flag bit 1) a source file does not open;
// -5 the archive cannot be opened for writing; -6 a name is not valid UTF-8;
// -7 a directory entry cannot be added; -8 a file entry cannot be added;
// -9 the archive cannot be finalised; -10 it cannot be written to the zip path.
// The archive is built in memory and written through a temporary file that
// replaces the zip path only when it is complete and synced: on every code but
// 0, a file that was at the zip path before is left as it was, and no new file
// remains.
//
// zip_collect_files codes: 0 success; -1 not a zip (or unreadable, or empty
// file); -2 an entry's status cannot be read; -3 ending the reader failed.

#include "arkhive/arkhive_api.h"
#include "arkhive/zip_records.h"

#include <cstdio>
#include <list>
#include <string>

// zip_create flags
inline constexpr unsigned zip_flag_keep_backslashes = 1u; // no separator rewriting
inline constexpr unsigned zip_flag_check_sources = 2u;    // every file source must open before writing
inline constexpr unsigned zip_max_name_chars = 512;

// Writes the archive (deflate level 7, every name flagged UTF-8); rewrites the items' names
// in place ("\" -> "/" unless flag bit 0, "/" appended to directory names).
ARKHIVE_API int zip_create(const char* zip_path, std::list<_file_to_archive>& items, unsigned flags);
// The same; reason is the system's text where the zip path was refused (-5,
// -10), else empty.
ARKHIVE_API int zip_create(const char* zip_path, std::list<_file_to_archive>& items, unsigned flags,
                           std::string& reason);

// Lists the entries of the archive (appended to out, in central-directory
// order). With keep the reader stays open in it for the reader functions.
ARKHIVE_API int zip_collect_files(const char* zip_path, std::list<_file_of_archive>& out, _zip_archive_var* keep);

// Index of the entry with this whole name (letter case ignored), or -1.
ARKHIVE_API int zip_reader_locate_file(_zip_archive_var* reader, const char* name);
// Extract the entry, decompressed and CRC-checked, into buf (at least the
// entry's size), into a new file at path (written through a temporary file),
// or at the current position of file. True on success.
ARKHIVE_API bool zip_reader_extract_to_mem(_zip_archive_var* reader, unsigned index, void* buf, unsigned size);
ARKHIVE_API bool zip_reader_extract_to_file(_zip_archive_var* reader, unsigned index, const char* path);
ARKHIVE_API bool zip_reader_extract_to_cfile(_zip_archive_var* reader, unsigned index, std::FILE* file);
// Ends the reader; true when one was open and closed.
ARKHIVE_API bool zip_reader_close(_zip_archive_var* reader);

inline _zip_archive_var::~_zip_archive_var()
{
    if (archive)
        zip_reader_close(this);
}
