/*
 * Exercises STRINGARRAY as a resizable list of texts: growing and shrinking with SetSize, Add and
 * RemoveAt, reading outside the range, counting debug assertions for bad indexes, and Copy of the
 * flags and texts together.
 */
#include "plc/items/string_array.h"

#include "foundation/debug_assert.h"

#include <gtest/gtest.h>

namespace {

TEST(StringArray, GrowShrinkAndReadPastTheEnd)
{
    STRINGARRAY a;
    a.SetSize(3);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetAt(2), "");
    a.SetAt(1, "one");
    a.Add("three");
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a.GetAt(1), "one");
    EXPECT_EQ(a.GetAt(3), "three");
    // An index at or past the size, or below zero, reads as an empty text.
    EXPECT_EQ(a.GetAt(4), "");
    EXPECT_EQ(a.GetAt(-1), "");
    a.SetSize(2);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetAt(1), "one");
    a.RemoveAt(0);
    EXPECT_EQ(a.GetAt(0), "one");
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(StringArray, BadIndexesOnlyReachTheDebugAssertion)
{
    STRINGARRAY a;
    a.Add("x");
    // Each of the four bad calls below must raise exactly one debug assertion, measured as the
    // counter's change from before.
    const int before = qv::debug_assert_count();
    a.SetAt(1, "y");
    a.SetAt(-1, "y");
    a.RemoveAt(5);
    a.SetSize(-2);
    EXPECT_EQ(qv::debug_assert_count(), before + 4);
    EXPECT_EQ(a.GetSize(), 0); // the negative size empties the list
}

TEST(StringArray, CopyTakesFlagModeAndTexts)
{
    STRINGARRAY a;
    a.Enable(3);
    a.Add("p");
    a.Add("q");
    STRINGARRAY b;
    b.Add("old");
    // The entry "old" already in b must not survive: afterwards b's texts equal a's.
    b.Copy(a);
    EXPECT_EQ(b.valid, 1);
    EXPECT_EQ(b.mode, 3);
    EXPECT_EQ(b.texts, a.texts);
}

} // namespace
