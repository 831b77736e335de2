/*
 * Converts text between UTF-8, UTF-16, wide strings and 8-bit code pages. UTF-8 and UTF-16 are
 * coded by hand with strict checks; code pages go through iconv, with one cache of descriptors per
 * thread. The narrow ("ansi") functions use a per-thread selected code page, which starts as the
 * legacy code page and is changed only by ScopedCodePage::select and restored by its destructor.
 * CTempCppLocale and CTempCrtLocale turn locale ids or names into a code page and select it
 * through such a scope. The text conversions empty their output on failure, so the forms that
 * return a value give an empty string for input that cannot be converted.
 */
#include "foundation/encoding.h"

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cwchar>
#include <iconv.h>
#include <vector>

namespace {

// ---- UTF-8 coding, strict: no overlong forms, no surrogates, at most U+10FFFF.

// Decodes one character at text[i]; returns its length, 0 when invalid.
inline std::size_t decode_utf8(std::string_view text, std::size_t i, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // The lead byte fixes the length and the smallest value that length may code. 0xC0, 0xC1, 0xF5
    // and above, and stray continuation bytes, are refused here. Example: 0xC3 0xA9 gives n = 2
    // and cp = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    std::size_t n;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and nothing past the end is read.
    if (text.size() - i < n)
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Catches what the lead byte cannot: E0 80 80 decodes to 0 (below 0x800), F4 90 80 80 to
    // 0x110000, and ED A0 80 to the surrogate 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Appends the 1- to 4-byte form. For surrogates and for values above U+10FFFF it appends nothing
// and returns false, and the callers use that to refuse lone surrogates and wide characters that
// are out of range.
inline bool encode_utf8(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            return false;
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        return false;
    }
    return true;
}

// Only these four spellings count as UTF-8; any other name is treated as another code page.
bool is_utf8_name(const std::string& name)
{
    return name == "UTF-8" || name == "UTF8" || name == "utf-8" || name == "utf8";
}

// ---- iconv descriptors, opened once per thread and direction.

class IconvCache {
public:
    // Closes every cached descriptor when the owning thread ends.
    ~IconvCache()
    {
        for (auto& e : entries_)
            iconv_close(e.cd);
    }

