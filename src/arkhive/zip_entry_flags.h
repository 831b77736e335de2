#pragma once
// The general-purpose flags of a zip archive's entries, read from and set in
// the archive's own bytes: the zip library neither reports them nor lets a
// writer choose them. Bit 11 marks an entry name stored as UTF-8.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace arkhive {

inline constexpr std::uint16_t zip_utf8_name_flag = 0x0800;

// Reads size bytes at offset into out; false when the archive does not hold them.
using zip_byte_reader = std::function<bool(std::uint64_t offset, std::size_t size, unsigned char* out)>;

// The flags of every entry in central-directory order, from an archive of
// archive_size bytes; nothing when it holds no consistent central directory.
std::optional<std::vector<std::uint16_t>> zip_entry_flags(std::uint64_t archive_size, const zip_byte_reader& read);
// The same for the archive file at path.
std::optional<std::vector<std::uint16_t>> zip_entry_flags(const char* path);

// Sets the bits in the flags of every entry of an archive held in memory, in
// its central-directory record and in its local header alike. False, with
// the archive unchanged, when its directory or a local header cannot be read.
bool set_zip_entry_flags(std::string& archive, std::uint16_t bits);

} // namespace arkhive
