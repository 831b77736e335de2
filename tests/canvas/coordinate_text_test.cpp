// The text of a coordinate in a canvas record: the "%g" form with six
// significant digits where those give the value back, else with the fewest
// more that do. The writer finds it from the shortest digits that give the
// value back; the reference below writes each precision in turn and reads it
// back, and both must give the same text for every value.

#include "canvas/coordinate_text.h"
#include "foundation/c_number_scan.h"
#include "support/c_locale.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string printf_g(double value, int precision)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}

// Six digits, then one more at a time until the text reads back as the value.
std::string reference_text(double value)
{
    std::string text = printf_g(value, 6);
    if (!std::isfinite(value))
        return text;
    for (int digits = 7; digits <= 17 && c_scan_double(text) != value; ++digits)
        text = printf_g(value, digits);
    return text;
}

// Values beyond the canvas, which holds its objects within a hundred million
// either way, and values that are not finite; the texts of values on the
// canvas are in the canvas record's test.
TEST(CoordinateText, ValuesBeyondTheCanvas)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1e16 + 2, "10000000000000002"},
        {9007199254740993.0, "9007199254740992"},
        {1e23, "1e+23"},
        // A power of two whose shortest digits lie above it while as many
        // digits rounded lie below, out of reach.
        {std::ldexp(1.0, 89), "6.1897001964269014e+26"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {-DBL_MAX, "-1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qv::coordinate_text(c.value), c.text);
    }
}

// The same text as the reference over every power of two and its neighbours,
// whole numbers and fractions of a few digits around the powers of ten, and
// values of every exponent from random bits; also under a decimal-comma
// locale, which neither form may see.
TEST(CoordinateText, SameTextAsReadingEachPrecisionBack)
{
    std::vector<double> values;
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL), 3 * p, 5 * p, 7 * p})
            values.insert(values.end(), {v, -v});
    }
    for (int e = -30; e <= 30; ++e) {
        const double p = std::pow(10.0, e);
        for (int k = -12; k <= 12; ++k)
            values.push_back(p + k * std::fabs(p) * 1e-7);
        values.push_back(std::nextafter(p, 0.0));
        values.push_back(std::nextafter(p, HUGE_VAL));
    }
    std::mt19937_64 random(20261214);
    for (int i = 0; i < 20000; ++i) {
        const double bits = std::bit_cast<double>(random());
        const double whole = static_cast<double>(static_cast<std::int64_t>(random() % 400000000) - 200000000);
        const double tenths = whole / 10.0;
        const double scaled = whole * (1.0 + static_cast<double>(random() % 1000) / 7.0);
        values.insert(values.end(), {bits, whole, tenths, scaled, whole / 3.0, tenths / 1024.0});
    }

    const auto locale = qv_test::keep_c_locale(LC_NUMERIC);
    for (const char* name : {"C", "cs_CZ.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) == nullptr)
            continue;
        SCOPED_TRACE(name);
        int differing = 0;
        for (const double v : values) {
            if (std::isnan(v))
                continue;
            const std::string text = qv::coordinate_text(v);
            const std::string want = reference_text(v);
            if (text != want && ++differing <= 10)
                ADD_FAILURE() << printf_g(v, 17) << ": " << text << " instead of " << want;
        }
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