    // The descriptor for from -> to, or (iconv_t)-1 when iconv does not know them.
    iconv_t get(const char* from, const char* to)
    {
        // A reused descriptor is reset first, because an earlier conversion may have stopped in a
        // shift state.
        for (auto& e : entries_) {
            if (e.from == from && e.to == to) {
                iconv(e.cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
                return e.cd;
            }
        }
        // iconv_open takes the target first. A failed open is not cached, so each later request
        // for the same pair tries again.
        iconv_t cd = iconv_open(to, from);
        if (cd == reinterpret_cast<iconv_t>(-1))
            return cd;
        entries_.push_back({from, to, cd});
        return cd;
    }

private:
    struct Entry {
        std::string from;
        std::string to;
        iconv_t cd;
    };
    std::vector<Entry> entries_;
};

IconvCache& iconv_cache()
{
    // thread_local because an iconv descriptor carries conversion state and cannot serve two
    // threads at once.
    thread_local IconvCache cache;
    return cache;
}

// Converts into out, starting at twice the input plus 16 bytes (36 for 10 input bytes) and
// doubling whenever iconv stops with E2BIG; done counts the bytes already written, so conversion
// resumes where it stopped. Any other error empties out and fails.
bool run_iconv(iconv_t cd, std::string_view in, std::string& out)
{
    constexpr std::size_t failed = static_cast<std::size_t>(-1);
    out.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data()); // iconv does not write through its input
    std::size_t src_left = in.size();
    std::size_t done = 0;
    while (src_left != 0) {
        char* dst = out.data() + done;
        std::size_t dst_left = out.size() - done;
        const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
        // Taken from dst_left after every call, because the resize below may move the buffer.
        done = out.size() - dst_left;
        if (rc == failed) {
            if (errno != E2BIG) { // EILSEQ or EINVAL: invalid, unrepresentable or cut-off input
                out.clear();
                return false;
            }
            out.resize(out.size() * 2);
        }
    }
    for (;;) { // a closing shift sequence, for code pages that have one
        char* dst = out.data() + done;
        std::size_t dst_left = out.size() - done;
        const std::size_t rc = iconv(cd, nullptr, nullptr, &dst, &dst_left);
        done = out.size() - dst_left;
        if (rc != failed)
            break;
        if (errno != E2BIG) {
            out.clear();
            return false;
        }
        out.resize(out.size() * 2);
    }
    // Cuts the spare room back to the bytes actually produced.
    out.resize(done);
    return true;
}

bool is_ascii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::string& selected_code_page()
{
    // Each thread starts with the legacy code page on first use and then keeps its own selection.
    thread_local std::string name = qv::legacy_code_page();
    return name;
}

// Narrow text of the selected code page -> UTF-8.
bool narrow_to_utf8(std::string_view narrow, std::string& out)
{
    const std::string& cp = selected_code_page();
    // With a UTF-8 selection there is nothing to convert, only to check, so invalid bytes fail
    // instead of passing through.
    if (is_utf8_name(cp)) {
        if (!qv::is_valid_utf8(narrow)) {
            out.clear();
            return false;
        }
        out.assign(narrow);
        return true;
    }
    // A selectable code page keeps ASCII as it is (checked on selection).
    if (is_ascii(narrow)) {
        out.assign(narrow);
        return true;
    }
    return qv::convert_code_page(narrow, cp.c_str(), qv::utf8_code_page, out);
}

bool utf8_to_narrow(std::string_view utf8, std::string& out)
{
    const std::string& cp = selected_code_page();
    if (is_utf8_name(cp)) {
        if (!qv::is_valid_utf8(utf8)) {
            out.clear();
            return false;
        }
        out.assign(utf8);
        return true;
    }
    if (is_ascii(utf8)) {
        out.assign(utf8);
        return true;
    }
    return qv::convert_code_page(utf8, qv::utf8_code_page, cp.c_str(), out);
}

} // namespace

namespace qv {

const char* legacy_code_page()
{
    return "WINDOWS-1250";
}

const std::string& current_code_page()
{
    return selected_code_page();
}

// A name iconv knows is accepted only when the ASCII sample converts there and back unchanged, so
// a code page that lacks one direction, or changes ASCII, is refused. Any descriptor opened for
// the test stays cached in the calling thread.
bool is_code_page_known(const std::string& name)
{
    if (name.empty())
        return false;
    if (is_utf8_name(name))
        return true;
    // Both directions must exist, and ASCII must stay ASCII (an 8-bit code
    // page, not UTF-16 or another wide form).
    static constexpr std::string_view ascii = "Az09 $;,\\|#\n";
    std::string there;
    std::string back;
    return convert_code_page(ascii, utf8_code_page, name.c_str(), there) && there == ascii
        && convert_code_page(there, name.c_str(), utf8_code_page, back) && back == ascii;
}

// Takes the code page from after the last dot: "C" and "POSIX" give ISO-8859-1,
// "Czech_Czechia.1250" gives the legacy code page, "German_Germany.1252" gives "CP1252",
// "en_US.utf8" gives "UTF-8", and "de_DE.iso885915@euro" drops the modifier and gives "ISO885915".
// No dot, or nothing after it, gives an empty string.
std::string code_page_of_locale_name(std::string_view locale_name)
{
    if (locale_name == "C" || locale_name == "POSIX")
        return "ISO-8859-1";
    const std::size_t dot = locale_name.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    std::string_view cp = locale_name.substr(dot + 1);
    if (const std::size_t at = cp.find('@'); at != std::string_view::npos)
        cp = cp.substr(0, at);
    if (cp.empty())
        return {};
    bool digits = true;
    for (char c : cp)
        digits = digits && c >= '0' && c <= '9';
    if (digits) {
        if (cp == "65001")
            return "UTF-8";
        if (cp == "1250")
            return legacy_code_page();
        return "CP" + std::string(cp);
    }
    std::string upper;
    for (char c : cp)
        upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    if (upper == "UTF8")
        return "UTF-8";
    return upper;
}

// Only records the current selection; without a later successful select the destructor changes
// nothing.
ScopedCodePage::ScopedCodePage() : saved_(selected_code_page()) {}

ScopedCodePage::ScopedCodePage(const std::string& name) : saved_(selected_code_page())
{
    select(name);
}

// Restores the selection saved at construction, however many selects came in between; nested
// scopes restore correctly when they end in the reverse order of their creation.
ScopedCodePage::~ScopedCodePage()
{
    if (switches_ != 0)
        selected_code_page() = saved_;
}

// A refused name leaves both the selection and the switch count unchanged. Any UTF-8 spelling is
// stored under the single name utf8_code_page.
bool ScopedCodePage::select(const std::string& name)
{
    if (!is_code_page_known(name))
        return false;
    selected_code_page() = is_utf8_name(name) ? std::string(utf8_code_page) : name;
    ++switches_;
    return true;
}

// Works for any pair iconv knows, whatever the selected code page; an unknown pair empties out and
// fails.
bool convert_code_page(std::string_view in, const char* from, const char* to, std::string& out)
{
    iconv_t cd = iconv_cache().get(from, to);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        out.clear();
        return false;
    }
    return run_iconv(cd, in, out);
}

