/*
 * Tests the digit classifiers, the bounded unsigned parsers and the hex window reader, each on
 * both narrow and wide text. A table row gives a parser, its input, an optional bound and the
 * expected return, value and digit count. One helper sends a row to the 32-bit or the 64-bit
 * parser, so every row runs once on char text and once on its widened wchar_t copy. Sentinels
 * stored before each call show whether a parser wrote its outputs.
 */
#include "foundation/debug_assert.h"
#include "foundation/numbers_parse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Widens one element at a time, so the wide text keeps the narrow text's length and digit
// positions, and one expected count serves both calls.
std::wstring widen(const std::string& s)
{
    return std::wstring(s.begin(), s.end()); // ASCII and single bytes only
}

TEST(DigitValues, DecimalAndHexadecimal)
{
    // Each row gives the expected decimal and hex value, with -1 for no digit. '/', ':', '@' and
    // '`' sit just outside '0'-'9', 'A'-'F' and 'a'-'f', so they test the range ends.
    const struct {
        char32_t c;
        int dec;
        int hex;
    } cases[] = {
        {U'0', 0, 0}, {U'9', 9, 9}, {U'A', -1, 10}, {U'f', -1, 15}, {U'F', -1, 15}, {U'g', -1, -1},
        {U'/', -1, -1}, {U':', -1, -1}, {U'@', -1, -1}, {U'`', -1, -1}, {0, -1, -1},
        {0x0661, -1, -1},  // an Arabic-Indic digit is no digit here
        {0x10030, -1, -1}, // no truncation to 16 bits ("0" + 0x10000)
        {0xFF10, -1, -1},  // fullwidth digit zero
    };
    for (const auto& c : cases) {
        // The code point is streamed as an unsigned integer, so a failing row prints a number
        // rather than a raw char32_t.
        EXPECT_EQ(decimal_digit_value(c.c), c.dec) << static_cast<std::uint32_t>(c.c);
        EXPECT_EQ(hex_digit_value(c.c), c.hex) << static_cast<std::uint32_t>(c.c);
    }
    // A narrow byte above 127 stays no digit whatever its sign.
    EXPECT_EQ(hex_digit_value(static_cast<unsigned char>('\xB0')), -1);
}

enum class Parser { Dec, Hex, Base, Base64 };

// One parser call and its outcome. result is the return value: the digits read, 0 when there are
// none, or -1 when the bound or the type is passed. value and count are what the outputs hold
// afterwards, and has_bound false passes a null bound.
struct BoundedCase {
    Parser parser;
    int base;
    const char* text;
    bool has_bound;
    std::uint64_t bound;
    int result;
    std::uint64_t value;
    int count;
};

