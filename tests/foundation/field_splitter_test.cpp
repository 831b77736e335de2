/*
 * Tests CFieldSplitter, which splits a text at each occurrence of a separator string and then
 * hands out the fields by index, as text or as numbers. The GetField overloads read one field, an
 * index outside the fields gives an empty or zero value, and JoinFrom rebuilds the tail of the
 * fields. The number cases show how each integer width derives from one saturated 32-bit reading.
 */
#include "foundation/debug_assert.h"
#include "foundation/field_splitter.h"
#include "support/c_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads every field as text, in index order, so the result can be compared with the expected field
// list.
std::vector<std::string> fields_of(const CFieldSplitter& s)
{
    std::vector<std::string> out;
    for (int i = 0; i < s.GetSize(); ++i) {
        std::string f;
        s.GetField(i, f);
        out.push_back(f);
    }
    return out;
}

struct SplitCase {
    std::string text;
    std::string separator;
    std::vector<std::string> fields;
};

// The separator is matched left to right without overlap: in "a:::b" the first "::" is taken,
// leaving ":b". An empty text gives one empty field, and a trailing separator gives an empty last
// field.
const SplitCase kSplitCases[] = {
    {"", ";", {""}},
    {"a;;b;", ";", {"a", "", "b", ""}},
    {"a::b:c", "::", {"a", "b:c"}},
    {"a:::b", "::", {"a", ":b"}},
    {"no separator", ",", {"no separator"}},
    {" a , b ", ",", {" a ", " b "}},          // blanks are kept
    {"x\\,y,z", ",", {"x\\", "y", "z"}},        // no escape handling here
    {"uml_label$VERSION#1;", "$", {"uml_label", "VERSION#1;"}},
};

TEST(FieldSplitter, Splits)
{
    for (const SplitCase& c : kSplitCases) {
        CFieldSplitter s(c.text, c.separator);
        EXPECT_EQ(fields_of(s), c.fields) << c.text;
        EXPECT_EQ(s.GetSize(), static_cast<int>(c.fields.size()));
    }
}

TEST(FieldSplitter, SplitAgainReplacesTheFields)
{
    CFieldSplitter s("a,b,c", ",");
    // Split discards the three earlier fields rather than appending to them.
    s.Split("x;y", ";");
    EXPECT_EQ(fields_of(s), (std::vector<std::string>{"x", "y"}));
}

TEST(FieldSplitter, EmptySeparatorKeepsTheWholeText)
{
    // An empty separator raises exactly one debug assertion, counted as a difference, and the
    // whole text stays one field.
    const int asserts = qv::debug_assert_count();
    CFieldSplitter s("a,b", "");
    EXPECT_EQ(fields_of(s), (std::vector<std::string>{"a,b"}));
    EXPECT_EQ(qv::debug_assert_count() - asserts, 1);
}

struct NumberCase {
    const char* field;
    std::int32_t i32;
    std::uint32_t u32;
    std::int16_t i16;
    double d;
};

// Integers stop at the first non-digit, so "1.5e3" and "0x10" give 1 and 0 while the double reads
// 1500 and 16. Values past the 32-bit range saturate, and u32 and i16 follow that reading: -5
// gives 2^32 - 5 = 4294967291, 70000 keeps its low 16 bits, 70000 - 65536 = 4464, the saturated
// 2147483647 gives -1 and -2147483648 gives 0.
const NumberCase kNumberCases[] = {
    {"42", 42, 42u, 42, 42.0},
    {"-5", -5, 4294967291u, -5, -5.0},
    {"  +7", 7, 7u, 7, 7.0},
    {"\t-0", 0, 0u, 0, -0.0},
    {"99999999999", 2147483647, 2147483647u, -1, 99999999999.0},      // saturates
    {"-99999999999", -2147483647 - 1, 2147483648u, 0, -99999999999.0},
    {"2147483648", 2147483647, 2147483647u, -1, 2147483648.0},
    {"70000", 70000, 70000u, 4464, 70000.0},                          // low 16 bits
    {"12abc", 12, 12u, 12, 12.0},
    {"0x10", 0, 0u, 0, 16.0},                                         // the C library reads hex floats
    {"abc", 0, 0u, 0, 0.0},
    {"", 0, 0u, 0, 0.0},
    {"- 5", 0, 0u, 0, 0.0},
    {"1.5e3", 1, 1u, 1, 1500.0},
    {"2,5", 2, 2u, 2, 2.0},                                           // "," is no decimal point
    {"-4294967291", -2147483647 - 1, 2147483648u, 0, -4294967291.0},
};