// ASCII input is copied as it is, without opening a descriptor, because the legacy code page maps
// ASCII to itself.
bool legacy_to_utf8(std::string_view legacy, std::string& out)
{
    if (is_ascii(legacy)) {
        out.assign(legacy);
        return true;
    }
    return convert_code_page(legacy, legacy_code_page(), utf8_code_page, out);
}

bool utf8_to_legacy(std::string_view utf8, std::string& out)
{
    if (is_ascii(utf8)) {
        out.assign(utf8);
        return true;
    }
    return convert_code_page(utf8, utf8_code_page, legacy_code_page(), out);
}

// Counts the bytes that are not continuation bytes (10xxxxxx), so "é" (C3 A9) counts as 1. The
// text is not checked, so a stray continuation byte simply goes uncounted.
std::size_t utf8_character_count(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// An empty or fully valid text gives npos; otherwise the byte offset of the first sequence that
// decode_utf8 refuses.
std::size_t utf8_invalid_offset(std::string_view text)
{
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = decode_utf8(text, i, cp);
        if (n == 0)
            return i;
        i += n;
    }
    return std::string_view::npos;
}

bool is_valid_utf8(std::string_view text)
{
    return utf8_invalid_offset(text) == std::string_view::npos;
}

bool utf8_to_utf16(std::string_view utf8, std::u16string& out)
{
    out.clear();
    out.reserve(utf8.size());
    char32_t cp;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = decode_utf8(utf8, i, cp);
        if (n == 0) {
            out.clear();
            return false;
        }
        i += n;
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // Example: U+1F600 minus 0x10000 is 0xF600, which gives 0xD800 + 0x3D = 0xD83D and
            // 0xDC00 + 0x200 = 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return true;
}

bool utf16_to_utf8(std::u16string_view utf16, std::string& out)
{
    out.clear();
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        // Only a high surrogate followed by a low one is joined; a low surrogate met first, or a
        // high one at the end or before any other unit, stays single.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00
            && utf16[i + 1] <= 0xDFFF) {
            // Example: 0xD83D, 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        }
        if (!encode_utf8(cp, out)) { // a lone surrogate
            out.clear();
            return false;
        }
    }
    return true;
}

} // namespace qv

// ---- UTF-8 <-> wide

bool utf8_to_wide(std::string_view utf8, std::wstring& out)
{
    // Sized to the byte count first, since no text has more characters than bytes, then cut to the
    // k characters written. ASCII bytes skip decode_utf8, and every character becomes one wchar_t
    // holding its code point.
    out.clear();
    out.resize(utf8.size());
    std::size_t k = 0;
    char32_t cp;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out[k++] = static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        const std::size_t n = decode_utf8(utf8, i, cp);
        if (n == 0) {
            out.clear();
            return false;
        }
        out[k++] = static_cast<wchar_t>(cp);
        i += n;
    }
    out.resize(k);
    return true;
}

