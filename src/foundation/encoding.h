#pragma once
// Conversions between narrow ("ANSI") text, wide text (std::wstring, 32-bit
// wchar_t: one code point per element) and UTF-8.
//
// Narrow text is text of the selected 8-bit code page. By default that is the
// legacy code page (windows-1250) of old page files; a scope can select
// another one with qv::ScopedCodePage (or the CTempCppLocale/CTempCrtLocale
// forms). The selection belongs to the calling thread only: the process
// locale is never switched, so number formatting is never affected.
//
// Every conversion comes in two forms:
//   bool f(input, output&)  false on failure (invalid input, or a character
//                           the target cannot hold); the output is then empty.
//   result f(input)         the converted text, or an empty text on failure,
//                           for callers that treat both alike.
// There is no length limit; characters beyond U+FFFF pass unchanged.

#include <locale>
#include <string>
#include <string_view>

namespace qv {

// The iconv name of the legacy code page; the one place where it is chosen.
const char* legacy_code_page();
// The iconv name of UTF-8 as a narrow code page.
inline constexpr const char* utf8_code_page = "UTF-8";

// The code page that narrow conversions on this thread use now.
const std::string& current_code_page();
// True when iconv can convert between the named code page and UTF-8.
bool is_code_page_known(const std::string& name);

// Code page named by a locale name: "Czech_Czechia.1250" -> "WINDOWS-1250",
// "cs_CZ.UTF-8" -> "UTF-8", "C"/"POSIX" -> the classic code page (ISO-8859-1,
// every byte its own code point). Empty when the name carries no code page.
std::string code_page_of_locale_name(std::string_view locale_name);

// Selects the narrow code page of this thread for a scope and restores the
// previous selection on destruction (also when left through an exception).
class ScopedCodePage {
public:
    ScopedCodePage();                                // keeps the selection as it is
    explicit ScopedCodePage(const std::string& name); // selects at once; see selected()
    ~ScopedCodePage();
    ScopedCodePage(const ScopedCodePage&) = delete;
    ScopedCodePage& operator=(const ScopedCodePage&) = delete;

    // Selects the code page; false (selection unchanged) when iconv does not know it.
    bool select(const std::string& name);
    // Number of successful selections made by this scope.
    int switch_count() const { return switches_; }

private:
    std::string saved_;
    int switches_ = 0;
};

// Converts between two code pages known to iconv; false (out empty) on an
// invalid or unrepresentable sequence or an unknown code page.
bool convert_code_page(std::string_view in, const char* from, const char* to, std::string& out);

// Legacy code page <-> UTF-8, whatever the current selection.
bool legacy_to_utf8(std::string_view legacy, std::string& out);
bool utf8_to_legacy(std::string_view utf8, std::string& out);

// True when text is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool is_valid_utf8(std::string_view text);
// Offset of the first byte that starts no well-formed UTF-8 character; npos when the text is well-formed.
std::size_t utf8_invalid_offset(std::string_view text);
// Characters of UTF-8 text: the bytes that start one (every byte but the
// continuation bytes 0x80 to 0xBF).
std::size_t utf8_character_count(std::string_view text);

// UTF-8 <-> UTF-16, where 16-bit units are counted; pairs stand for characters beyond U+FFFF.
bool utf8_to_utf16(std::string_view utf8, std::u16string& out);
bool utf16_to_utf8(std::u16string_view utf16, std::string& out);

} // namespace qv

// ---- UTF-8 <-> wide
bool utf8_to_wide(std::string_view utf8, std::wstring& out);
bool wide_to_utf8(std::wstring_view wide, std::string& out);
std::wstring utf8_to_wide(std::string_view utf8);
std::string wide_to_utf8(std::wstring_view wide);

// ---- narrow text of the selected code page <-> wide / UTF-8
bool ansi_to_wide(std::string_view ansi, std::wstring& out);
bool wide_to_ansi(std::wstring_view wide, std::string& out);
bool ansi_to_utf8(std::string_view ansi, std::string& out);
bool utf8_to_ansi(std::string_view utf8, std::string& out);
std::wstring ansi_to_wide(std::string_view ansi);
std::string wide_to_ansi(std::wstring_view wide);
std::string ansi_to_utf8(std::string_view ansi);
std::string utf8_to_ansi(std::string_view utf8);

// ---- narrow text of a locale, through its wide-character facet
// A byte the facet cannot widen fails the conversion; in the narrowing forms a
// character without a narrow form becomes default_char.
bool ansi_to_wide(std::string_view ansi, const std::ctype<wchar_t>& facet, std::wstring& out);
std::wstring ansi_to_wide(std::string_view ansi, const std::ctype<wchar_t>& facet);
std::string wide_to_ansi(std::wstring_view wide, const std::ctype<wchar_t>& facet, char default_char = 'W');
bool ansi_to_utf8(std::string_view ansi, const std::ctype<wchar_t>& facet, std::string& out);
std::string ansi_to_utf8(std::string_view ansi, const std::ctype<wchar_t>& facet);
bool utf8_to_ansi(std::string_view utf8, const std::ctype<wchar_t>& facet, std::string& out);
std::string utf8_to_ansi(std::string_view utf8, const std::ctype<wchar_t>& facet);

// True when the selected narrow code page is UTF-8.
bool is_locale_utf8();

// ---- scoped code-page selection by locale id or name (never the process locale)
// Locale ids: -1 the classic locale; 0x400 (user default) and 0x800 (system
// default) the legacy code page; 0x405 Czech, 0x41B Slovak, 0x409 English (US),
// 0x809 English (UK), 0x407 German: their usual 8-bit code pages.
// Name as "Language_Country.codepage"; false when the id is unknown.
bool locale_name_from_lcid(long lcid, std::string& out);

// Switches the narrow code page of this thread for a scope; -2 selects nothing.
class CTempCppLocale {
public:
    explicit CTempCppLocale(long lcid = -2);
    ~CTempCppLocale() = default;
    CTempCppLocale(const CTempCppLocale&) = delete;
    CTempCppLocale& operator=(const CTempCppLocale&) = delete;

    // -1: the classic code page; otherwise the code page of the id. False when unknown.
    bool SetLcid(long lcid);
    // A locale name with a code page ("cs_CZ.UTF-8", "Czech_Czechia.1250", "C"). False when unknown.
    bool SetName(const std::string& name);
    int GetSwitchCount() const { return scope_.switch_count(); }

private:
    qv::ScopedCodePage scope_;
};

// The same for one locale category: only LC_ALL and LC_CTYPE select a code
// page; the other categories are accepted and change nothing, since numbers,
// dates and sorting here never depend on a locale.
class CTempCrtLocale {
public:
    CTempCrtLocale(long lcid, int category);
    ~CTempCrtLocale() = default;
    CTempCrtLocale(const CTempCrtLocale&) = delete;
    CTempCrtLocale& operator=(const CTempCrtLocale&) = delete;

    bool SetLcid(long lcid);
    bool SetName(const std::string& name);

private:
    bool affects_code_page() const;
    int category_;
    qv::ScopedCodePage scope_;
};
