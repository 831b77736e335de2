/*
 * Checks how often the newer-version warning is shown. Inside an ItemLoadScope,
 * WarnNewerItemVersion shows its message once per ItemLoadContext until ResetItemVersionWarning. A
 * nested scope makes its own context current and hands back the outer one when it ends. Outside
 * every scope, each call shows the message.
 */
#include "plc/items/item_load_context.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"

#include <gtest/gtest.h>

namespace {

// The expected text is message 22033 with the program name filled in.
std::string expected_warning() { return format_text(lang_text(22033), {"Quillvane"}); }

TEST(ItemLoadContext, WarnsOncePerContextUntilReset)
{
    qv::ScriptedUserMessages fake;
    // While messages lives, shown messages go to fake, which records them instead of showing them.
    qv::ScopedUserMessages messages(fake);
    qv::ItemLoadContext load;
    qv::ItemLoadScope scope(load);
    EXPECT_EQ(WarnNewerItemVersion(), 0);
    EXPECT_EQ(WarnNewerItemVersion(), 0);
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.shown[0].text, expected_warning());
    EXPECT_EQ(fake.shown[0].buttons, qv::MessageButtons::Ok);
    EXPECT_TRUE(load.has_warned());

    ResetItemVersionWarning(); // a new page load starts
    WarnNewerItemVersion();
    EXPECT_EQ(fake.shown.size(), 2u);
}

TEST(ItemLoadContext, TwoLoadsKeepTheirOwnFlag)
{
    qv::ScriptedUserMessages fake;
    qv::ScopedUserMessages messages(fake);
    qv::ItemLoadContext first;
    qv::ItemLoadScope outer(first);
    WarnNewerItemVersion();
    {
        qv::ItemLoadContext second; // another page loads meanwhile
        qv::ItemLoadScope inner(second);
        EXPECT_EQ(qv::current_item_load_context(), &second);
        WarnNewerItemVersion();
        WarnNewerItemVersion();
        // These are the outer load's warning and the inner load's first one; the inner load's
        // second call stays quiet.
        EXPECT_EQ(fake.shown.size(), 2u);
    }
    EXPECT_EQ(qv::current_item_load_context(), &first);
    WarnNewerItemVersion();
    // The outer context had already warned, so its flag still holds after the inner scope ends.
    EXPECT_EQ(fake.shown.size(), 2u);
}

TEST(ItemLoadContext, OutsideEveryLoadEachWarningIsShown)
{
    qv::ScriptedUserMessages fake;
    qv::ScopedUserMessages messages(fake);
    ASSERT_EQ(qv::current_item_load_context(), nullptr);
    WarnNewerItemVersion();
    WarnNewerItemVersion();
    ResetItemVersionWarning(); // harmless without a load
    EXPECT_EQ(fake.shown.size(), 2u);
}

} // namespace
