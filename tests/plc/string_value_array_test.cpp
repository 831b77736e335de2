/*
 * Tests STRINGVALUEARRAY, a list of text and float pairs that also keeps a separate size_field.
 * Reads past the end yield fallbacks, SetAt and EnsureSize grow the list, bad indexes only bump
 * the debug assertion counter, and Copy carries the flags and entries. The checks pair GetSize
 * with size_field to show when the two agree.
 */
#include "plc/items/string_value_array.h"

#include "foundation/debug_assert.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(StringValueArray, GettersPastTheEnd)
{
    STRINGVALUEARRAY v;
    v.Add("a", 1.5f);
    EXPECT_EQ(v.GetText(0), "a");
    EXPECT_EQ(v.GetValue(0), 1.5f);
    // An out-of-range text reads as "no init!", while an out-of-range value reads as 0 and GetAt
    // gives a null pointer.
    EXPECT_EQ(v.GetText(1), "no init!");
    EXPECT_EQ(v.GetText(-1), "no init!");
    EXPECT_EQ(v.GetValue(1), 0.0f);
    EXPECT_EQ(v.GetAt(1), nullptr);
    ASSERT_NE(v.GetAt(0), nullptr);
    EXPECT_EQ(v.GetAt(0)->text, "a");
    EXPECT_TRUE(v.HasIndex(0));
    EXPECT_FALSE(v.HasIndex(1));
    EXPECT_FALSE(v.HasIndex(-1));
}

TEST(StringValueArray, SetAtPastTheEndGrowsTheList)
{
    STRINGVALUEARRAY v;
    v.Add("a", 1);
    v.Add("b", 2);
    // Index 5 with two entries pads entries 2 to 4 with an empty text and value 0, making six
    // entries and setting size_field to 6.
    v.SetAt(5, "f", 6);
    EXPECT_EQ(v.GetSize(), 6);
    EXPECT_EQ(v.size_field, 6);
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(v.GetText(i), "") << i;
        EXPECT_EQ(v.GetValue(i), 0.0f) << i;
    }
    EXPECT_EQ(v.GetText(5), "f");
    EXPECT_EQ(v.GetValue(5), 6.0f);
    v.SetAt(0, "z", 9);
    EXPECT_EQ(v.GetText(0), "z");
    EXPECT_EQ(v.GetSize(), 6);
}

TEST(StringValueArray, EnsureSizeOnlyGrows)
{
    STRINGVALUEARRAY v;
    v.EnsureSize(3);
    EXPECT_EQ(v.GetSize(), 3);
    EXPECT_EQ(v.size_field, 3);
    v.EnsureSize(2);
    EXPECT_EQ(v.GetSize(), 3);
    EXPECT_EQ(v.size_field, 3);
}

TEST(StringValueArray, InsertAndRemove)
{
    STRINGVALUEARRAY v;
    v.Add("a", 1);
    v.Add("c", 3);
    v.InsertAt(1, "b", 2);
    ASSERT_EQ(v.GetSize(), 3);
    EXPECT_EQ(v.GetText(1), "b");
    EXPECT_EQ(v.GetText(2), "c");
    v.InsertAt(3, "d", 4); // at the end
    EXPECT_EQ(v.GetText(3), "d");
    v.RemoveAt(0);
    EXPECT_EQ(v.GetText(0), "b");
    const int before = qv::debug_assert_count();
    // After one removal the size is 3, so index 3 is past the last entry: the call asserts and
    // removes nothing.
    v.RemoveAt(3);
    EXPECT_EQ(qv::debug_assert_count(), before + 1);
    EXPECT_EQ(v.GetSize(), 3);
}

TEST(StringValueArray, BadIndexesOnlyReachTheDebugAssertion)
{
    STRINGVALUEARRAY v;
    v.Add("a", 1);
    const int before = qv::debug_assert_count();
    v.SetAt(-1, "x", 2);
    v.SetAt(std::numeric_limits<int>::max(), "x", 2); // would need one entry more than an int counts
    v.InsertAt(-1, "x", 2);
    v.RemoveAt(-1);
    EXPECT_EQ(qv::debug_assert_count(), before + 4);
    ASSERT_EQ(v.GetSize(), 1);
    EXPECT_EQ(v.GetText(0), "a");
    // Add grows the list without touching size_field, which stays 0 because each failing call
    // above changed nothing.
    EXPECT_EQ(v.size_field, 0);
}

TEST(StringValueArray, CopyAndSetMode)
{
    STRINGVALUEARRAY v;
    v.Enable(2);
    v.SetMode(1);
    v.selected = 1;
    v.flag = 0;
    v.SetAt(1, "x", 7);
    STRINGVALUEARRAY w;
    w.Copy(v);
    EXPECT_EQ(w.valid, 1);
    EXPECT_EQ(w.mode, 2);
    EXPECT_EQ(w.list_mode, 1);
    EXPECT_EQ(w.selected, 1);
    EXPECT_EQ(w.flag, 0);
    // size_field 2 comes from SetAt(1) on the empty v and is copied along with the two entries.
    EXPECT_EQ(w.size_field, 2);
    EXPECT_EQ(w.GetSize(), 2);
    EXPECT_EQ(w.GetText(1), "x");
}

TEST(StringValueArray, NoValueIsTheNanWithAllBitsSet)
{
    EXPECT_TRUE(std::isnan(STRINGVALUEARRAY::NoValue()));
    // All 32 bits set is a NaN pattern for a float, so the value both reads as NaN and has one
    // fixed encoding.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(STRINGVALUEARRAY::NoValue()), 0xFFFFFFFFu);
}

} // namespace