// Trace of '4294967296': a tenth digit would take 429496729 past the 32-bit maximum, so the call
// returns -1 with the nine digits kept. For 'aAb' in base 11, 'a' is 10, so 10*11+10 gives 120 and
// 'b' is no digit. For 'ffffffff' bounded at 0xFFFFFFFE, the eighth digit passes the bound,
// leaving 0xFFFFFFF from seven digits.
const BoundedCase kBoundedCases[] = {
    {Parser::Dec, 10, "4294967295", false, 0, 10, 4294967295u, 10},
    {Parser::Dec, 10, "4294967296", false, 0, -1, 429496729u, 9},
    {Parser::Dec, 10, "256", true, 255, -1, 25, 2},
    {Parser::Dec, 10, "255x", true, 255, 3, 255, 3},
    {Parser::Dec, 10, "0", true, 0, 1, 0, 1},
    {Parser::Dec, 10, "1", true, 0, -1, 0, 0},
    {Parser::Dec, 10, "", false, 0, 0, 0, 0},
    {Parser::Dec, 10, "-1", false, 0, 0, 0, 0},       // no sign
    {Parser::Dec, 10, " 1", false, 0, 0, 0, 0},       // no white space
    {Parser::Dec, 10, "12a", false, 0, 2, 12, 2},
    {Parser::Dec, 10, "0000000000000000000007", false, 0, 22, 7, 22}, // leading zeros never overflow
    {Parser::Hex, 16, "", false, 0, 0, 0, 0},
    {Parser::Hex, 16, "ffFFffFF", false, 0, 8, 0xFFFFFFFFu, 8},
    {Parser::Hex, 16, "100000000", false, 0, -1, 0x10000000u, 8},
    {Parser::Hex, 16, "0x10", false, 0, 1, 0, 1},     // no prefix
    {Parser::Hex, 16, "FFg", true, 0x100, 2, 0xFF, 2},
    {Parser::Base, 8, "789", false, 0, 1, 7, 1},
    {Parser::Base, 36, "zZ", false, 0, 2, 1295, 2},
    {Parser::Base, 2, "1012", false, 0, 3, 5, 3},
    {Parser::Base, 11, "aAb", false, 0, 2, 120, 2},
    {Parser::Base, 10, "a", false, 0, 0, 0, 0},
    {Parser::Base, 16, "ffffffff", true, 0xFFFFFFFE, -1, 0xFFFFFFF, 7},
    {Parser::Base64, 10, "18446744073709551615", false, 0, 20, 18446744073709551615u, 20},
    {Parser::Base64, 10, "18446744073709551616", false, 0, -1, 1844674407370955161u, 19},
    {Parser::Base64, 16, "FFFFFFFFFFFFFFFF", false, 0, 16, 0xFFFFFFFFFFFFFFFFu, 16},
    {Parser::Base64, 36, "3w5e11264sgsf", false, 0, 13, 18446744073709551615u, 13},
    {Parser::Base64, 36, "3w5e11264sgsg", false, 0, -1, 512409557603043100u, 12},
    {Parser::Base64, 10, "1000", true, 999, -1, 100, 3},
};

// The 32-bit parsers write a local std::uint32_t that is then copied into value, so value is
// overwritten on that path whatever the parser does. Only the 64-bit parser writes value directly.
template <class CharT>
int run(const BoundedCase& c, const CharT* text, std::uint64_t& value, int& count)
{
    if (c.parser == Parser::Base64) {
        const std::uint64_t bound = c.bound;
        return parse_uint64_base(c.base, text, value, c.has_bound ? &bound : nullptr, &count);
    }
    // Narrowed for the 32-bit parsers; every bound those rows use fits in 32 bits.
    const std::uint32_t bound = static_cast<std::uint32_t>(c.bound);
    const std::uint32_t* b = c.has_bound ? &bound : nullptr;
    std::uint32_t v = 0;
    int r = 0;
    switch (c.parser) {
    case Parser::Dec: r = parse_uint_dec(text, v, b, &count); break;
    case Parser::Hex: r = parse_uint_hex(text, v, b, &count); break;
    default: r = parse_uint_base(c.base, text, v, b, &count); break;
    }
    value = v;
    return r;
}

