// The program's connection to the desktop's session manager breaks: the
// manager, one of the test's own with which the application registered as it
// started, is killed while a page is modified. The program runs on without a
// session, idle (nothing polls the dead connection), its page as it was, and
// each way of ending it (File > Exit, SIGTERM, the main window's close) asks
// about the modified page as before, in the question box the user sees:
// Cancel keeps the program running with the page, Yes saves it and ends.
//
// The test program's application registers once, so its connection breaks
// once: in the first case that runs; the cases after it start the program on
// the broken connection.

#include "dialog_program.h"

#include "shell/command_ids.h"
#include "shell/session_connection.h"

#include "support/modal_answer.h"
#include "support/signal_action.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/x_test_main.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <iostream>
#include <ostream>
#include <string>

#include <unistd.h>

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

enum class Way { Exit, Signal, CloseButton };

struct EndCase {
    const char* name;
    Way way;
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

class SessionBreak : public shell_test::DialogProgram, public ::testing::TestWithParam<EndCase> {
protected:
    // The session manager is killed (in the first case), and the program
    // notices: it runs on, idle, with its page as it was.
    void BreakTheSession()
    {
        if (qv::session_breaks() == 0) {
            ASSERT_TRUE(g_session->WaitFor("registered")) << g_session->Said();
            g_session->Kill();
            ASSERT_TRUE(qv_test::wait_until([] { return qv::session_breaks() == 1; }))
                << "the program did not notice the broken connection";
            const CpuUse use = cpu_use_while_idle(std::chrono::milliseconds(1500));
            EXPECT_LT(use.cpu, use.wall / 2)
                << "the program was busy for "
                << std::chrono::duration_cast<std::chrono::milliseconds>(use.cpu).count() << " ms of "
                << std::chrono::duration_cast<std::chrono::milliseconds>(use.wall).count() << " ms while it waited";
        }
        EXPECT_EQ(qv::session_breaks(), 1);
    }

    // Asks the program to end the case's way.
    void End(Way way)
    {
        switch (way) {
        case Way::Exit:
            Frame().OnCommand(ID_APP_EXIT);
            break;
        case Way::Signal:
            ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
            break;
        case Way::CloseButton:
            Frame().windowHandle()->close();
            break;
        }
    }

    // The save question of the modified page, in the box shown to the user,
    // answered with the button.
    qv_test::ModalAnswer<QMessageBox> SaveQuestion(QMessageBox::StandardButton answer)
    {
        return qv_test::ModalAnswer<QMessageBox>([this, answer](QMessageBox& box) {
            EXPECT_NE(box.text().toStdString().find(m_page), std::string::npos) << box.text().toStdString();
            EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.button(answer)->click();
        });
    }

    // SIGTERM ends the test program unless the program under test handles it.
    const qv_test::ScopedSetting<struct sigaction> m_term = qv_test::scoped_signal_handler(SIGTERM, SIG_DFL);
    std::string m_page;
};

TEST_P(SessionBreak, TheProgramRunsOnAndEachEndAsksAboutTheModifiedPage)
{
    const EndCase& c = GetParam();
    m_page = CopyOfSample();
    const std::string before = qv_test::TempFolder::read(m_page);
    const int code = RunProgram({QString::fromStdString(m_page)}, [&] {
        const auto act = [&] {
            // A widget deleted, as the user does.
            Page()->SelectEntity(Page()->FindEntityByName("QvbI1"));
            Frame().OnCommand(ID_DELETE_SELECTION);
            CQuillvaneDoc* document = Frame().GetActiveDocument();
            ASSERT_TRUE(document->IsModified());

            BreakTheSession();
            ASSERT_TRUE(Frame().isVisible());
            ASSERT_EQ(Frame().GetActiveDocument(), document);
            EXPECT_TRUE(document->IsModified());
            EXPECT_EQ(Page()->FindEntityByName("QvbI1"), nullptr);

            {
                const qv_test::ModalAnswer<QMessageBox> cancel = SaveQuestion(QMessageBox::Cancel);
                End(c.way);
                ASSERT_TRUE(qv_test::wait_until([&] {
                    return (cancel.Seen() == 1 && qv_test::open_modal_widget() == nullptr) ||
                           ::testing::Test::HasFailure();
                })) << "waited for the save question";
                // Events that the answer posted are handled.
                qv_test::handle_due_events();
            }
            ASSERT_TRUE(Frame().isVisible()) << "Cancel ended the program";
            ASSERT_EQ(Frame().GetActiveDocument(), document) << "Cancel closed the page";
            EXPECT_TRUE(document->IsModified());
            EXPECT_EQ(Page()->FindEntityByName("QvbI1"), nullptr);
            EXPECT_EQ(qv_test::TempFolder::read(m_page), before) << "Cancel saved the page";

            const qv_test::ModalAnswer<QMessageBox> yes = SaveQuestion(QMessageBox::Yes);
            End(c.way);
            EXPECT_TRUE(qv_test::wait_until([&] { return !Frame().isVisible() || ::testing::Test::HasFailure(); }))
                << "waited for the program's end";
        };
        act();
        // A case that has failed does not wait for an end that may not come.
        if (HasFailure() && Frame().isVisible())
            QCoreApplication::exit(1);
    });
    EXPECT_EQ(code, 0);
    const std::string after = qv_test::TempFolder::read(m_page);
    EXPECT_NE(after, before) << "the page was not saved";
    EXPECT_EQ(after.find("DEF#0,QvbI1,"), std::string::npos) << "the saved page still has the deleted widget";
}

INSTANTIATE_TEST_SUITE_P(Ends, SessionBreak,
                         ::testing::Values(EndCase{"FileExit", Way::Exit}, EndCase{"Sigterm", Way::Signal},
                                           EndCase{"MainWindowClose", Way::CloseButton}),
                         [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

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
