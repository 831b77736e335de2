/*
 * Compares text without regard to letter case. A cheap ASCII pass runs first. When that fails,
 * both texts are converted from UTF-8 to wide characters and compared one by one in upper case
 * under the user's locale. That locale is built once, on first use.
 */
#include "bundlery/text_compare.h"

#include <cstddef>
#include <stdexcept>

#include "foundation/encoding.h"

namespace qv::packer {
namespace {

char lower_char(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool ascii_icase_equal(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower_char(a[i]) != lower_char(b[i]))
            return false;
    return true;
}

std::locale build_preferred_locale()
{
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        // A locale name the system rejects falls back to the classic C locale instead of throwing.
        return std::locale::classic();
    }
}

} // namespace

const std::locale& preferred_locale()
{
    static const std::locale locale = build_preferred_locale();
    return locale;
}

bool icase_equal(std::string_view a, std::string_view b)
{
    if (ascii_icase_equal(a, b))
        return true;
    std::wstring wa, wb;
    // Texts that utf8_to_wide cannot convert, or whose wide lengths differ, count as unequal.
    if (!utf8_to_wide(a, wa) || !utf8_to_wide(b, wb) || wa.size() != wb.size())
        return false;
    const auto& facet = std::use_facet<std::ctype<wchar_t>>(preferred_locale());
    for (std::size_t i = 0; i < wa.size(); ++i)
        if (facet.toupper(wa[i]) != facet.toupper(wb[i]))
            return false;
    return true;
}

bool icase_ends_with(std::string_view text, std::string_view suffix)
{
    // The length test guards substr; the suffix is cut by bytes, so "photo.JPG" and ".jpg" compare
    // ".JPG" with ".jpg".
    return text.size() >= suffix.size() && icase_equal(text.substr(text.size() - suffix.size()), suffix);
}

std::string ascii_lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = lower_char(c);
    return out;
}

} // namespace qv::packer
