/*
 * Tests parse_general_number. It fills a parsed_number record from text, the kinds of number
 * allowed, a window and a flag that makes a comma the decimal mark. The table test compares the
 * validity flags, the sign and hexadecimal markers, the values and the place where reading
 * stopped. Further tests show that empty or null text clears the record, that a reused record
 * keeps nothing from the last parse, and that the process locale is ignored.
 */
#include "foundation/general_number.h"
#include "support/c_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Named because -9223372036854775808 cannot be written as a literal: it is unary minus applied to
// a number too large for int64_t.
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

// Flags: U unsigned valid, S signed valid, F float valid, - minus, + plus, X hexadecimal.
struct GeneralCase {
    const char* text;
    int kinds;
    int window;
    bool comma;
    const char* flags;
    std::uint64_t u;
    std::int64_t s;
    double d;
    int end_index;
    char end_char;
};

// "-9223372036854775809" overflows the signed range and sets only '-', and "18446744073709551616"
// read as integers only reads nothing and stops at index 0. With window 4, 0xFFFF is read as
// signed -1 while 0x7FFF stays 32767. "1,5" gives 1.5 only when comma is true, and otherwise stops
// at the comma.
const GeneralCase kGeneralCases[] = {
    {"-0x10", kNumberAny, 0, false, "SF-X", 16, -16, -16.0, 5, 0},
    {"12.5e1", kNumberAny, 0, false, "F", 12, 0, 125.0, 6, 0},
    {"12.5", kNumberIntegers, 0, false, "US", 12, 12, 0, 2, '.'},
    {"+-5", kNumberAny, 0, false, "+", 0, 0, 0, 0, 0},
    {"-+5", kNumberAny, 0, false, "-", 0, 0, 0, 0, 0},
    {"-9223372036854775808", kNumberAny, 0, false, "SF-", 9223372036854775808u, kMin64, -9223372036854775808.0, 20,
     0},
    {"-9223372036854775809", kNumberIntegers, 0, false, "-", 9223372036854775809u, 0, 0, 20, 0},
    {"9223372036854775807", kNumberIntegers, 0, false, "US", 9223372036854775807u, 9223372036854775807, 0, 19, 0},
    {"9223372036854775808", kNumberIntegers, 0, false, "U", 9223372036854775808u, 0, 0, 19, 0},
    {"18446744073709551616", kNumberAny, 0, false, "F", 1844674407370955161u, 0, 18446744073709551616.0, 20, 0},
    {"18446744073709551616", kNumberIntegers, 0, false, "", 1844674407370955161u, 0, 0, 0, '1'},
    {"42", kNumberAny, 0, false, "USF", 42, 42, 42.0, 2, 0},
    {"42abc", kNumberAny, 0, false, "USF", 42, 42, 42.0, 2, 'a'},
    {"+7", kNumberIntegers, 0, false, "US+", 7, 7, 0, 2, 0},
    {"0xFFFF", kNumberIntegers, 4, false, "USX", 0xFFFF, -1, 0, 6, 0},
    {"0xFFFF", kNumberAny, 4, false, "USFX", 0xFFFF, -1, -1.0, 6, 0},
    {"0x7FFF", kNumberAny, 4, false, "USFX", 0x7FFF, 0x7FFF, 32767.0, 6, 0},
    {"0XfF", kNumberAny, 0, false, "USFX", 255, 255, 255.0, 4, 0},
    {"0x", kNumberAny, 0, false, "X", 0, 0, 0, 2, 0},
    {"0x1.8p1", kNumberAny, 0, false, "USFX", 1, 1, 1.0, 3, '.'}, // "0x" takes integers only
    {"0x10", kNumberFloats, 0, false, "X", 0, 0, 0, 2, '1'},
    {"1,5", kNumberAny, 0, true, "F", 1, 0, 1.5, 3, 0},
    {"1,5", kNumberAny, 0, false, "USF", 1, 1, 1.0, 1, ','},
    {"1.5", kNumberAny, 0, true, "USF", 1, 1, 1.0, 1, '.'},
    {"2.5e3", kNumberFloats, 0, false, "F", 0, 0, 2500.0, 5, 0},
    {".5", kNumberAny, 0, false, "F", 0, 0, 0.5, 2, 0},
    {"  3", kNumberAny, 0, false, "F", 0, 0, 3.0, 3, 0},     // blanks only before a float
    {"  3", kNumberIntegers, 0, false, "", 0, 0, 0, 0, ' '},
    {"- 3", kNumberAny, 0, false, "F-", 0, 0, -3.0, 3, 0},
    {"- -3", kNumberAny, 0, false, "-", 0, 0, 0, 1, ' '},   // a second sign after blanks reads nothing
    {"-", kNumberAny, 0, false, "-", 0, 0, 0, 1, 0},
    {"abc", kNumberAny, 0, false, "", 0, 0, 0, 0, 'a'},
    {"-1e400", kNumberAny, 0, false, "F-", 1, 0, -HUGE_VAL, 6, 0},
};

