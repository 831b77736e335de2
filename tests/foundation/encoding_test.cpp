/*
 * Tests the text conversions between UTF-8, wide, UTF-16 and a narrow legacy code page, plus UTF-8
 * validation and character counting. Round-trip suites run each case in every direction, through
 * both the out-parameter form, which reports success, and the returning form. A failing conversion
 * must clear its output rather than leave the old text in it. Scope objects such as
 * CTempCppLocale, CTempCrtLocale and qv::ScopedCodePage select another code page, and the
 * CodePageScope fixture checks that each test leaves the C locale, the global std::locale and the
 * selection as they were.
 */
#include "foundation/encoding.h"
#include "support/c_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <thread>

namespace {

using namespace std::string_literals;

// "Příliš žluťoučký kůň" in UTF-8 and in windows-1250.
const std::string czech_utf8 = "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88";
// The same sentence with one byte per character in windows-1250; the legacy round trip expects
// these two strings to convert into each other.
const std::string czech_1250 = "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2";

// ---- UTF-8 <-> wide

struct WideCase {
    // Used by the name generator of INSTANTIATE_TEST_SUITE_P, so it must be usable as part of a
    // test name.
    const char* name;
    std::string utf8;
    std::wstring wide;
};

class Utf8WideRoundTrip : public ::testing::TestWithParam<WideCase> {};

TEST_P(Utf8WideRoundTrip, BothWays)
{
    const WideCase& c = GetParam();
    std::wstring wide;
    ASSERT_TRUE(utf8_to_wide(c.utf8, wide));
    EXPECT_EQ(wide, c.wide);
    std::string utf8;
    ASSERT_TRUE(wide_to_utf8(c.wide, utf8));
    EXPECT_EQ(utf8, c.utf8);
    // The returning overloads must give the same text as the out-parameter forms.
    EXPECT_EQ(utf8_to_wide(c.utf8), c.wide);
    EXPECT_EQ(wide_to_utf8(c.wide), c.utf8);
}

// The cases cover the empty text, a character beyond U+FFFF, the top code point, an embedded NUL
// built with the s suffix so the literal is not cut at it, and 3000 characters plus one more so
// that a fixed-size buffer would show.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8WideRoundTrip,
    ::testing::Values(WideCase{"empty", "", L""}, WideCase{"ascii", "abc", L"abc"},
                      WideCase{"czech", czech_utf8, L"Příliš žluťoučký kůň"},
                      WideCase{"beyond_ffff", "a\xF0\x9F\x98\x80z", L"a\U0001F600z"},
                      WideCase{"max_code_point", "\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
                      WideCase{"nul_inside", "a\0b"s, L"a\0b"s},
                      WideCase{"long_no_truncation", std::string(3000, 'x') + "\xC5\x99",
                               std::wstring(3000, L'x') + L"ř"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Utf8ToWide, InvalidInputFailsApartFromEmptyAndTheNextCallWorks)
{
    const std::string invalid[] = {
        "\xC3\x28",         // second byte no continuation
        "\x80",             // lone continuation byte
        "\xC0\xAF",         // overlong "/"
        "\xE0\x80\x80",     // overlong NUL
        "\xED\xA0\x80",     // surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "ok\xE2\x82",       // cut off at the end
        "\xFF",
    };
    // After each failure the output is empty, the returning form gives an empty string, and a
    // valid conversion straight after must still succeed, so a failure leaves no state behind.
    for (const std::string& bytes : invalid) {
        std::wstring out = L"old";
        EXPECT_FALSE(utf8_to_wide(bytes, out)) << testing::PrintToString(bytes);
        EXPECT_TRUE(out.empty());
        EXPECT_TRUE(utf8_to_wide(bytes).empty());
        std::wstring good;
        EXPECT_TRUE(utf8_to_wide("\xC5\x99", good));
        EXPECT_EQ(good, L"ř");
    }
    // The empty input is the one case where an empty result still means success.
    std::wstring empty = L"x";
    EXPECT_TRUE(utf8_to_wide("", empty)) << "an empty text is a success";
    EXPECT_TRUE(empty.empty());
}

TEST(Utf8Validity, OffsetOfTheFirstFault)
{
    // The expected offset is where the faulty sequence starts, not the byte that breaks it:
    // "ab\xC3\x28" fails at 2 although the offending byte is at 3; npos means the text is valid.
    const std::pair<std::string, std::size_t> cases[] = {
        {"", std::string::npos},
        {czech_utf8, std::string::npos},
        {"a\xF0\x9F\x98\x80z", std::string::npos},
        {"\x80", 0},
        {"ab\xC3\x28", 2},
        {"ok\xE2\x82", 2},          // cut off at the end
        {"x\xED\xA0\x80", 1},       // a surrogate
        {"\xC5\x99\xC0\xAF", 2},   // overlong after a good character
    };
    for (const auto& [text, offset] : cases) {
        EXPECT_EQ(qv::utf8_invalid_offset(text), offset) << testing::PrintToString(text);
        // is_valid_utf8 must agree with utf8_invalid_offset returning npos.
        EXPECT_EQ(qv::is_valid_utf8(text), offset == std::string::npos) << testing::PrintToString(text);
    }
}

TEST(Utf8Characters, EachSequenceCountsOnce)
{
    // Counting is per sequence: a four-byte sequence counts once, so "a", that sequence and "z"
    // make 3, and continuation bytes without a lead byte count as nothing.
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC5\x99\xC5\xBE", 2},           // "řž"
        {"a\xF0\x9F\x98\x80z", 3},         // a character beyond U+FFFF
        {"/tmp/\xC4\x8C" "esk\xC3\xA1", 10}, // "/tmp/Česká"
        {"\x80\x80", 0},                   // stray continuation bytes
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(qv::utf8_character_count(text), count) << testing::PrintToString(text);
}

TEST(WideToUtf8, CharactersUtf8CannotHoldFail)
{
    // Surrogates, values past U+10FFFF and wchar_t(-1) cannot be written as UTF-8; each follows a
    // valid "a" so that a partly converted result must be discarded too.
    const std::wstring invalid[] = {std::wstring(1, wchar_t(0xD800)), std::wstring(1, wchar_t(0xDFFF)),
                                    std::wstring(1, wchar_t(0x110000)), std::wstring(1, wchar_t(-1))};
    for (const std::wstring& w : invalid) {
        std::string out = "old";
        EXPECT_FALSE(wide_to_utf8(L"a" + w, out));
        EXPECT_TRUE(out.empty());
    }
}

TEST(Utf16, PairsStandForCharactersBeyondFfff)
{
    std::u16string u16;
    // In UTF-16 the character beyond U+FFFF takes a pair of units, so "a" plus it has length 3.
    ASSERT_TRUE(qv::utf8_to_utf16("a\xF0\x9F\x98\x80", u16));
    EXPECT_EQ(u16, u"a\U0001F600");
    EXPECT_EQ(u16.size(), 3u);
    std::string back;
    ASSERT_TRUE(qv::utf16_to_utf8(u16, back));
    EXPECT_EQ(back, "a\xF0\x9F\x98\x80");
    // A lone high surrogate fails when converting to UTF-8, and invalid UTF-8 fails when
    // converting to UTF-16.
    EXPECT_FALSE(qv::utf16_to_utf8(std::u16string(1, char16_t(0xD800)) + u"x", back));
    EXPECT_FALSE(qv::utf8_to_utf16("\xC3\x28", u16));
}

// ---- narrow text of the selected code page (windows-1250 unless a scope selects another)

struct LegacyCase {
    const char* name;
    std::string legacy;
    std::string utf8;
};

class LegacyRoundTrip : public ::testing::TestWithParam<LegacyCase> {};

TEST_P(LegacyRoundTrip, BothWays)
{
    const LegacyCase& c = GetParam();
    std::string utf8;
    ASSERT_TRUE(ansi_to_utf8(c.legacy, utf8));
    EXPECT_EQ(utf8, c.utf8);
    std::string legacy;
    ASSERT_TRUE(utf8_to_ansi(c.utf8, legacy));
    EXPECT_EQ(legacy, c.legacy);
    // The wide routes are checked against the UTF-8 route, so every path must agree on each case.
    EXPECT_EQ(ansi_to_wide(c.legacy), utf8_to_wide(c.utf8));
    EXPECT_EQ(wide_to_ansi(utf8_to_wide(c.utf8)), c.legacy);
    ASSERT_TRUE(qv::legacy_to_utf8(c.legacy, utf8));
    EXPECT_EQ(utf8, c.utf8);
}

// The long case turns 3000 legacy bytes into 3000 two-byte sequences, 6000 bytes, so output longer
// than the input must not be cut short.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyRoundTrip,
    ::testing::Values(LegacyCase{"empty", "", ""}, LegacyCase{"r_caron", "\xF8", "\xC5\x99"},
                      LegacyCase{"s_caron_upper", "\x8A", "\xC5\xA0"}, LegacyCase{"euro", "\x80", "\xE2\x82\xAC"},
                      LegacyCase{"sentence", czech_1250, czech_utf8},
                      LegacyCase{"nul_inside", "a\0\xF8"s, "a\0\xC5\x99"s},
                      LegacyCase{"long_no_truncation", std::string(3000, '\xE8'),
                                 [] {
                                     std::string s;
                                     for (int i = 0; i < 3000; ++i)
                                         s += "\xC4\x8D";
                                     return s;
                                 }()}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(LegacyCodePage, WhatItCannotHoldFailsApartFromEmpty)
{
    // Without a scope, conversions use windows-1250; the fixture's TearDown compares
    // current_code_page() with this same value.
    EXPECT_STREQ(qv::legacy_code_page(), "WINDOWS-1250");
    std::string out = "old";
    EXPECT_FALSE(ansi_to_utf8("a\x81z", out)) << "0x81 is undefined in windows-1250";
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(utf8_to_ansi("\xF0\x9F\x98\x80", out)) << "no emoji in windows-1250";
    EXPECT_FALSE(utf8_to_ansi("\xD0\x96", out)) << "no Cyrillic in windows-1250";
    EXPECT_FALSE(utf8_to_ansi("\xC3\x28", out)) << "invalid UTF-8";
    std::string narrow = "old";
    EXPECT_FALSE(wide_to_ansi(L"a\U0001F600", narrow));
    EXPECT_TRUE(narrow.empty());
    // A byte with no character also fails on the wide path and clears that output.
    std::wstring wide = L"old";
    EXPECT_FALSE(ansi_to_wide("\x98", wide));
    EXPECT_TRUE(wide.empty());
}

// ---- scoped selection: never the process locale

class CodePageScope : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied into strings because the pointer setlocale returns may be overwritten by later
        // calls.
        ctype_before_ = std::setlocale(LC_ALL, nullptr);
        cpp_before_ = std::locale().name();
    }
    void TearDown() override
    {
        // Scopes may switch only this library's selection, never the C or C++ process locale, and
        // must restore it when they end.
        EXPECT_EQ(std::setlocale(LC_ALL, nullptr), ctype_before_) << "the C locale was switched";
        EXPECT_EQ(std::locale().name(), cpp_before_) << "the global std::locale was switched";
        EXPECT_EQ(qv::current_code_page(), qv::legacy_code_page()) << "the selection was not restored";
    }
    std::string ctype_before_;
    std::string cpp_before_;
};

TEST_F(CodePageScope, CzechLocaleIdConvertsTheLegacyCodePage)
{
    // The Czech locale id selects the legacy code page and counts one switch, so 0xF8 converts as
    // in the r_caron case.
    CTempCppLocale scope(0x405);
    EXPECT_EQ(scope.GetSwitchCount(), 1);
    EXPECT_FALSE(is_locale_utf8());
    EXPECT_EQ(ansi_to_utf8("\xF8"), "\xC5\x99");
}

TEST_F(CodePageScope, Utf8SelectionPassesValidTextAndRefusesInvalid)
{
    {
        // A default-constructed scope selects nothing, so its switch count is 0 until SetName
        // succeeds.
        CTempCppLocale scope;
        EXPECT_EQ(scope.GetSwitchCount(), 0);
        ASSERT_TRUE(scope.SetName("cs_CZ.UTF-8"));
        EXPECT_TRUE(is_locale_utf8());
        // Under UTF-8 the narrow text already is UTF-8, so valid text passes unchanged and a lone
        // legacy byte such as 0xF8 is refused.
        EXPECT_EQ(ansi_to_utf8(czech_utf8), czech_utf8);
        EXPECT_EQ(ansi_to_wide("\xF0\x9F\x98\x80"), L"\U0001F600");
        std::string out;
        EXPECT_FALSE(ansi_to_utf8("\xF8", out));
        {
            // When the inner scope ends the outer UTF-8 selection returns, and when the outer one
            // ends the default returns.
            CTempCppLocale inner(-1); // the classic code page: every byte its own code point
            EXPECT_EQ(ansi_to_utf8("\xF8"), "\xC3\xB8");
        }
        EXPECT_TRUE(is_locale_utf8()) << "the inner scope restored the outer selection";
    }
    EXPECT_FALSE(is_locale_utf8());
}

TEST_F(CodePageScope, UnknownNamesAndIdsChangeNothing)
{
    // -2 selects nothing; failed SetName and SetLcid calls leave the switch count at 0 and the
    // selection at the legacy code page.
    CTempCppLocale scope(-2);
    EXPECT_FALSE(scope.SetName("Klingon"));
    EXPECT_FALSE(scope.SetName("xx_XX.NO-SUCH-CODEPAGE"));
    EXPECT_FALSE(scope.SetName("cs_CZ.UTF-16")) << "not an 8-bit code page";
    EXPECT_FALSE(scope.SetLcid(0x1234));
    EXPECT_EQ(scope.GetSwitchCount(), 0);
    EXPECT_EQ(qv::current_code_page(), qv::legacy_code_page());
}

TEST_F(CodePageScope, CrtCategoriesOtherThanCtypeSelectNothing)
{
    {
        // Only LC_CTYPE and LC_ALL scopes change the code page: the numeric scope's SetName
        // succeeds, yet is_locale_utf8 stays false. 0x409 with LC_ALL gives CP1252, and the three
        // scopes end in reverse order at the closing brace.
        CTempCrtLocale numeric(-2, LC_NUMERIC);
        EXPECT_TRUE(numeric.SetName("cs_CZ.UTF-8"));
        EXPECT_FALSE(is_locale_utf8());
        CTempCrtLocale ctype(-2, LC_CTYPE);
        EXPECT_TRUE(ctype.SetName("cs_CZ.UTF-8"));
        EXPECT_TRUE(is_locale_utf8());
        CTempCrtLocale all(0x409, LC_ALL);
        EXPECT_EQ(qv::current_code_page(), "CP1252");
    }
}

TEST_F(CodePageScope, SelectionBelongsToItsThread)
{
    // The selection belongs to its thread: a new thread sees the default, not this thread's UTF-8.
    qv::ScopedCodePage scope(qv::utf8_code_page);
    ASSERT_TRUE(is_locale_utf8());
    bool other_thread_utf8 = true;
    std::thread([&] { other_thread_utf8 = is_locale_utf8(); }).join();
    EXPECT_FALSE(other_thread_utf8);
}

TEST_F(CodePageScope, RestoredWhenLeftThroughAnException)
{
    bool switched = false;
    try {
        // The scope is destroyed during unwinding, which must restore the selection; switched
        // makes sure UTF-8 was really selected before the throw.
        CTempCppLocale scope;
        switched = scope.SetName("C.UTF-8") && is_locale_utf8();
        throw 1;
    } catch (int) {
    }
    EXPECT_TRUE(switched) << "the scope selected nothing, so there was nothing to restore";
    EXPECT_FALSE(is_locale_utf8());
}

TEST_F(CodePageScope, ProcessLocaleDoesNotChangeTheConversions)
{
    // Whatever the process runs under (C.UTF-8 or Czech), the results stay.
    const auto locale = qv_test::keep_c_locale();
    // Only the first locale that can be set is tested and the return skips the other; FAIL is
    // reached only when neither can be set.
    for (const char* name : {"cs_CZ.UTF-8", "C.UTF-8"}) {
        const char* switched = std::setlocale(LC_ALL, name);
        if (switched == nullptr)
            continue; // not installed here; the other one is
        EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), std::string(switched)) << name;
        EXPECT_EQ(ansi_to_utf8(czech_1250), czech_utf8) << name;
        EXPECT_EQ(wide_to_ansi(L"ř"), "\xF8") << name;
        EXPECT_FALSE(is_locale_utf8()) << name;
        return;
    }
    FAIL() << "neither cs_CZ.UTF-8 nor C.UTF-8 could be selected, so nothing was tested";
}