bool wide_to_utf8(std::wstring_view wide, std::string& out)
{
    out.clear();
    out.reserve(wide.size());
    for (wchar_t w : wide) {
        // A negative wchar_t becomes a value above U+10FFFF here and is refused.
        if (!encode_utf8(static_cast<char32_t>(static_cast<std::uint32_t>(w)), out)) {
            out.clear();
            return false;
        }
    }
    return true;
}

// On failure the string is empty, because the bool form empties out.
std::wstring utf8_to_wide(std::string_view utf8)
{
    std::wstring out;
    utf8_to_wide(utf8, out);
    return out;
}

std::string wide_to_utf8(std::wstring_view wide)
{
    std::string out;
    wide_to_utf8(wide, out);
    return out;
}

// ---- narrow (selected code page) <-> wide / UTF-8

bool ansi_to_wide(std::string_view ansi, std::wstring& out)
{
    // Goes through UTF-8: from the selected code page to UTF-8, then from UTF-8 to wide; a failure
    // in either step empties out.
    std::string utf8;
    if (!narrow_to_utf8(ansi, utf8)) {
        out.clear();
        return false;
    }
    return utf8_to_wide(utf8, out);
}

bool wide_to_ansi(std::wstring_view wide, std::string& out)
{
    std::string utf8;
    if (!wide_to_utf8(wide, utf8)) {
        out.clear();
        return false;
    }
    // A character the selected code page cannot represent makes iconv fail, so the whole result is
    // empty instead of partly replaced.
    return utf8_to_narrow(utf8, out);
}

bool ansi_to_utf8(std::string_view ansi, std::string& out)
{
    return narrow_to_utf8(ansi, out);
}

bool utf8_to_ansi(std::string_view utf8, std::string& out)
{
    return utf8_to_narrow(utf8, out);
}

std::wstring ansi_to_wide(std::string_view ansi)
{
    std::wstring out;
    ansi_to_wide(ansi, out);
    return out;
}

std::string wide_to_ansi(std::wstring_view wide)
{
    std::string out;
    wide_to_ansi(wide, out);
    return out;
}

std::string ansi_to_utf8(std::string_view ansi)
{
    std::string out;
    ansi_to_utf8(ansi, out);
    return out;
}

std::string utf8_to_ansi(std::string_view utf8)
{
    std::string out;
    utf8_to_ansi(utf8, out);
    return out;
}

// ---- through a locale's wide-character facet

bool ansi_to_wide(std::string_view ansi, const std::ctype<wchar_t>& facet, std::wstring& out)
{
    // Widens byte by byte through the facet, one wide character per byte; a byte the facet widens
    // to WEOF fails the whole conversion.
    out.clear();
    out.resize(ansi.size());
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        const wchar_t w = facet.widen(ansi[i]);
        if (w == static_cast<wchar_t>(WEOF)) {
            out.clear();
            return false;
        }
        out[i] = w;
    }
    return true;
}

std::wstring ansi_to_wide(std::string_view ansi, const std::ctype<wchar_t>& facet)
{
    std::wstring out;
    ansi_to_wide(ansi, facet, out);
    return out;
}

std::string wide_to_ansi(std::wstring_view wide, const std::ctype<wchar_t>& facet, char default_char)
{
    // Never fails: each wide character gives one byte, and one the facet cannot narrow becomes
    // default_char.
    std::string out(wide.size(), '\0');
    for (std::size_t i = 0; i < wide.size(); ++i)
        out[i] = facet.narrow(wide[i], default_char);
    return out;
}

bool ansi_to_utf8(std::string_view ansi, const std::ctype<wchar_t>& facet, std::string& out)
{
    std::wstring wide;
    if (!ansi_to_wide(ansi, facet, wide)) {
        out.clear();
        return false;
    }
    return wide_to_utf8(wide, out);
}

