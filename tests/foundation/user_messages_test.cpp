#include "foundation/debug_assert.h"
#include "foundation/user_messages.h"

#include <gtest/gtest.h>

namespace {

TEST(UserMessages, ScriptedAnswersThenDefaults)
{
    qv::ScriptedUserMessages fake;
    fake.answers = {qv::MessageAnswer::No};
    qv::ScopedUserMessages scope(fake);
    EXPECT_EQ(qv::message_box("a", qv::MessageButtons::YesNo), qv::MessageAnswer::No);
    EXPECT_EQ(qv::message_box("b", qv::MessageButtons::YesNo), qv::MessageAnswer::Yes);
    EXPECT_EQ(qv::message_box("c", qv::MessageButtons::YesNoCancel), qv::MessageAnswer::Cancel);
    ASSERT_EQ(fake.shown.size(), 3u);
    EXPECT_EQ(fake.shown[0].text, "a");
    EXPECT_EQ(fake.shown[0].caption, "Quillvane");
}

TEST(DebugAssert, CountsAndYieldsTheCondition)
{
    const int before = qv::debug_assert_count();
    EXPECT_TRUE(QV_ASSERT(1 + 1 == 2));
    EXPECT_FALSE(QV_ASSERT(1 + 1 == 3));
    EXPECT_EQ(qv::debug_assert_count() - before, 1);
}

} // namespace
