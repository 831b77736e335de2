/*
 * Lists a zip archive's entries through the zip library and extracts them from a reader the caller
 * keeps open. zip_collect_files opens the archive into the caller's _zip_archive_var or a local
 * one, and joins each entry's stat with its general-purpose flags, which are read separately from
 * the file. It leaves the reader open only when a record is given and the listing succeeds. The
 * extract functions then stream an entry through read_entry, which takes a size check and a byte
 * sink, into memory, a new file or a stdio stream. The listing and extract functions turn
 * exceptions into -2 or false.
 */
#include "arkhive/zip_archive.h"

#include "arkhive/zip_entry_flags.h"
#include "foundation/safe_file_save.h"

#include <climits>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <zip.h>

namespace {

constexpr zip_uint32_t dos_directory_attribute = 0x10;

void close_reader(_zip_archive_var& reader)
{
    if (reader.archive) {
        zip_discard(reader.archive); // read-only: nothing to write back
        reader.archive = nullptr;
    }
}

// An entry counts as a directory when its name ends in "/" or its external attributes carry the
// directory bit; a failed attribute lookup reads as a file.
bool entry_is_dir(zip_t* za, zip_uint64_t index, const char* name)
{
    const std::size_t n = std::strlen(name);
    if (n > 0 && name[n - 1] == '/')
        return true;
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    return zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) == 0 &&
           (attributes & dos_directory_attribute) != 0;
}