std::string ansi_to_utf8(std::string_view ansi, const std::ctype<wchar_t>& facet)
{
    std::string out;
    ansi_to_utf8(ansi, facet, out);
    return out;
}

// Fails only on invalid UTF-8; characters the facet cannot narrow are replaced as wide_to_ansi
// replaces them.
bool utf8_to_ansi(std::string_view utf8, const std::ctype<wchar_t>& facet, std::string& out)
{
    std::wstring wide;
    if (!utf8_to_wide(utf8, wide)) {
        out.clear();
        return false;
    }
    out = wide_to_ansi(wide, facet);
    return true;
}

std::string utf8_to_ansi(std::string_view utf8, const std::ctype<wchar_t>& facet)
{
    std::string out;
    utf8_to_ansi(utf8, facet, out);
    return out;
}

bool is_locale_utf8()
{
    // Answers for the calling thread's selection, not for the process locale.
    return is_utf8_name(selected_code_page());
}

// ---- selection by locale id or name

bool locale_name_from_lcid(long lcid, std::string& out)
{
    struct Known {
        long lcid;
        const char* name;
    };
    // The user's and the system's default locale stand for the legacy code page.
    static const Known known[] = {
        {0x0400, "Czech_Czechia.1250"},          {0x0800, "Czech_Czechia.1250"},
        {0x0405, "Czech_Czechia.1250"},          {0x041B, "Slovak_Slovakia.1250"},
        {0x0409, "English_United States.1252"}, {0x0809, "English_United Kingdom.1252"},
        {0x0407, "German_Germany.1252"},
    };
    // Linear search of the fixed table; an id not in it fails and leaves out unchanged.
    for (const Known& k : known) {
        if (k.lcid == lcid) {
            out = k.name;
            return true;
        }
    }
    return false;
}

namespace {

bool select_by_name(qv::ScopedCodePage& scope, const std::string& name)
{
    // A name from which no code page follows, or whose code page iconv refuses, leaves the scope's
    // selection as it was.
    const std::string cp = qv::code_page_of_locale_name(name);
    return !cp.empty() && scope.select(cp);
}

bool select_by_lcid(qv::ScopedCodePage& scope, long lcid)
{
    // -1 selects ISO-8859-1 directly; any other id goes through the table and then through the
    // code page of the locale name, for example 0x0409 to "English_United States.1252" to
    // "CP1252".
    if (lcid == -1)
        return scope.select("ISO-8859-1");
    std::string name;
    return locale_name_from_lcid(lcid, name) && select_by_name(scope, name);
}

} // namespace

CTempCppLocale::CTempCppLocale(long lcid)
{
    // -2 builds the object without selecting anything, so it restores only after a later SetLcid
    // or SetName succeeds.
    if (lcid != -2)
        SetLcid(lcid);
}

bool CTempCppLocale::SetLcid(long lcid)
{
    return select_by_lcid(scope_, lcid);
}

bool CTempCppLocale::SetName(const std::string& name)
{
    return select_by_name(scope_, name);
}

CTempCrtLocale::CTempCrtLocale(long lcid, int category) : category_(category)
{
    // As with CTempCppLocale, -2 selects nothing at construction.
    if (lcid != -2)
        SetLcid(lcid);
}

bool CTempCrtLocale::affects_code_page() const
{
    // Only LC_ALL and LC_CTYPE change the selected code page; other categories only check their
    // argument.
    return category_ == LC_ALL || category_ == LC_CTYPE;
}

bool CTempCrtLocale::SetLcid(long lcid)
{
    // For other categories nothing is selected: -1, or an id found in the table, succeeds.
    if (!affects_code_page()) {
        std::string name;
        return lcid == -1 || locale_name_from_lcid(lcid, name);
    }
    return select_by_lcid(scope_, lcid);
}

bool CTempCrtLocale::SetName(const std::string& name)
{
    // For other categories a name succeeds when a code page follows from it, without asking iconv
    // whether it knows that code page.
    if (!affects_code_page())
        return !qv::code_page_of_locale_name(name).empty();
    return select_by_name(scope_, name);
}
