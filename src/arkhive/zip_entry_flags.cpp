/*
 * Finds the central directory of a zip archive, in memory or in a file, to read or set the
 * general-purpose flag bits of its entries. read_entries scans the archive's tail from the back
 * for an end-of-central-directory signature. place_of validates each candidate, following the
 * zip64 locator when a field holds its overflow marker. entries_at then walks the central records,
 * noting where each flags field lies and each record's local header offset. Both sources are
 * reached through a byte-reader callback, so one parser serves the file overload, the in-memory
 * overload and set_zip_entry_flags.
 */
#include "arkhive/zip_entry_flags.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arkhive {
namespace {

constexpr std::uint32_t end_signature = 0x06054b50;          // end of central directory
constexpr std::uint32_t zip64_locator_signature = 0x07064b50; // locator of the zip64 end record
constexpr std::uint32_t zip64_end_signature = 0x06064b50;
constexpr std::uint32_t central_signature = 0x02014b50;
constexpr std::uint32_t local_signature = 0x04034b50;

// Fixed sizes of the end record, zip64 locator, zip64 end record and the central and local
// headers, without their variable name, extra and comment parts.
constexpr std::size_t end_size = 22;
constexpr std::size_t zip64_locator_size = 20;
constexpr std::size_t zip64_end_size = 56;
constexpr std::size_t central_size = 46;
constexpr std::size_t local_size = 30;
// The largest comment length, so an end record starts no more than 22 plus this many bytes before
// the archive's end.
constexpr std::size_t max_comment = 0xFFFF;
constexpr std::uint16_t zip64_extra_id = 0x0001;

std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// Built from two 16-bit reads, low half first.
std::uint32_t le32(const unsigned char* p) { return le16(p) | static_cast<std::uint32_t>(le16(p + 2)) << 16; }
std::uint64_t le64(const unsigned char* p) { return le32(p) | static_cast<std::uint64_t>(le32(p + 4)) << 32; }

struct central_entry {
    std::uint64_t flags_offset; // where the flags of its central record lie in the archive
    std::uint16_t flags;
    // Offset of the entry's local header in the archive, taken from the record or from its zip64
    // field.
    std::uint64_t local_header;
};

struct directory_place {
    // Start offset, byte size and entry count of the central directory.
    std::uint64_t offset;
    std::uint64_t size;
    std::uint64_t count;
};

// The local header offset of a central record, from its zip64 extra field
// when the record itself holds the 0xFFFFFFFF marker.
std::optional<std::uint64_t> local_header_of(const unsigned char* record, std::size_t name_size, std::size_t extra_size)
{
    // Offset 42 of a central record holds the local header offset, or 0xFFFFFFFF when it is stored
    // in the zip64 field.
    const std::uint32_t offset = le32(record + 42);
    if (offset != 0xFFFFFFFFu)
        return offset;
    // The zip64 field holds, in this order, the sizes that overflowed and then the offset.
    std::size_t skip = 0;
    // Offsets 24 and 20 hold the uncompressed and compressed sizes. Each one that overflowed puts
    // 8 bytes ahead of the offset; with both overflowed the offset is read 16 bytes in and the
    // field must be at least 24 bytes long.
    if (le32(record + 24) == 0xFFFFFFFFu)
        skip += 8;
    if (le32(record + 20) == 0xFFFFFFFFu)
        skip += 8;
    const unsigned char* extra = record + central_size + name_size;
    for (std::size_t at = 0; at + 4 <= extra_size;) {
        const std::uint16_t id = le16(extra + at);
        const std::size_t length = le16(extra + at + 2);
        // A field whose length runs past the extra area ends the search with no offset.
        if (at + 4 + length > extra_size)
            break;
        if (id == zip64_extra_id)
            return skip + 8 <= length ? std::optional<std::uint64_t>(le64(extra + at + 4 + skip)) : std::nullopt;
        at += 4 + length;
    }
    return std::nullopt;
}

// Where an end record found at `at` places the central directory, if it is one.
std::optional<directory_place> place_of(std::uint64_t archive_size, const zip_byte_reader& read, std::uint64_t at,
                                        const unsigned char* end)
{
    // Disk numbers at 4 and 6 must be 0, and the count on this disk at 8 must equal the total at
    // 10.
    if (le16(end + 4) != 0 || le16(end + 6) != 0 || le16(end + 8) != le16(end + 10))
        return std::nullopt; // archives on several disks are not read
    // The comment length at 20 must fit inside the archive, which rejects signature bytes found
    // inside a real comment.
    if (at + end_size + le16(end + 20) > archive_size)
        return std::nullopt; // the comment runs past the end
    // Directory offset at 16, size at 12, total entry count at 10.
    directory_place place{le32(end + 16), le32(end + 12), le16(end + 10)};
    std::uint64_t limit = at; // the directory ends before the end record
    // Any overflow marker means the real values sit in the zip64 end record that the locator
    // points to.
    if (place.count == 0xFFFF || place.size == 0xFFFFFFFFu || place.offset == 0xFFFFFFFFu) {
        unsigned char locator[zip64_locator_size];
        if (at < zip64_locator_size || !read(at - zip64_locator_size, sizeof locator, locator) ||
            le32(locator) != zip64_locator_signature)
            return std::nullopt;
        const std::uint64_t zip64_at = le64(locator + 8);
        unsigned char zip64_end[zip64_end_size];
        // The zip64 end record must lie wholly before its locator.
        if (zip64_at > at - zip64_locator_size || at - zip64_locator_size - zip64_at < zip64_end_size ||
            !read(zip64_at, sizeof zip64_end, zip64_end) || le32(zip64_end) != zip64_end_signature)
            return std::nullopt;
        place = {le64(zip64_end + 48), le64(zip64_end + 40), le64(zip64_end + 32)};
        // The directory must now end before the zip64 end record rather than before the end
        // record.
        limit = zip64_at;
    }
    // A central record is at least 46 bytes, so a 92-byte directory can hold at most 2 entries;
    // the checks keep offset and size within the limit without overflow.
    if (place.offset > limit || place.size > limit - place.offset || place.count > place.size / central_size)
        return std::nullopt;
    return place;
}

std::optional<std::vector<central_entry>> entries_at(const directory_place& place, const zip_byte_reader& read)
{
    // The whole directory is read in one call; its size is bounded by the archive through the
    // limit check.
    std::vector<unsigned char> directory(static_cast<std::size_t>(place.size));
    if (!directory.empty() && !read(place.offset, directory.size(), directory.data()))
        return std::nullopt;
    std::vector<central_entry> entries;
    entries.reserve(static_cast<std::size_t>(place.count));
    std::size_t at = 0;
    for (std::uint64_t i = 0; i < place.count; ++i) {
        // The fixed part must fit in what is left before it is read.
        if (directory.size() - at < central_size)
            return std::nullopt;
        const unsigned char* record = directory.data() + at;
        if (le32(record) != central_signature)
            return std::nullopt;
        const std::size_t name_size = le16(record + 28);
        const std::size_t extra_size = le16(record + 30);
        // Name, extra and comment lengths sit at 28, 30 and 32; the whole record must fit before
        // the next one is parsed.
        const std::size_t length = central_size + name_size + extra_size + le16(record + 32);
        if (directory.size() - at < length)
            return std::nullopt;
        const auto local = local_header_of(record, name_size, extra_size);
        // A local header has to start before the central directory.
        if (!local || *local >= place.offset)
            return std::nullopt;
        // The general-purpose flags sit at offset 8 of the central record, so their archive
        // position is the directory offset plus the record's offset plus 8.
        entries.push_back({place.offset + at + 8, le16(record + 8), *local});
        at += length;
    }
    return entries;
}

// The entries of the last end record, from the back, that leads to a whole
// central directory (a comment may hold bytes that look like an end record).
std::optional<std::vector<central_entry>> read_entries(std::uint64_t archive_size, const zip_byte_reader& read)
{
    if (archive_size < end_size)
        return std::nullopt;
    // A 100-byte archive is searched whole; a 1 MB one only in its last 65557 bytes.
    const std::uint64_t tail_size = std::min<std::uint64_t>(archive_size, end_size + max_comment);
    const std::uint64_t tail_at = archive_size - tail_size;
    std::vector<unsigned char> tail(static_cast<std::size_t>(tail_size));
    if (!read(tail_at, tail.size(), tail.data()))
        return std::nullopt;
    // Candidates run from the last possible start, tail size minus 22, down to 0. For a 100-byte
    // tail that is 78 to 0, and the first one that yields a whole directory wins.
    for (std::size_t i = tail.size() - end_size + 1; i-- > 0;) {
        if (le32(tail.data() + i) != end_signature)
            continue;
        if (const auto place = place_of(archive_size, read, tail_at + i, tail.data() + i))
            if (auto entries = entries_at(*place, read))
                return entries;
    }
    return std::nullopt;
}

std::vector<std::uint16_t> flags_of(const std::vector<central_entry>& entries)
{
    std::vector<std::uint16_t> flags;
    flags.reserve(entries.size());
    for (const auto& e : entries)
        flags.push_back(e.flags);
    return flags;
}

} // namespace