// Returns -1 when there is no path, the file is not a readable non-empty regular file or the
// library refuses it. Returns -2 when a stat fails or the flags disagree with the entries. Entries
// are appended to out, and those listed before a failure stay there.
int collect(const char* zip_path, std::list<_file_of_archive>& out, _zip_archive_var* keep)
{
    _zip_archive_var own;
    _zip_archive_var& reader = keep ? *keep : own;
    close_reader(reader); // a reader left open would be lost otherwise
    if (zip_path == nullptr)
        return -1;

    // An empty file would open as an empty archive; it is no zip.
    struct stat st {};
    if (::stat(zip_path, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return -1;
    int error = 0;
    zip_t* za = zip_open(zip_path, ZIP_RDONLY, &error);
    if (za == nullptr)
        return -1;
    reader.archive = za;

    // The zip library does not report an entry's general-purpose flags; they
    // are read from the archive's central directory, entry for entry.
    int code = 0;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    // The flags come from a separate reading of the file at zip_path, so their count must match
    // the library's entry count before any index is used in them.
    const auto flags = arkhive::zip_entry_flags(zip_path);
    if (count < 0 || !flags || flags->size() != static_cast<std::uint64_t>(count))
        code = -2;
    for (zip_int64_t i = 0; i < count && code == 0; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t info;
        zip_stat_init(&info);
        // Indexes above UINT_MAX do not fit the record's unsigned index, and sizes above LLONG_MAX
        // do not fit its long long size; ZIP_FL_ENC_RAW keeps the name's stored bytes.
        if (i > static_cast<zip_int64_t>(UINT_MAX) || zip_stat_index(za, index, ZIP_FL_ENC_RAW, &info) != 0 ||
            !(info.valid & ZIP_STAT_NAME) || !(info.valid & ZIP_STAT_SIZE) || info.size > static_cast<zip_uint64_t>(LLONG_MAX)) {
            code = -2;
            break;
        }
        // The argument 0 asks whether the library can decompress the method. An entry that fails
        // this test is still listed, only marked unsupported.
        const bool supported = (info.valid & ZIP_STAT_COMP_METHOD) && (info.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
                               zip_compression_method_supported(info.comp_method, 0) &&
                               info.encryption_method == ZIP_EM_NONE;
        out.emplace_back(info.name, static_cast<unsigned>(index), entry_is_dir(za, index, info.name),
                         static_cast<long long>(info.size), ((*flags)[index] & arkhive::zip_utf8_name_flag) != 0, supported);
    }
    // Without keep the local reader is closed. With keep it stays open only when every entry was
    // read, so a failed listing leaves keep with no archive.
    if (code != 0 || keep == nullptr)
        close_reader(reader);
    return code;
}

// Streams the entry's data, decompressed; the zip library checks the CRC-32
// and the length when the end is read, so the stream is always read to its end.
bool read_entry(_zip_archive_var* reader, unsigned index, zip_uint64_t& size,
                const std::function<bool(const void*, std::size_t)>& sink, const std::function<bool(zip_uint64_t)>& accept)
{
    if (reader == nullptr || reader->archive == nullptr)
        return false;
    zip_t* za = reader->archive;
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat_index(za, index, 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE))
        return false;
    // accept sees the stated size before the stream opens, so a caller can refuse it or prepare,
    // as the file variant opens its writer here, without any data being read.
    size = info.size;
    if (!accept(size))
        return false;
    zip_file_t* file = zip_fopen_index(za, index, 0);
    if (file == nullptr)
        return false;
    bool ok = true;
    // The 64 KiB chunk lives on the stack. Each zip_fread result goes to sink until 0 marks the
    // end or a negative value marks an error.
    char chunk[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (!sink(chunk, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    // zip_fclose is evaluated first, so the stream is closed even when reading or the sink failed.
    return zip_fclose(file) == 0 && ok;
}

} // namespace

int zip_collect_files(const char* zip_path, std::list<_file_of_archive>& out, _zip_archive_var* keep)
{
    try {
        return collect(zip_path, out, keep);
    } catch (...) {
        return -2;
    }
}

int zip_reader_locate_file(_zip_archive_var* reader, const char* name)
{
    if (reader == nullptr || reader->archive == nullptr || name == nullptr)
        return -1;
    // ZIP_FL_NOCASE ignores letter case and ZIP_FL_ENC_RAW compares against the stored name bytes.
    // An index beyond INT_MAX is reported as -1, because the int result cannot hold it.
    const zip_int64_t index = zip_name_locate(reader->archive, name, ZIP_FL_NOCASE | ZIP_FL_ENC_RAW);
    return index < 0 || index > INT_MAX ? -1 : static_cast<int>(index);
}

bool zip_reader_extract_to_mem(_zip_archive_var* reader, unsigned index, void* buf, unsigned size)
{
    try {
        // A null buffer is accepted only with size 0, and then only an entry of 0 bytes passes the
        // size check.
        if (buf == nullptr && size != 0)
            return false;
        std::size_t done = 0;
        zip_uint64_t entry_size = 0;
        auto* out = static_cast<unsigned char*>(buf);
        // The result also requires done to equal the stated size, so a stream shorter than its
        // entry fails.
        return read_entry(
                   reader, index, entry_size,
                   [&](const void* data, std::size_t n) {
                       // done never exceeds size, so size - done cannot wrap; for example, with
                       // size 100 and 60 bytes copied, at most 40 more are admitted.
                       if (n > size - done) // more data than the entry claims
                           return false;
                       std::memcpy(out + done, data, n);
                       done += n;
                       return true;
                   },
                   [&](zip_uint64_t n) { return n <= size; }) &&
               done == entry_size;
    } catch (...) {
        return false;
    }
}

bool zip_reader_extract_to_file(_zip_archive_var* reader, unsigned index, const char* path)
{
    try {
        if (path == nullptr)
            return false;
        qv::safe_file_writer writer;
        zip_uint64_t entry_size = 0;
        // The writer opens only once the entry's size is known. commit runs only when every byte
        // was read and written and the stream closed cleanly.
        return read_entry(
                   reader, index, entry_size,
                   [&](const void* data, std::size_t n) { return writer.write(data, n); },
                   [&](zip_uint64_t) { return writer.open(path); }) &&
               writer.commit();
    } catch (...) {
        return false;
    }
}

bool zip_reader_extract_to_cfile(_zip_archive_var* reader, unsigned index, std::FILE* file)
{
    try {
        if (file == nullptr)
            return false;
        zip_uint64_t entry_size = 0;
        // No size limit applies here. Data goes to the stream's current position, and bytes
        // written before a failure stay written.
        return read_entry(
            reader, index, entry_size,
            [&](const void* data, std::size_t n) { return std::fwrite(data, 1, n, file) == n; },
            [](zip_uint64_t) { return true; });
    } catch (...) {
        return false;
    }
}

bool zip_reader_close(_zip_archive_var* reader)
{
    // Returns false when no reader is open.
    if (reader == nullptr || reader->archive == nullptr)
        return false;
    close_reader(*reader);
    return true;
}