TEST(GeneralNumber, ReadsEveryKind)
{
    for (const GeneralCase& c : kGeneralCases) {
        // A fresh record for each case; cleared must stay false for any non-empty text, even
        // "abc", which reads nothing.
        parsed_number n;
        parse_general_number(n, c.text, c.kinds, c.window, c.comma);
        const std::string flags = c.flags;
        const auto has = [&](char f) { return flags.find(f) != std::string::npos; };
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(n.cleared);
        EXPECT_EQ(n.unsigned_valid, has('U'));
        EXPECT_EQ(n.signed_valid, has('S'));
        EXPECT_EQ(n.float_valid, has('F'));
        EXPECT_EQ(n.minus, has('-'));
        EXPECT_EQ(n.plus, has('+'));
        EXPECT_EQ(n.hexadecimal, has('X'));
        // Each value is checked only when its flag says it is valid.
        if (n.unsigned_valid) {
            EXPECT_EQ(n.unsigned_value, c.u);
        }
        if (n.signed_valid) {
            EXPECT_EQ(n.get_signed(), c.s);
        }
        if (n.float_valid) {
            // An exact comparison fits here because each expected double is exactly representable,
            // and -HUGE_VAL for "-1e400" compares equal to itself.
            EXPECT_EQ(n.get_double(), c.d);
        }
        EXPECT_EQ(n.end_index, c.end_index);
        EXPECT_EQ(n.end_char, c.end_char);
    }
}

TEST(GeneralNumber, EmptyOrMissingTextLeavesTheRecordCleared)
{
    parsed_number n;
    // Parsing "-5" first sets flags, so the clearing by the empty text can be seen.
    parse_general_number(n, "-5");
    ASSERT_TRUE(n.signed_valid);
    parse_general_number(n, "");
    EXPECT_TRUE(n.cleared);
    EXPECT_FALSE(n.signed_valid || n.unsigned_valid || n.float_valid || n.minus);
    EXPECT_EQ(n.end_index, 0);
    parse_general_number(n, "7");
    // A null pointer clears the record the same way empty text does.
    parse_general_number(n, nullptr);
    EXPECT_TRUE(n.cleared);
    EXPECT_FALSE(n.signed_valid);
}

TEST(GeneralNumber, AReusedRecordKeepsNothingOfTheLastParse)
{
    parsed_number n;
    // "-0x10" sets minus, hexadecimal and signed; after parsing "2.5", all of them must be false
    // again.
    parse_general_number(n, "-0x10");
    parse_general_number(n, "2.5");
    EXPECT_FALSE(n.minus || n.hexadecimal || n.signed_valid || n.unsigned_valid);
    EXPECT_TRUE(n.float_valid);
    EXPECT_EQ(n.double_value, 2.5);
}

// The decimal point is chosen by the caller, never by the process locale.
TEST(GeneralNumber, IgnoresTheProcessLocale)
{
    const auto locale = qv_test::keep_c_locale();
    // The test is skipped where the Czech locale cannot be set, since it would then prove nothing.
    if (!std::setlocale(LC_ALL, "cs_CZ.UTF-8"))
        GTEST_SKIP() << "cs_CZ.UTF-8 is not installed";
    // Confirms the locale really uses a comma, so the dot results below show the locale being
    // ignored.
    const bool czech_comma = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    parsed_number dot, comma, dot_in_comma_mode;
    parse_general_number(dot, "1.25");
    parse_general_number(comma, "1,25", kNumberAny, 0, true);
    parse_general_number(dot_in_comma_mode, "1.25", kNumberAny, 0, true);
    EXPECT_TRUE(czech_comma);
    EXPECT_EQ(dot.double_value, 1.25);
    EXPECT_EQ(dot.end_index, 4);
    EXPECT_EQ(comma.double_value, 1.25);
    EXPECT_EQ(comma.end_index, 4);
    // In comma mode the dot ends reading, giving 1.0 with end_index 1.
    EXPECT_EQ(dot_in_comma_mode.double_value, 1.0);
    EXPECT_EQ(dot_in_comma_mode.end_index, 1);
}

} // namespace