TEST(BoundedParsers, NarrowAndWideAlike)
{
    for (const BoundedCase& c : kBoundedCases) {
        // -7 matches no expected count, so a parser that skips writing count fails the row. 12345
        // does the same for the 64-bit parser's value.
        std::uint64_t value = 12345;
        int count = -7;
        EXPECT_EQ(run(c, c.text, value, count), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(count, c.count) << c.text;

        // The widened copy must give exactly the narrow call's result, value and count.
        const std::wstring wide = widen(c.text);
        value = 12345;
        count = -7;
        EXPECT_EQ(run(c, wide.c_str(), value, count), c.result) << c.text << " (wide)";
        EXPECT_EQ(value, c.value) << c.text << " (wide)";
        EXPECT_EQ(count, c.count) << c.text << " (wide)";
    }
}

TEST(BoundedParsers, BadBaseWritesNothing)
{
    // These bases lie outside the 2 to 36 that the table uses; both widths must return -1 and
    // leave every output untouched.
    for (int base : {0, 1, 37, -16}) {
        std::uint32_t v = 77;
        std::uint64_t v64 = 77;
        int count = 5;
        EXPECT_EQ(parse_uint_base(base, "11", v, nullptr, &count), -1);
        EXPECT_EQ(parse_uint64_base(base, L"11", v64, nullptr, &count), -1);
        EXPECT_EQ(v, 77u);
        EXPECT_EQ(v64, 77u);
        EXPECT_EQ(count, 5);
    }
}

TEST(BoundedParsers, OnlyAsciiDigitsCount)
{
    std::uint32_t v = 1;
    EXPECT_EQ(parse_uint_dec("\xB5" "1", v), 0);                 // a byte above 127
    EXPECT_EQ(parse_uint_base(36, L"\u0101", v), 0);              // a letter beyond ASCII
    const wchar_t above[] = {static_cast<wchar_t>(0x10031), 0}; // "1" + 0x10000
    EXPECT_EQ(parse_uint_dec(above, v), 0);
    // A null narrow pointer reads as no digits.
    EXPECT_EQ(parse_uint_dec(static_cast<const char*>(nullptr), v), 0);
    // v started at 1, so at least one of these no-digit calls stored 0.
    EXPECT_EQ(v, 0u);
}

// window is how many hex digits form the two's complement value. written says whether value and
// count move off their sentinel 99.
struct WindowCase {
    const char* text;
    int window;
    int result;
    bool written;
    std::int64_t value;
    int count;
};

// '8000' in a 4-digit window has its top bit set, so 0x8000 minus 0x10000 gives -32768; '7FFF'
// leaves it clear and is refused unwritten. 'FF' and the 18-digit row return 0 yet still store a
// value and count.
const WindowCase kWindowCases[] = {
    {"FFFF", 4, 4, true, -1, 4},
    {"8000", 4, 4, true, -32768, 4},
    {"fffe", 4, 4, true, -2, 4},
    {"7FFF", 4, 0, false, 0, 0},        // sign bit clear
    {"xFFF", 4, 0, false, 0, 0},
    {"", 4, 0, false, 0, 0},
    {"FF", 4, 0, true, -1, 2},          // fewer digits than the window
    {"FFFF0", 4, 5, true, -16, 5},
    {"80000", 4, -1, true, -32768, 4},  // one digit too many for the value
    {"F", 1, 1, true, -1, 1},
    {"8", 1, 1, true, -8, 1},
    {"8000000000000000", 16, 16, true, std::numeric_limits<std::int64_t>::min(), 16},
    {"FFFFFFFFFFFFFFFFFFFF", 20, 20, true, -1, 20},
    {"800000000000000000000", 20, -1, true, std::numeric_limits<std::int64_t>::min(), 16},
    {"800000000000000000", 20, 0, true, std::numeric_limits<std::int64_t>::min(), 16},
};

TEST(HexWindow, ReadsNegativeTwosComplement)
{
    for (const WindowCase& c : kWindowCases) {
        for (int wide = 0; wide < 2; ++wide) {
            std::int64_t value = 99;
            int count = 99;
            const std::wstring w = widen(c.text);
            const int r = wide ? parse_hex_window64(w.c_str(), value, c.window, &count)
                               : parse_hex_window64(c.text, value, c.window, &count);
            EXPECT_EQ(r, c.result) << c.text << " wide " << wide;
            // Rows not written must leave both sentinels at 99.
            EXPECT_EQ(value, c.written ? c.value : 99) << c.text << " wide " << wide;
            EXPECT_EQ(count, c.written ? c.count : 99) << c.text << " wide " << wide;
        }
    }
}

TEST(HexWindow, BadWindowAssertsAndWritesNothing)
{
    // The count is read before and after, so only asserts from these three out-of-range windows
    // are counted: one each, with 0 returned and value untouched.
    const int asserts = qv::debug_assert_count();
    for (int window : {0, 65, -1}) {
        std::int64_t value = 99;
        EXPECT_EQ(parse_hex_window64("FFFF", value, window), 0);
        EXPECT_EQ(value, 99);
    }
    EXPECT_EQ(qv::debug_assert_count() - asserts, 3);
}

} // namespace
