#pragma once
// The kinds of file an export may hold, told by the extension, with the size
// limits of each kind (both limits allowed).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::packer {

enum class file_kind { image, page_text, script, style_sheet, page_project };

struct kind_limits {
    file_kind kind;
    std::uint64_t smallest;
    std::uint64_t largest;
};

// The extension of the last path component with its dot, lower-cased in
// ASCII ("" when the name has no dot).
std::string lower_extension(std::string_view path);

// The last path component ("/" as separator).
std::string_view last_component(std::string_view path);
// The last component without its extension.
std::string_view stem_of(std::string_view path);
// Everything before the last "/" ("" when there is none).
std::string_view parent_of(std::string_view path);

// The kind and limits for a lower-cased extension; nothing for an unknown one.
std::optional<kind_limits> kind_of_extension(std::string_view lower_ext);

inline bool within_limits(const kind_limits& k, std::uint64_t size)
{
    return size >= k.smallest && size <= k.largest;
}

// Page lists: the only sizes considered at all.
inline constexpr std::uint64_t kSmallestPageList = 21;
inline constexpr std::uint64_t kLargestPageList = 1048575;

} // namespace qv::packer
