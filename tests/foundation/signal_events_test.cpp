// Signals turned into events of the event loop: the callback runs from the
// loop, never inside the signal's delivery; signals that arrive together are
// handled once; a signal ignored when the watch begins stays ignored; and
// when the watch goes, every signal is handled as before it.

#include "foundation/qt/signal_events.h"

#include "support/signal_action.h"
#include "support/test_application.h"
#include "support/wait_until.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

class SignalEventsTest : public ::testing::Test {
protected:
    SignalEventsTest() { qv_test::ensure_application<QCoreApplication>(); }

    qv::SignalEvents::Callback Record()
    {
        return [this](int signal) { handled.push_back(signal); };
    }

    // Both start with their default handling, whatever the test program was started with.
    qv_test::ScopedSetting<struct sigaction> m_usr1 = qv_test::scoped_signal_handler(SIGUSR1, SIG_DFL);
    qv_test::ScopedSetting<struct sigaction> m_usr2 = qv_test::scoped_signal_handler(SIGUSR2, SIG_DFL);
    std::vector<int> handled;
};

TEST_F(SignalEventsTest, ASignalIsHandledFromTheEventLoop)
{
    const qv::SignalEvents watch({SIGUSR1, SIGUSR2}, Record());
    ASSERT_TRUE(watch.IsWatching());

    ASSERT_EQ(std::raise(SIGUSR2), 0);
    EXPECT_TRUE(handled.empty()) << "the callback ran inside the signal's delivery";
    EXPECT_TRUE(qv_test::wait_until([&] { return !handled.empty(); }));
    EXPECT_EQ(handled, std::vector<int>{SIGUSR2});
}

TEST_F(SignalEventsTest, SignalsThatArriveTogetherAreHandledOnceAsTheFirst)
{
    const qv::SignalEvents watch({SIGUSR1, SIGUSR2}, Record());
    for (const int signal : {SIGUSR1, SIGUSR2, SIGUSR1})
        ASSERT_EQ(std::raise(signal), 0);

    EXPECT_TRUE(qv_test::wait_until([&] { return !handled.empty(); }));
    qv_test::handle_due_events();
    EXPECT_EQ(handled, std::vector<int>{SIGUSR1});

    // A later one is handled on its own.
    ASSERT_EQ(std::raise(SIGUSR2), 0);
    EXPECT_TRUE(qv_test::wait_until([&] { return handled.size() == 2; }));
    EXPECT_EQ(handled, (std::vector<int>{SIGUSR1, SIGUSR2}));
}

int g_ownHandlerCalls = 0;

void own_handler(int)
{
    ++g_ownHandlerCalls;
}

TEST_F(SignalEventsTest, AnIgnoredSignalStaysIgnoredAndEveryOtherComesBackAsItWas)
{
    const auto ignored = qv_test::scoped_signal_handler(SIGUSR1, SIG_IGN);
    const auto own = qv_test::scoped_signal_handler(SIGUSR2, own_handler);
    g_ownHandlerCalls = 0;
    {
        const qv::SignalEvents watch({SIGUSR1, SIGUSR2}, Record());
        ASSERT_EQ(std::raise(SIGUSR1), 0);
        qv_test::handle_due_events();
        EXPECT_TRUE(handled.empty()) << "an ignored signal was handled";
        ASSERT_EQ(std::raise(SIGUSR2), 0);
        EXPECT_TRUE(qv_test::wait_until([&] { return !handled.empty(); }));
        EXPECT_EQ(g_ownHandlerCalls, 0);
    }
    EXPECT_EQ(qv_test::signal_action(SIGUSR1).sa_handler, SIG_IGN);
    EXPECT_EQ(qv_test::signal_action(SIGUSR2).sa_handler, own_handler);
    ASSERT_EQ(std::raise(SIGUSR2), 0);
    EXPECT_EQ(g_ownHandlerCalls, 1);
    qv_test::handle_due_events();
    EXPECT_EQ(handled, std::vector<int>{SIGUSR2});
}

} // namespace
