#pragma once
// Which characters a member text cannot hold. Names, types, multiplicities,
// defaults and stereotypes of attributes and operations are escaped in their
// records and may hold anything, and so are the texts of parameters (their
// "#" and "@" have words of their own, class_parameter.h). The texts of
// properties nest unescaped inside the list records of an operation or
// attribute, so their own separators cannot be stored there; the dialogs
// refuse them and say which.

#include <string_view>

// The characters a property's key or value cannot hold: "=#".
inline constexpr std::string_view kPropertyReservedChars = "=#";

// The first character of text that the reserved set holds; '\0' when none.
inline char first_reserved_char(std::string_view text, std::string_view reserved)
{
    const std::size_t at = text.find_first_of(reserved);
    return at == std::string_view::npos ? '\0' : text[at];
}
