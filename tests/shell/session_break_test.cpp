// The program's connection to the desktop's session manager breaks: the
// manager, one of the test's own with which the application registered as it
// started, is killed while a page is modified. The program runs on without a
// session, idle (nothing polls the dead connection), its page as it was, and
// its end asks about the modified page as before.

#include "shell_fixture.h"

#include "shell/command_ids.h"
#include "shell/session_connection.h"

#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/x_test_main.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iostream>
#include <string>

// Last: its X11 headers' macros clash with Qt's names.
#include "support/session_manager.h"

namespace {

using SessionManager = qv_test::TestSessionManager;

// The session manager that the test program's application registered with (main below).
SessionManager* g_session = nullptr;

std::chrono::nanoseconds process_cpu_time()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The processor time the whole process takes while its event loop runs for
// the window of wall time, and that wall time. A measurement, not a wait:
// an idle program takes next to nothing of it, a busy loop nearly all of it
// (less on a loaded machine, never more).
struct CpuUse {
    std::chrono::nanoseconds cpu;
    std::chrono::nanoseconds wall;
};
CpuUse cpu_use_while_idle(std::chrono::milliseconds window)
{
    QEventLoop loop;
    QTimer::singleShot(window, &loop, &QEventLoop::quit);
    const auto wallBefore = std::chrono::steady_clock::now();
    const std::chrono::nanoseconds cpuBefore = process_cpu_time();
    loop.exec();
    return {process_cpu_time() - cpuBefore, std::chrono::steady_clock::now() - wallBefore};
}

class SessionBreak : public ::testing::Test, public shell_test::ShellProgram {
protected:
    // In the running program: the page modified, the session manager killed;
    // then File > Exit.
    void BreakTheSessionThenExit()
    {
        // A widget deleted, as the user does.
        Page()->SelectEntity(Page()->FindEntityByName("QvbI1"));
        Frame().OnCommand(ID_DELETE_SELECTION);
        CQuillvaneDoc* document = Frame().GetActiveDocument();
        ASSERT_TRUE(document->IsModified());
        ASSERT_TRUE(g_session->WaitFor("registered")) << g_session->Said();

        g_session->Kill();
        ASSERT_TRUE(qv_test::wait_until([] { return qv::session_breaks() == 1; }))
            << "the program did not notice the broken connection";

        const CpuUse use = cpu_use_while_idle(std::chrono::milliseconds(1500));
        EXPECT_LT(use.cpu, use.wall / 2) << "the program was busy for "
                                          << std::chrono::duration_cast<std::chrono::milliseconds>(use.cpu).count()
                                          << " ms of "
                                          << std::chrono::duration_cast<std::chrono::milliseconds>(use.wall).count()
                                          << " ms while it waited";
        EXPECT_EQ(qv::session_breaks(), 1);
        ASSERT_TRUE(Frame().isVisible());
        ASSERT_EQ(Frame().GetActiveDocument(), document);
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(Page()->FindEntityByName("QvbI1"), nullptr);

        // The save question, answered Yes.
        messages.answers = {qv::MessageAnswer::Yes};
        Frame().OnCommand(ID_APP_EXIT);
    }

    std::size_t SaveQuestions() const
    {
        return static_cast<std::size_t>(
            std::count_if(messages.shown.begin(), messages.shown.end(), [](const qv::ShownMessage& shown) {
                return shown.buttons == qv::MessageButtons::YesNoCancel;
            }));
    }
};

TEST_F(SessionBreak, TheProgramRunsOnIdleAndItsEndStillAsksAboutTheModifiedPage)
{
    const std::string page = CopyOfSample();
    const std::string before = qv_test::TempFolder::read(page);
    const int code = RunProgram({QString::fromStdString(page)}, [&] {
        BreakTheSessionThenExit();
        // A case that has failed does not wait for an end that may not come.
        if (HasFailure() && Frame().isVisible())
            QCoreApplication::exit(1);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(SaveQuestions(), 1u);
    EXPECT_NE(qv_test::TempFolder::read(page), before) << "the page was not saved";
}

} // namespace

// The application registers with a session manager of the test's own as it
// starts (SESSION_MANAGER), as with a desktop's.
int main(int argc, char** argv)
{
    SessionManager session;
    if (session.Address().empty()) {
        std::cerr << "shell_session_break_test: " << session.Error() << "\n";
        return 1;
    }
    g_session = &session;
    const auto address = qv_test::scoped_env("SESSION_MANAGER", session.Address());
    // No authentication: the manager takes the clients of this computer only.
    const auto authority = qv_test::scoped_env("ICEAUTHORITY", "/dev/null");
    return qv_test::run_tests_on_x_server(argc, argv, "shell_session_break_test");
}
