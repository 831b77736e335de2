#include "foundation/debug_assert.h"
#include "foundation/file_ending.h"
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

// The ending a name to save under gets, the rule Qt's file dialog follows
// with its default suffix: only a file name without a dot gets it.
TEST(FileEnding, OnlyANameWithoutOneGetsIt)
{
    const struct {
        const char* path;
        const char* ending;
        const char* completed;
    } cases[] = {
        {"/pages/plan", "qvb", "/pages/plan.qvb"},
        {"plan", "qvb", "plan.qvb"},
        {"/pages/plan.qvb", "qvb", "/pages/plan.qvb"},
        {"/pages/plan.txt", "qvb", "/pages/plan.txt"},       // an ending of its own stays
        {"/pages/plan.", "qvb", "/pages/plan."},             // so does an empty one
        {"/pages/.plan", "qvb", "/pages/.plan"},             // a hidden file's name
        {"/pages.old/plan", "qvb", "/pages.old/plan.qvb"},   // a dot in a folder's name
        {"/pages/", "qvb", "/pages/"},                       // a folder
        {"/pages/plan", "", "/pages/plan"},                  // no ending to add
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::with_file_ending(c.path, c.ending), c.completed) << c.path << " " << c.ending;
}

// The shorthand completes a name to save under whatever the implementation
// answered; a name to open stays as chosen.
TEST(FileEnding, TheChosenNameToSaveUnderIsCompleted)
{
    qv::ScriptedUserMessages fake;
    fake.files = {"/pages/plan", "/pages/plan", std::nullopt};
    qv::ScopedUserMessages scope(fake);
    qv::FileChoice choice;
    choice.ending = "qvb";
    choice.for_saving = true;
    EXPECT_EQ(qv::choose_file(choice), "/pages/plan.qvb");
    choice.for_saving = false;
    EXPECT_EQ(qv::choose_file(choice), "/pages/plan");
    EXPECT_EQ(qv::choose_file(choice), std::nullopt);
    ASSERT_EQ(fake.file_requests.size(), 3u);
    EXPECT_EQ(fake.file_requests[0].ending, "qvb") << "the dialog knows the ending";
}

TEST(DebugAssert, CountsAndYieldsTheCondition)
{
    const int before = qv::debug_assert_count();
    EXPECT_TRUE(QV_ASSERT(1 + 1 == 2));
    EXPECT_FALSE(QV_ASSERT(1 + 1 == 3));
    EXPECT_EQ(qv::debug_assert_count() - before, 1);
}

} // namespace
