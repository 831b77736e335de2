/*
 * Tests the number scanners that ignore the process locale. c_scan_int32 reads a decimal integer
 * as strtol would with a 32-bit long, clamping at the limits. c_scan_double reads a floating value
 * with a caller-chosen decimal point and reports success and the characters consumed. The last
 * test checks that a comma-point locale changes neither scanner.
 */
#include "foundation/c_number_scan.h"
#include "support/c_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

TEST(CNumberScan, Int32LikeStrtolOnA32BitLong)
{
    const std::pair<std::string, std::int32_t> cases[] = {
        {"0", 0}, {"  -12x", -12}, {"+3", 3}, {"\v\f\r\n\t 9", 9}, {"2147483647", 2147483647},
        {"2147483648", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-2147483649", std::numeric_limits<std::int32_t>::min()},
        {"000000000000000000000000042", 42}, {"99999999999999999999999999", 2147483647},
        {"+-1", 0}, {"", 0}, {"x1", 0}, {"0x1F", 0}, {"1 2", 1},
    };
    // Leading whitespace and one sign are skipped and reading stops at the first non-digit, so
    // "0x1F" gives 0 and "1 2" gives 1.
    for (const auto& [text, value] : cases)
        EXPECT_EQ(c_scan_int32(text), value) << text;
}

TEST(CNumberScan, DoubleWithTheGivenDecimalPoint)
{
    const struct {
        std::string text;
        char point;
        bool ok;
        double value;
        std::size_t length;
    } cases[] = {
        {"1.5", '.', true, 1.5, 3},     {" -2.5e2;", '.', true, -250.0, 7}, {"1,5", '.', true, 1.0, 1},
        {"1,5", ',', true, 1.5, 3},     {"1.5", ',', true, 1.0, 1},         {"abc", '.', false, 0, 0},
        {"", '.', false, 0, 0},         {"1e", '.', true, 1.0, 1},          {"inf", '.', true, HUGE_VAL, 3},
        {"1e999", '.', true, HUGE_VAL, 5},
    };
    for (const auto& c : cases) {
        double value = 7;
        std::size_t length = 7;
        // A different point stops the scan before it, so "1,5" with '.' gives 1.0 after one
        // character; "1e" without exponent digits takes only the "1"; on failure both outputs keep
        // their 7.
        EXPECT_EQ(c_scan_double(c.text, c.point, value, length), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 7) << c.text;
        EXPECT_EQ(length, c.ok ? c.length : 7u) << c.text;
    }
    EXPECT_EQ(c_scan_double("x"), 0.0);
    EXPECT_TRUE(std::isnan(c_scan_double("nan")));
    // The view's end is respected: nothing beyond it is read.
    EXPECT_EQ(c_scan_double(std::string_view("12345", 2)), 12.0);
}

TEST(CNumberScan, SameUnderACzechLocale)
{
    const auto locale = qv_test::keep_c_locale();
    if (!std::setlocale(LC_ALL, "cs_CZ.UTF-8"))
        GTEST_SKIP() << "cs_CZ.UTF-8 is not installed";
    // Confirms the locale really uses a comma, so the dot parse of "3.75" below shows the scanner
    // ignores it.
    const bool czech_comma = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    const double dot = c_scan_double("3.75");
    double comma = 0;
    std::size_t length = 0;
    const bool ok = c_scan_double("3,75", ',', comma, length);
    const std::int32_t i = c_scan_int32("1234");
    EXPECT_TRUE(czech_comma);
    EXPECT_EQ(dot, 3.75);
    EXPECT_TRUE(ok);
    EXPECT_EQ(comma, 3.75);
    EXPECT_EQ(i, 1234);
}

} // namespace
