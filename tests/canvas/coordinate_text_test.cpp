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

// Values where the forms part: whole and not, around the powers of ten where
// six digits stop holding every unit or the rounding carries into the next
// power, around the powers of two where the next smaller double lies closer,
// at the ends of the double range, below the normal range, and not finite.
TEST(CoordinateText, TrickyValues)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {-7.0, "-7"},
        {12.5, "12.5"},
        {-3.25, "-3.25"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {0.000123456, "0.000123456"},
        {0.0001234567, "0.0001234567"},
        {100000.0, "100000"},
        {999999.0, "999999"},
        {-999999.0, "-999999"},
        {999999.5, "999999.5"},
        {999999.96, "999999.96"},
        {1e6, "1e+06"},
        {-1e6, "-1e+06"},
        {1500000.0, "1.5e+06"},
        {1234567.0, "1234567"},
        {12345678.0, "12345678"},
        {123456789.0, "123456789"},
        {1e8, "1e+08"},
        {99999680.0, "9.999968e+07"},
        {99999999.5, "99999999.5"},
        {-99999.96, "-99999.96"},
        {1.0000004, "1.0000004"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {2.0 / 3.0, "0.6666666666666666"},
        {123456.789, "123456.789"},
        {1e15, "1e+15"},
        {1e16 + 2, "10000000000000002"},
        {9007199254740993.0, "9007199254740992"},
        {1e22, "1e+22"},
        {1e23, "1e+23"},
        {5e-324, "4.94066e-324"},
        {1e-320, "9.99989e-321"},
        {2.225073858507201e-308, "2.225073858507201e-308"},
        {DBL_MIN, "2.2250738585072014e-308"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {-DBL_MAX, "-1.7976931348623157e+308"},
        {std::ldexp(1.0, 1000), "1.0715086071862673e+301"},
        // Powers of two whose shortest digits (5.960464477539063e-08) lie
        // above them while sixteen digits rounded lie below, out of reach.
        {std::ldexp(1.0, -24), "5.9604644775390625e-08"},
        {std::ldexp(1.0, 89), "6.1897001964269014e+26"},
        {std::ldexp(1.0, -1000), "9.332636185032189e-302"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qv::coordinate_text(c.value), c.text);
        EXPECT_EQ(qv::coordinate_text(c.value), reference_text(c.value));
        if (std::isfinite(c.value)) {
            EXPECT_EQ(c_scan_double(qv::coordinate_text(c.value)), c.value);
        }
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
