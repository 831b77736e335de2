/*
 * Checks dynamic_buffer, an owning array with a length, over four element types: construction,
 * resize, grow, set, moves and oversized requests. Each typed test fills the array with 1, 2, 3
 * and so on through fill, so a later check can tell whether the old prefix survived a
 * reallocation. Copying is rejected at compile time and moves must not throw, so ownership passes
 * only by move.
 */
#include "foundation/dynamic_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <type_traits>

namespace {

static_assert(!std::is_copy_constructible_v<dynamic_buffer<char>>, "a copy would free the array twice");
static_assert(!std::is_copy_assignable_v<dynamic_buffer<char>>, "a copy would free the array twice");
static_assert(std::is_nothrow_move_constructible_v<dynamic_buffer<char>>);

template <typename T>
class DynamicBufferTyped : public ::testing::Test {};
using ElementTypes = ::testing::Types<unsigned char, char, wchar_t, unsigned short>;
TYPED_TEST_SUITE(DynamicBufferTyped, ElementTypes);

// Writes i + 1 at index i, so no element is zero and a lost or shifted prefix shows up as a
// mismatch.
template <typename T>
void fill(dynamic_buffer<T>& b)
{
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<T>(i + 1);
}

TYPED_TEST(DynamicBufferTyped, ConstructionAndSize)
{
    dynamic_buffer<TypeParam> empty;
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(empty.data(), nullptr);
    dynamic_buffer<TypeParam> zero(0);
    EXPECT_EQ(zero.size(), 0u);
    EXPECT_EQ(zero.data(), nullptr);
    dynamic_buffer<TypeParam> five(5);
    EXPECT_EQ(five.size(), 5u);
    EXPECT_NE(five.data(), nullptr);
}

TYPED_TEST(DynamicBufferTyped, ResizeKeepsThePrefix)
{
    dynamic_buffer<TypeParam> b(3);
    fill(b);
    TypeParam* before = b.data();
    EXPECT_EQ(b.resize(3), before) << "same length: same array";

    // Growing from 3 to 5 keeps elements 0 to 2 with values 1, 2, 3; the two new elements are not
    // checked.
    TypeParam* grown = b.resize(5);
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(grown, b.data());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(b[i], static_cast<TypeParam>(i + 1));

    b.resize(2);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1], static_cast<TypeParam>(2));

    // A zero length frees the array: resize returns null and data() is null, the same state as a
    // default-constructed buffer.
    EXPECT_EQ(b.resize(0), nullptr);
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.data(), nullptr);

    EXPECT_NE(b.resize(4), nullptr) << "an empty buffer can be resized again";
    EXPECT_EQ(b.size(), 4u);
}

TYPED_TEST(DynamicBufferTyped, GrowAlwaysMakesANewArray)
{
    dynamic_buffer<TypeParam> b(4);
    fill(b);
    TypeParam* before = b.data();
    // grow(n) reallocates to size() + n on every call, even for n of 0, so the pointer changes
    // while the four values stay; grow(64) on 4 elements gives 68.
    TypeParam* after = b.grow(0);
    EXPECT_EQ(after, b.data());
    EXPECT_NE(after, before);
    ASSERT_EQ(b.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b[i], static_cast<TypeParam>(i + 1));

    b.grow(64);
    ASSERT_EQ(b.size(), 68u);
    EXPECT_EQ(b[3], static_cast<TypeParam>(4));

    dynamic_buffer<TypeParam> empty;
    // On an empty buffer grow(0) still returns a non-null array while size() stays 0, and each
    // further call returns a different one.
    TypeParam* none = empty.grow(0);
    EXPECT_NE(none, nullptr) << "an empty buffer gets an array too";
    EXPECT_EQ(empty.data(), none);
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_NE(empty.grow(0), none) << "and a new one on every call";
    EXPECT_NE(empty.grow(3), nullptr);
    EXPECT_EQ(empty.size(), 3u);
}

TYPED_TEST(DynamicBufferTyped, SetTakesOwnershipAndIgnoresItsOwnArray)
{
    dynamic_buffer<TypeParam> b(2);
    auto* fresh = new TypeParam[7];
    b.set(fresh, 7); // the old array is freed (the leak checker would see it otherwise)
    EXPECT_EQ(b.data(), fresh);
    EXPECT_EQ(b.size(), 7u);

    // Handing the buffer its own array must not free it (a double free before).
    b.set(b.data(), 3);
    EXPECT_EQ(b.data(), fresh);
    EXPECT_EQ(b.size(), 7u);
    b[6] = TypeParam(1); // still owned and usable

    // A null array forces the length to 0 whatever length was passed.
    b.set(nullptr, 9);
    EXPECT_EQ(b.size(), 0u) << "no array, no length";
    b.clear();
    EXPECT_EQ(b.data(), nullptr);
}

TYPED_TEST(DynamicBufferTyped, MovesTransferOwnership)
{
    dynamic_buffer<TypeParam> a(3);
    TypeParam* p = a.data();
    dynamic_buffer<TypeParam> b(std::move(a));
    EXPECT_EQ(b.data(), p);
    EXPECT_EQ(b.size(), 3u);
    EXPECT_EQ(a.data(), nullptr); // NOLINT(bugprone-use-after-move): moved-from state is defined
    EXPECT_EQ(a.size(), 0u);

    dynamic_buffer<TypeParam> c(8);
    c = std::move(b);
    EXPECT_EQ(c.data(), p);
    EXPECT_EQ(c.size(), 3u);

    dynamic_buffer<TypeParam>& self = c;
    c = std::move(self);
    EXPECT_EQ(c.data(), p) << "self-move keeps the array";
}

TEST(DynamicBuffer, OversizedRequestFailsAndKeepsTheArray)
{
    dynamic_buffer<wchar_t> b(3);
    wchar_t* p = b.data();
    // One past max_elements must throw std::bad_alloc from resize, grow and the constructor, and
    // the failed calls leave the existing 3-element array untouched.
    const std::size_t too_many = dynamic_buffer<wchar_t>::max_elements + 1;
    EXPECT_THROW(b.resize(too_many), std::bad_alloc);
    EXPECT_THROW(b.grow(too_many), std::bad_alloc);
    EXPECT_THROW((void)dynamic_buffer<wchar_t>(too_many), std::bad_alloc);
    EXPECT_EQ(b.data(), p);
    EXPECT_EQ(b.size(), 3u);
}

} // namespace
