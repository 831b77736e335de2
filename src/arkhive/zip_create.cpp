#include "arkhive/zip_archive.h"

#include "arkhive/zip_entry_flags.h"
#include "arkhive/zip_names.h"
#include "foundation/encoding.h"
#include "foundation/safe_file_save.h"
#include "foundation/system_error_text.h"

#include <cerrno>
#include <new>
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

// An existing target must be a file this process may write; a missing one is
// made by the writer. 0, or the system's error code.
int target_refusal(const char* path)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    return errno == ENOENT ? 0 : errno;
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

// The archive's bytes once the zip library has finalised it into `buffer`.
bool take_bytes(zip_source_t* buffer, std::string& archive)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(buffer, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(buffer) != 0)
        return false;
    zip_int64_t n = -1;
    try {
        archive.resize(static_cast<std::size_t>(st.size));
        n = zip_source_read(buffer, archive.data(), archive.size());
    } catch (const std::bad_alloc&) {
    }
    zip_source_close(buffer);
    return n >= 0 && static_cast<zip_uint64_t>(n) == archive.size();
}

// Writes the items into an archive in memory: 0, or the code of the failure.
int build(const std::list<_file_to_archive>& items, std::string& archive)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* za = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (za == nullptr) {
        zip_source_free(buffer);
        return -5;
    }
    zip_source_keep(buffer); // the bytes are read after the archive is closed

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
    if (code != 0) {
        zip_discard(za);
    } else if (zip_close(za) != 0) {
        zip_discard(za);
        code = -9;
    } else if (!take_bytes(buffer, archive)) {
        code = -9;
    }
    zip_source_free(buffer);
    return code;
}

int create(const char* zip_path, std::list<_file_to_archive>& items, unsigned flags, std::string& reason)
{
    if (items.empty())
        return -1;
    for (auto& item : items) {
        if (const int code = arkhive::check_archive_item(item, flags))
            return code;
    }
    if (zip_path == nullptr || *zip_path == '\0')
        return -5;
    if (const int refused = target_refusal(zip_path)) {
        reason = qv::system_message(refused);
        return -5;
    }
    // The archive reaches the zip path only whole, through the safe writer: on
    // any failure a file that was there before stays as it was.
    qv::safe_file_writer out;
    if (!out.open(zip_path)) {
        reason = out.error();
        return -5;
    }

    std::string archive;
    if (const int code = build(items, archive))
        return code;
    // The zip library flags only names outside ASCII; every name is UTF-8.
    if (!arkhive::set_zip_entry_flags(archive, arkhive::zip_utf8_name_flag))
        return -9;
    if (!out.write(archive.data(), archive.size()) || !out.commit()) {
        reason = out.error();
        return -10;
    }
    return 0;
}

} // namespace

int zip_create(const char* zip_path, std::list<_file_to_archive>& items, unsigned flags, std::string& reason)
{
    reason.clear();
    try {
        return create(zip_path, items, flags, reason);
    } catch (...) {
        return -2; // only memory exhaustion while checking names gets here
    }
}

int zip_create(const char* zip_path, std::list<_file_to_archive>& items, unsigned flags)
{
    std::string reason;
    return zip_create(zip_path, items, flags, reason);
}
