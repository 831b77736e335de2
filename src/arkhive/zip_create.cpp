#include "arkhive/zip_archive.h"

#include "arkhive/zip_names.h"
#include "foundation/encoding.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

constexpr zip_uint32_t deflate_level = 7;
// drwxr-xr-x in the high half, the DOS directory attribute in the low one.
constexpr zip_uint32_t directory_attributes = (040755u << 16) | 0x10u;

// A file entry's source must be a regular file that opens for reading now;
// the zip library itself reads it only when the archive is written.
bool source_readable(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

int add_item(zip_t* za, const _file_to_archive& item)
{
    // Names are UTF-8 whatever the process locale; text that is not is refused.
    if (!qv::is_valid_utf8(item.archive_name))
        return -6;
    const char* name = item.archive_name.c_str();
    if (item.is_dir) {
        const zip_int64_t index = zip_dir_add(za, name, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            return -7;
        zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, directory_attributes);
        return 0;
    }

    if (!source_readable(item.source_path))
        return -8;
    zip_source_t* src = zip_source_file(za, item.source_path.c_str(), 0, -1);
    if (src == nullptr)
        return -8;
    const zip_int64_t index = zip_file_add(za, name, src, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(src);
        return -8;
    }
    if (zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, deflate_level) != 0)
        return -8;
    return 0;
}

bool sync_file(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

int create(const char* zip_path, std::list<_file_to_archive>& items, unsigned flags)
{
    if (items.empty())
        return -1;
    for (auto& item : items) {
        if (const int code = arkhive::check_archive_item(item, flags))
            return code;
    }
    if (zip_path == nullptr || *zip_path == '\0')
        return -5;

    // The target must be writable now; the zip library writes the archive to
    // a temporary file beside it and renames that over it when it is closed.
    bool created = false;
    int fd = ::open(zip_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0)
        created = true;
    else if (errno == EEXIST)
        fd = ::open(zip_path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return -5;
    ::close(fd);

    int error = 0;
    zip_t* za = zip_open(zip_path, ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (za == nullptr) {
        if (created)
            ::unlink(zip_path);
        return -5;
    }

    int code = 0;
    try {
        for (const auto& item : items) {
            code = add_item(za, item);
            if (code != 0)
                break;
        }
    } catch (...) {
        code = -8;
    }
    // Until zip_close has renamed the new archive into place, a file that was
    // there before is untouched: a failure then removes only the empty file
    // this call created. Once renamed, the old file is gone, and an archive
    // that cannot be synced is removed like a partial one.
    bool replaced = false;
    if (code != 0) {
        zip_discard(za);
    } else if (zip_close(za) != 0) {
        zip_discard(za);
        code = -9;
    } else {
        replaced = true;
        if (!sync_file(zip_path))
            code = -10;
    }
    if (code != 0 && (created || replaced))
        ::unlink(zip_path);
    return code;
}

} // namespace

int zip_create(const char* zip_path, std::list<_file_to_archive>& items, unsigned flags)
{
    try {
        return create(zip_path, items, flags);
    } catch (...) {
        return -2; // only memory exhaustion while checking names gets here
    }
}
