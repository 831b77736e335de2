#pragma once
// Records that cross the archive library's boundary for zip work: an item to
// pack, an entry of a listed archive and the state of an open zip reader.

#include "arkhive/arkhive_api.h"

#include <cstdint>
#include <string>

struct zip; // the zip library's archive handle

// One item to pack into an archive.
struct _file_to_archive {
    bool is_dir;              // a directory entry (no data)
    std::string archive_name; // name inside the archive, "/" between folders; rewritten by zip_create
    std::string source_path;  // file whose content is packed (unused for a directory)

    // Note the order: the source comes before the archive name. Null reads as "".
    ARKHIVE_API _file_to_archive(bool is_dir, const char* source_path, const char* archive_name) noexcept;
};

// One entry of a listed archive.
struct _file_of_archive {
    std::string name;    // name as stored in the central directory (bytes unchanged)
    std::uint32_t index; // position in the central directory, 0-based
    bool is_dir;         // name ends in "/" or the entry carries the directory attribute
    std::int64_t size;   // uncompressed size
    bool utf8_name;      // general-purpose bit 11: the name is UTF-8
    bool supported;      // the entry can be extracted (method supported, not encrypted)

    ARKHIVE_API _file_of_archive(const char* name, unsigned index, bool is_dir, long long size, bool utf8_name,
                                 bool supported) noexcept;
};

// State of one open zip reader; owned by the caller. zip_collect_files opens a
// reader into it (closing one that is still open first), zip_reader_close
// ends it; a reader still open when the record dies is closed then.
struct _zip_archive_var {
    struct zip* archive = nullptr;

    _zip_archive_var() = default;
    ~_zip_archive_var();
    _zip_archive_var(const _zip_archive_var&) = delete;
    _zip_archive_var& operator=(const _zip_archive_var&) = delete;

    bool is_open() const { return archive != nullptr; }
};