TEST(FieldSplitter, ReadsNumbers)
{
    for (const NumberCase& c : kNumberCases) {
        // The number sits in field 1 after "x,", so any leading blanks stay part of the field
        // being read.
        CFieldSplitter s(std::string("x,") + c.field, ",");
        std::int32_t i32 = 1;
        std::uint32_t u32 = 1;
        std::int16_t i16 = 1;
        long l = 1;
        double d = 1;
        s.GetField(1, i32);
        s.GetField(1, u32);
        s.GetField(1, i16);
        s.GetField(1, l);
        s.GetField(1, d);
        EXPECT_EQ(i32, c.i32) << c.field;
        EXPECT_EQ(u32, c.u32) << c.field;
        EXPECT_EQ(i16, c.i16) << c.field;
        // long must match the 32-bit reading, saturation included.
        EXPECT_EQ(l, c.i32) << c.field;
        EXPECT_DOUBLE_EQ(d, c.d) << c.field;
    }
}

TEST(FieldSplitter, PastTheEndGivesEmptyValues)
{
    CFieldSplitter s("7,8", ",");
    std::string text = "x";
    std::int32_t i32 = 1;
    std::uint32_t u32 = 1;
    std::int16_t i16 = 1;
    long l = 1;
    double d = 1;
    // Each variable starts non-zero or "x", so the checks show that a read past the end overwrites
    // it; -1 behaves like an index past the end.
    for (int index : {2, 3, -1}) {
        s.GetField(index, text);
        s.GetField(index, i32);
        s.GetField(index, u32);
        s.GetField(index, i16);
        s.GetField(index, l);
        s.GetField(index, d);
        EXPECT_EQ(text, "");
        EXPECT_EQ(i32, 0);
        EXPECT_EQ(u32, 0u);
        EXPECT_EQ(i16, 0);
        EXPECT_EQ(l, 0);
        EXPECT_EQ(d, 0.0);
    }
}

TEST(FieldSplitter, JoinsFromAnIndex)
{
    CFieldSplitter s("a,b,c", ",");
    std::string out = "x";
    s.JoinFrom(1, out);
    EXPECT_EQ(out, "b,c");
    s.JoinFrom(0, out);
    EXPECT_EQ(out, "a,b,c");
    s.JoinFrom(2, out);
    EXPECT_EQ(out, "c");
    // Fields are joined with "," whatever separator was used for splitting: "a;b;" gives "a,b,"
    // with its empty last field kept, and index 3 of three fields gives an empty text.
    s.JoinFrom(3, out);
    EXPECT_EQ(out, "");
    CFieldSplitter semis("a;b;", ";");
    semis.JoinFrom(0, out);
    EXPECT_EQ(out, "a,b,");
}

// Reads the same under a locale whose decimal point is ",".
TEST(FieldSplitter, DoublesIgnoreTheProcessLocale)
{
    const auto locale = qv_test::keep_c_locale();
    if (!std::setlocale(LC_ALL, "cs_CZ.UTF-8"))
        GTEST_SKIP() << "cs_CZ.UTF-8 is not installed";
    // Shows that the locale really uses "," as its decimal point; without that, b being 2.0 would
    // prove nothing.
    const bool czech_comma = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    CFieldSplitter s("1.5;2,5;-3.25e2", ";");
    double a = 0, b = 0, c = 0;
    s.GetField(0, a);
    s.GetField(1, b);
    s.GetField(2, c);
    EXPECT_TRUE(czech_comma);
    EXPECT_EQ(a, 1.5);
    // "2,5" gives 2.0, so parsing still stops at "," even where the locale treats it as the
    // decimal point.
    EXPECT_EQ(b, 2.0);
    EXPECT_EQ(c, -325.0);
}

} // namespace
