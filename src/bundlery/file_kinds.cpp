/*
 * Splits "/"-separated paths into folder, last component, stem and extension. It also maps a
 * lower-cased extension to a file kind, with the smallest and largest byte sizes allowed for that
 * kind.
 */
#include "bundlery/file_kinds.h"

#include "bundlery/text_compare.h"

namespace qv::packer {

std::string_view last_component(std::string_view path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view parent_of(std::string_view path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view stem_of(std::string_view path)
{
    std::string_view name = last_component(path);
    // The last dot counts, so "a.tar.gz" gives the stem "a.tar". A dot in a folder name is ignored
    // because only the last component is searched.
    auto dot = name.find_last_of('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

std::string lower_extension(std::string_view path)
{
    std::string_view name = last_component(path);
    auto dot = name.find_last_of('.');
    // The dot is kept, so "Pic.JPG" gives ".jpg", the form kind_of_extension compares against.
    return dot == std::string_view::npos ? std::string() : ascii_lower(name.substr(dot));
}

std::optional<kind_limits> kind_of_extension(std::string_view ext)
{
    if (ext == ".jpg" || ext == ".png" || ext == ".gif" || ext == ".bmp")
        return kind_limits{file_kind::image, 20, 8388608};
    if (ext == ".htm" || ext == ".html")
        return kind_limits{file_kind::page_text, 20, 524288};
    // Scripts and style sheets may be empty (smallest 0). A 600000-byte .css exceeds 524288, so it
    // fails within_limits.
    if (ext == ".js")
        return kind_limits{file_kind::script, 0, 1048576};
    if (ext == ".css")
        return kind_limits{file_kind::style_sheet, 0, 524288};
    if (ext == ".qvb")
        return kind_limits{file_kind::page_project, 100, 524288};
    return std::nullopt;
}

} // namespace qv::packer
