#include "arkhive/collect_records.h"

#include <locale>

namespace {

// The user's preferred locale; the classic one when the environment names a
// locale that is not installed (std::locale("") then throws).
std::locale make_module_locale()
{
    try {
        return std::locale("");
    } catch (...) {
        return std::locale::classic();
    }
}

struct module_case {
    std::locale locale = make_module_locale();
    const std::ctype<char>& narrow = std::use_facet<std::ctype<char>>(locale);
    const std::ctype<wchar_t>& wide = std::use_facet<std::ctype<wchar_t>>(locale);
};

// Built when the library is loaded.
const module_case g_case;

signed char upper(char c) { return static_cast<signed char>(g_case.narrow.toupper(c)); }
std::uint32_t upper(wchar_t c) { return static_cast<std::uint32_t>(g_case.wide.toupper(c)); }
signed char exact(char c) { return static_cast<signed char>(c); }
std::uint32_t exact(wchar_t c) { return static_cast<std::uint32_t>(c); }

// Lexicographical order of the upper-case forms (the shorter of two texts
// where one starts the other is less); texts equal in it are ordered by their
// exact characters, so texts differing only in letter case stay apart.
template <typename Text>
bool icase_less(const Text& a, const Text& b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto ua = upper(a[i]);
        const auto ub = upper(b[i]);
        if (ua != ub)
            return ua < ub;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return exact(a[i]) < exact(b[i]);
    }
    return false;
}

const char* or_empty(const char* s) { return s ? s : ""; }
const wchar_t* or_empty(const wchar_t* s) { return s ? s : L""; }

} // namespace

bool _char_icase_less::operator()(char a, char b) const { return upper(a) < upper(b); }
bool _char_icase_less::operator()(wchar_t a, wchar_t b) const { return upper(a) < upper(b); }
bool _char_icase_less::operator()(const std::string& a, const std::string& b) const { return icase_less(a, b); }
bool _char_icase_less::operator()(const std::wstring& a, const std::wstring& b) const { return icase_less(a, b); }

_my_file_infoA::_my_file_infoA(const char* file_name, long long file_size) noexcept
    : name(or_empty(file_name)), size(file_size)
{
}

_my_file_infoW::_my_file_infoW(const wchar_t* file_name, long long file_size) noexcept
    : name(or_empty(file_name)), size(file_size)
{
}

_arch_file_of_dirA::_arch_file_of_dirA(const std::string& entry_name, const _file_of_archive* entry) noexcept
    : name(entry_name), file(entry)
{
}

_arch_file_of_dirW::_arch_file_of_dirW(const std::wstring& entry_name, const _file_of_archive* entry) noexcept
    : name(entry_name), file(entry)
{
}
