/*
 * Tests the fixed-width integer formatters, in upper and lower case, signed and unsigned, over
 * both char and wchar_t destinations. A table of cases is run through one dispatcher that narrows
 * each value to the 32-bit argument types, and the check confirms that exactly the returned count
 * of characters is written. The last test calls the cores directly with a caller-supplied digit
 * set.
 */
#include "foundation/numbers_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

enum class Fn { UintUpper, UintLower, IntUpper, IntLower };

struct FormatCase {
    Fn fn;
    int width;
    // Held as 64 bits so one column can carry both 4294967295 and INT32_MIN; it is cast down in
    // format.
    std::int64_t value; // passed as the formatter's 32-bit type
    int base;
    bool is_signed;
    bool pad;
    // The count of characters written, or -1 on error, in which case nothing is written.
    int result;
    const char* text; // the characters written
};

// Width is a hard limit: digits that do not fit are dropped from the high end, so 4096 in hex
// ("1000") at width 2 gives "00", and a sign takes one place, so -12345 at width 3 gives "-45".
// Padding adds zeros after the sign up to the width; without it only the digits are written. Bases
// outside 2 to 16, a negative width, or a width of 1 for a negative value all give -1.
const FormatCase kFormatCases[] = {
    {Fn::IntUpper, 5, -42, 10, true, false, 3, "-42"},
    {Fn::IntUpper, 5, -42, 10, true, true, 5, "-0042"},
    {Fn::UintUpper, 1, 255, 16, false, false, 1, "F"},
    {Fn::UintLower, 2, 255, 16, false, false, 2, "ff"},
    {Fn::UintUpper, 3, 0, 10, false, false, 1, "0"},
    {Fn::UintUpper, 3, 0, 10, false, true, 3, "000"},
    {Fn::UintUpper, 2, 4096, 16, false, false, 2, "00"},      // low digits kept, high ones dropped
    {Fn::UintUpper, 4, 123456, 10, false, false, 4, "3456"},
    {Fn::UintUpper, 10, 4294967295, 10, false, false, 10, "4294967295"},
    {Fn::UintUpper, 32, 4294967295, 2, false, false, 32, "11111111111111111111111111111111"},
    {Fn::UintUpper, 34, 5, 2, false, true, 34, "0000000000000000000000000000000101"},
    {Fn::UintLower, 8, 0xDEADBEEF, 16, false, false, 8, "deadbeef"},
    {Fn::UintUpper, 3, 8, 8, false, false, 2, "10"},
    {Fn::IntUpper, 11, std::numeric_limits<std::int32_t>::min(), 10, true, false, 11, "-2147483648"},
    {Fn::IntUpper, 8, -1, 16, false, false, 8, "FFFFFFFF"},    // signed flag clear: as unsigned
    {Fn::IntLower, 9, -255, 16, true, true, 9, "-000000ff"},
    {Fn::IntUpper, 3, -12345, 10, true, false, 3, "-45"},      // the sign takes one place
    {Fn::IntUpper, 2, -7, 10, true, false, 2, "-7"},
    {Fn::IntUpper, 4, 42, 10, true, true, 4, "0042"},
    {Fn::IntUpper, 4, 42, 10, true, false, 2, "42"},
    // Errors write nothing.
    {Fn::IntUpper, 1, -1, 10, true, false, -1, ""},
    {Fn::UintUpper, 4, 1, 17, false, false, -1, ""},
    {Fn::UintUpper, 4, 1, 1, false, false, -1, ""},
    {Fn::UintUpper, 4, 1, 0, false, false, -1, ""},
    {Fn::IntUpper, -1, 1, 10, true, false, -1, ""},
    {Fn::UintUpper, 0, 1, 10, false, false, 0, ""},
};

template <class CharT>
int format(const FormatCase& c, CharT* dest)
{
    const auto base = static_cast<std::uint16_t>(c.base);
    // Negative values wrap here, so -1 becomes 0xFFFFFFFF, which the unsigned-flag case expects as
    // "FFFFFFFF".
    const auto u = static_cast<std::uint32_t>(c.value);
    const auto s = static_cast<std::int32_t>(c.value);
    switch (c.fn) {
    case Fn::UintUpper: return format_uint_upper(dest, c.width, u, base, c.pad);
    case Fn::UintLower: return format_uint_lower(dest, c.width, u, base, c.pad);
    case Fn::IntUpper: return format_int_upper(dest, c.width, s, base, c.is_signed, c.pad);
    case Fn::IntLower: return format_int_lower(dest, c.width, s, base, c.is_signed, c.pad);
    }
    // Never reached for a listed Fn; -2 differs from every expected result, so a missing case
    // would show up as a mismatch.
    return -2;
}

TEST(NumberFormatters, WriteExactlyTheirFieldNarrowAndWide)
{
    for (const FormatCase& c : kFormatCases) {
        // The destination is as wide as the field; anything beyond stays untouched.
        std::string narrow(40, '#');
        std::wstring wide(40, L'#');
        const int rn = format(c, narrow.data());
        const int rw = format(c, wide.data());
        EXPECT_EQ(rn, c.result) << c.text << " width " << c.width;
        EXPECT_EQ(rw, c.result) << c.text << " width " << c.width;
        // On -1 nothing counts as written, so all 40 places must still be '#'.
        const std::size_t written = c.result > 0 ? static_cast<std::size_t>(c.result) : 0;
        EXPECT_EQ(narrow.substr(0, written), c.text);
        EXPECT_EQ(narrow.substr(written), std::string(40 - written, '#')) << c.text;
        // Each expected char is widened one by one, which works because every expected text is
        // ASCII.
        EXPECT_EQ(wide.substr(0, written), std::wstring(c.text, c.text + written));
        EXPECT_EQ(wide.substr(written), std::wstring(40 - written, L'#')) << c.text;
    }
}

TEST(NumberFormatters, CoresTakeAnyDigitSet)
{
    char out[8] = {};
    // The digit string decides the letters, so lowercase digits give "ab" from the unsigned core.
    EXPECT_EQ(format_uint_digits(out, 4, 0xAB, 16, false, "0123456789abcdef"), 2);
    EXPECT_EQ(std::string(out, 2), "ab");
    EXPECT_EQ(format_int_digits(out, 4, -0xAB, 16, true, false, kUpperDigits), 3);
    EXPECT_EQ(std::string(out, 3), "-AB");
}

} // namespace