struct LocaleNameCase {
    const char* locale_name;
    const char* code_page;
};

TEST(CodePageOfLocaleName, Table)
{
    // The code page is read from the suffix after the dot, with any "@" modifier dropped: 1250
    // maps to WINDOWS-1250 and 65001 to UTF-8, "C" and "POSIX" give ISO-8859-1, and a missing or
    // empty suffix gives "".
    const LocaleNameCase cases[] = {
        {"Czech_Czechia.1250", "WINDOWS-1250"}, {"cs_CZ.UTF-8", "UTF-8"}, {"cs_CZ.utf8", "UTF-8"},
        {"English_United States.1252", "CP1252"}, {"x.65001", "UTF-8"}, {"cs_CZ.ISO-8859-2@euro", "ISO-8859-2"},
        {"C", "ISO-8859-1"}, {"POSIX", "ISO-8859-1"}, {"cs_CZ", ""}, {"cs_CZ.", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::code_page_of_locale_name(c.locale_name), c.code_page) << c.locale_name;

    std::string name;
    // Locale id 0x400 is accepted and its name maps to the legacy code page, while the unknown id
    // 0x1234 fails.
    EXPECT_TRUE(locale_name_from_lcid(0x400, name));
    EXPECT_EQ(qv::code_page_of_locale_name(name), qv::legacy_code_page()) << "user default: the legacy code page";
    EXPECT_FALSE(locale_name_from_lcid(0x1234, name));
}

// ---- through a locale facet

TEST(FacetConversions, ClassicLocale)
{
    // These overloads take the conversion from the facet rather than from the selected code page.
    const auto& facet = std::use_facet<std::ctype<wchar_t>>(std::locale::classic());
    EXPECT_EQ(ansi_to_wide("abc", facet), L"abc");
    EXPECT_EQ(ansi_to_utf8(std::string(3000, 'a'), facet), std::string(3000, 'a')) << "no 2047 limit";
    std::wstring wide = L"old";
    EXPECT_FALSE(ansi_to_wide("a\xF8", facet, wide)) << "the classic locale has no character 0xF8";
    EXPECT_TRUE(wide.empty());
    // Characters the facet cannot narrow become 'W' by default, or the character passed, '?' here;
    // the UTF-8 form does this per character, so two such characters give "WW".
    EXPECT_EQ(wide_to_ansi(L"a\u0159b", facet), "aWb");
    EXPECT_EQ(wide_to_ansi(L"\u0159", facet, '?'), "?");
    EXPECT_EQ(utf8_to_ansi("k\xC5\xAF\xC5\x88", facet), "kWW");
    std::string out = "old";
    // Invalid UTF-8 still fails and clears the output, unlike unmappable characters.
    EXPECT_FALSE(utf8_to_ansi("\xC3\x28", facet, out));
    EXPECT_TRUE(out.empty());
}

} // namespace