std::optional<std::vector<std::uint16_t>> zip_entry_flags(std::uint64_t archive_size, const zip_byte_reader& read)
{
    const auto entries = read_entries(archive_size, read);
    if (!entries)
        return std::nullopt;
    return flags_of(*entries);
}

std::optional<std::vector<std::uint16_t>> zip_entry_flags(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<std::vector<std::uint16_t>> flags;
    // A path that is not a regular file gives no flags.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        flags = zip_entry_flags(static_cast<std::uint64_t>(st.st_size),
                                [fd](std::uint64_t offset, std::size_t size, unsigned char* out) {
                                    // A zero return at end of file or an error fails the whole
                                    // read.
                                    while (size > 0) {
                                        const ssize_t n = ::pread(fd, out, size, static_cast<off_t>(offset));
                                        if (n <= 0)
                                            return false;
                                        out += n;
                                        size -= static_cast<std::size_t>(n);
                                        offset += static_cast<std::uint64_t>(n);
                                    }
                                    return true;
                                });
    }
    ::close(fd);
    return flags;
}

bool set_zip_entry_flags(std::string& archive, std::uint16_t bits)
{
    auto* bytes = reinterpret_cast<unsigned char*>(archive.data());
    const std::uint64_t size = archive.size();
    // The reader refuses any range that reaches past the end of the string.
    const auto entries = read_entries(size, [&](std::uint64_t offset, std::size_t n, unsigned char* out) {
        if (offset > size || n > size - offset)
            return false;
        std::memcpy(out, bytes + offset, n);
        return true;
    });
    if (!entries)
        return false;
    // Every local header is checked before any byte changes, so a failure leaves the archive as it
    // was.
    for (const auto& e : *entries) {
        if (size - e.local_header < local_size || le32(bytes + e.local_header) != local_signature)
            return false;
    }
    const auto put = [bytes](std::uint64_t at, std::uint16_t value) {
        bytes[at] = static_cast<unsigned char>(value);
        bytes[at + 1] = static_cast<unsigned char>(value >> 8);
    };
    for (const auto& e : *entries) {
        // The same bits are ORed into the central flags and into the local header's flags at
        // offset 6, keeping both copies equal.
        put(e.flags_offset, static_cast<std::uint16_t>(e.flags | bits));
        put(e.local_header + 6, static_cast<std::uint16_t>(le16(bytes + e.local_header + 6) | bits));
    }
    return true;
}

} // namespace arkhive
