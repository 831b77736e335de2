// A request to end the program from outside, sent to the program run as
// main() runs it, with its questions as Qt dialogs on an X server of the
// test's own:
// - SIGTERM, SIGHUP and SIGINT take the way of File > Exit: each modified
//   page is asked about, and when the answers allow it the program ends with
//   status 0, its settings and Recent pages written; Cancel keeps it running.
//   A dialog waiting for an answer (About box, file dialog, variables manager)
//   is cancelled first. A signal while the exit question is open adds
//   nothing; one during the start-up ends the program once it has started;
// - the desktop session's end does the same where the session allows
//   questions, and a Cancel cancels the session's end; where it allows none,
//   the settings and Recent pages are written at once and nothing is asked;
// - the program started by its own main() ends on SIGTERM at once.

#include "dialog_program.h"

#include "shell/about_box.h"
#include "shell/command_ids.h"
#include "shell/end_requests.h"
#include "shell/variables_manager.h"

#include "page/uml_entity.h"
#include "support/loop_deadline.h"
#include "support/modal_answer.h"
#include "support/shell_command.h"
#include "support/signal_action.h"
#include "support/x_test_main.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <unistd.h>

namespace {

using shell_test::DialogProgram;

// SIGTERM, SIGHUP and SIGINT end the test program unless the program under
// test handles them, whatever the test program was started with (a
// background job of a shell starts with SIGINT ignored).
struct DefaultEndSignals {
    qv_test::ScopedSetting<struct sigaction> term = qv_test::scoped_signal_handler(SIGTERM, SIG_DFL);
    qv_test::ScopedSetting<struct sigaction> hup = qv_test::scoped_signal_handler(SIGHUP, SIG_DFL);
    qv_test::ScopedSetting<struct sigaction> interrupt = qv_test::scoped_signal_handler(SIGINT, SIG_DFL);
};

// Set before the program starts and put back after it has gone.
class EndRequest : private DefaultEndSignals, public DialogProgram {
protected:
    // Starts the program on a copy of the sample page and runs it as main()
    // does; act does what the user and the outside do. The exit code.
    int RunOnPage(const std::function<void()>& act, std::unique_ptr<CQuillvaneApp> app = nullptr)
    {
        m_page = CopyOfSample();
        m_before = qv_test::TempFolder::read(m_page);
        return RunProgram({QString::fromStdString(m_page)}, [&] {
            // A setting changed in this run, as the settings dialog changes it.
            g_appProp.m_uiLanguage = "CZ";
            act();
        }, std::move(app));
    }

    // Deletes a widget of the page, as the user does.
    void ModifyPage()
    {
        CUMLEntityContainer* page = Page();
        for (int i = 0; i < page->GetSize(); ++i) {
            if (dynamic_cast<CUMLEntity*>(page->GetAt(i)) != nullptr) {
                page->SelectEntity(page->GetAt(i));
                break;
            }
        }
        Frame().OnCommand(ID_DELETE_SELECTION);
        ASSERT_TRUE(Frame().GetActiveDocument()->IsModified());
    }

    // Handles events until the program's main window has closed, or no
    // dialog is open any more and the end has been answered.
    void WaitForTheEnd(const std::function<bool()>& answered)
    {
        EXPECT_TRUE(qv_test::wait_until([&] {
            return !Frame().isVisible() || (answered() && qv_test::open_modal_widget() == nullptr);
        }));
    }

    // File > Exit, its question answered No: ends a program that a Cancel kept.
    void ExitWithNo()
    {
        ASSERT_TRUE(Frame().isVisible());
        EXPECT_TRUE(Frame().GetActiveDocument()->IsModified());
        qv_test::ModalAnswer<QMessageBox> question([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
        Frame().OnCommand(ID_APP_EXIT);
        EXPECT_EQ(question.Seen(), 1);
    }

    // What the profile holds now.
    std::string ProfileValue(const char* key) const
    {
        return QSettings(QStringLiteral("KORVESSA"), QStringLiteral("Quillvane")).value(key).toString().toStdString();
    }

    // The setting of this run and the page in Recent pages are in the profile.
    void ExpectSettingsWritten() const
    {
        EXPECT_EQ(ProfileValue("Quillvane/UILanguage"), "CZ");
        EXPECT_EQ(ProfileValue("Recent File List/File1"), m_page);
    }

    // Once the program has ended after the answer to the save question: the
    // page file changed on Yes only, and the profile holds what the run changed.
    void ExpectFilesAfterTheEnd(QMessageBox::StandardButton answer) const
    {
        if (answer == QMessageBox::Yes)
            EXPECT_NE(qv_test::TempFolder::read(m_page), m_before) << "the page was not saved";
        else
            EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before);
        ExpectSettingsWritten();
    }

    std::string m_page;
    std::string m_before;
};

// ------------------------------------------------------------------ signals

enum class Sent {
    Once,
    // Again while the exit question is open.
    AgainWhileAsked,
    // While the user's own File > Exit asks.
    DuringTheUsersExit,
};

struct SignalCase {
    const char* name;
    int signal;
    bool modified;
    // The answer to the save question; NoButton: no question comes.
    QMessageBox::StandardButton answer;
    Sent sent = Sent::Once;
    // The dialog open when the signal comes: none, "about", "file", "variables".
    const char* dialog = "";
};

void PrintTo(const SignalCase& c, std::ostream* out)
{
    *out << c.name;
}

void send(int signal)
{
    ASSERT_EQ(::kill(::getpid(), signal), 0);
}

class EndBySignal : public EndRequest, public ::testing::TestWithParam<SignalCase> {
protected:
    // Opens the case's dialog and sends the signal while it is open; the
    // signal's end cancels the dialog.
    void SendFromDialog(const SignalCase& c)
    {
        const std::string dialog = c.dialog;
        if (dialog == "about") {
            qv_test::ModalAnswer<CAboutDlg> open([&](CAboutDlg&) { send(c.signal); });
            App().OnAppAbout();
            EXPECT_EQ(open.Seen(), 1);
        } else if (dialog == "file") {
            qv_test::ModalAnswer<QFileDialog> open([&](QFileDialog&) { send(c.signal); });
            Frame().OnCommand(ID_FILE_OPEN);
            EXPECT_EQ(open.Seen(), 1);
        } else if (dialog == "variables") {
            qv_test::ModalAnswer<CUMLEditorSpravcePromDlg> open([&](CUMLEditorSpravcePromDlg&) { send(c.signal); });
            Frame().OnCommand(ID_VARIABLES_MANAGER);
            EXPECT_EQ(open.Seen(), 1);
        } else {
            send(c.signal);
        }
    }
};

TEST_P(EndBySignal, TakesTheWayOfExit)
{
    const SignalCase& c = GetParam();
    int questions = 0;
    bool visibleAfter = true;
    // Whether the call that opened the dialog had returned when the question came.
    bool returned = false;
    const int code = RunOnPage([&] {
        if (c.modified)
            ModifyPage();
        qv_test::ModalAnswer<QMessageBox> question;
        if (c.answer == QMessageBox::NoButton) {
            question.ExpectNone();
        } else {
            question.Arm([&](QMessageBox& box) {
                if (c.sent != Sent::DuringTheUsersExit) {
                    EXPECT_TRUE(returned) << "the question came before the dialog's caller had finished";
                }
                if (c.sent != Sent::Once) {
                    send(c.signal);
                    EXPECT_TRUE(qv_test::wait_until([&] { return App().GetEndRequests()->SignalsHandled() == 1 + (c.sent == Sent::AgainWhileAsked); }));
                }
                box.button(c.answer)->click();
            });
        }
        if (c.sent == Sent::DuringTheUsersExit)
            Frame().OnCommand(ID_APP_EXIT);
        else
            SendFromDialog(c);
        returned = true;
        WaitForTheEnd([&] { return question.Seen() == 1; });
        questions = question.Seen();
        visibleAfter = Frame().isVisible();
        if (c.answer == QMessageBox::Cancel)
            ExitWithNo();
    });

    EXPECT_EQ(code, 0);
    EXPECT_EQ(questions, c.answer == QMessageBox::NoButton ? 0 : 1);
    EXPECT_EQ(visibleAfter, c.answer == QMessageBox::Cancel) << "Cancel keeps the program running, else it ends";
    ExpectFilesAfterTheEnd(c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndBySignal,
    ::testing::Values(
        SignalCase{"TermWithNoModifiedPageEndsAtOnce", SIGTERM, false, QMessageBox::NoButton},
        SignalCase{"TermAsksAndNoEnds", SIGTERM, true, QMessageBox::No},
        SignalCase{"HupAsksAndYesSavesAndEnds", SIGHUP, true, QMessageBox::Yes},
        SignalCase{"IntAsksAndCancelKeepsTheProgram", SIGINT, true, QMessageBox::Cancel},
        SignalCase{"TermWhileTheAboutBoxIsOpen", SIGTERM, true, QMessageBox::No, Sent::Once, "about"},
        SignalCase{"TermWhileAFileDialogIsOpen", SIGTERM, true, QMessageBox::No, Sent::Once, "file"},
        SignalCase{"TermWhileTheVariablesManagerIsOpen", SIGTERM, true, QMessageBox::No, Sent::Once, "variables"},
        SignalCase{"TermWithNoModifiedPageWhileTheAboutBoxIsOpen", SIGTERM, false, QMessageBox::NoButton,
                   Sent::Once, "about"},
        SignalCase{"TermAgainWhileTheQuestionIsOpenAsksOnce", SIGTERM, true, QMessageBox::No, Sent::AgainWhileAsked},
        SignalCase{"TermDuringTheUsersExitAsksOnce", SIGTERM, true, QMessageBox::No, Sent::DuringTheUsersExit},
        SignalCase{"TermDuringTheUsersExitThenCancel", SIGTERM, true, QMessageBox::Cancel,
                   Sent::DuringTheUsersExit}),
    [](const ::testing::TestParamInfo<SignalCase>& p) { return std::string(p.param.name); });

// The program gets SIGTERM while it starts, its splash screen up and no
// main window yet.
class SignalledWhileStarting : public CQuillvaneApp {
protected:
    void StartSplash() override
    {
        CQuillvaneApp::StartSplash();
        send(SIGTERM);
        qv_test::handle_due_events();
    }
};

class EndWhileStarting : public EndRequest, public ::testing::Test {};

TEST_F(EndWhileStarting, ASignalEndsTheProgramOnceItHasStarted)
{
    const qv_test::LoopDeadline deadline;
    qv_test::ModalAnswer<QMessageBox> noQuestion;
    noQuestion.ExpectNone();

    const int code = RunOnPage([] {}, std::make_unique<SignalledWhileStarting>());

    EXPECT_FALSE(deadline.Passed()) << "the program ran on after the signal";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(App().GetEndRequests()->SignalsHandled(), 1);
    // The start-up finished: the page it opened is in Recent pages.
    EXPECT_EQ(ProfileValue("Recent File List/File1"), m_page);
}

// ------------------------------------------------------------------ the session's end

struct SessionCase {
    const char* name;
    // Whether the session allows questions.
    bool interaction;
    // The answer to the save question; NoButton: no question comes.
    QMessageBox::StandardButton answer;
    // The session asks while the About box is open.
    bool fromTheAboutBox = false;
};

void PrintTo(const SessionCase& c, std::ostream* out)
{
    *out << c.name;
}

class EndOfTheSession : public EndRequest, public ::testing::TestWithParam<SessionCase> {};

// The handler that the session manager's request to commit the data calls.
TEST_P(EndOfTheSession, TakesTheWayOfExitWhereItAllowsQuestions)
{
    const SessionCase& c = GetParam();
    const bool ends = c.interaction && c.answer != QMessageBox::Cancel;
    bool goesOn = false;
    int askedForInteraction = 0;
    const int code = RunOnPage([&] {
        ModifyPage();
        qv_test::ModalAnswer<QMessageBox> question;
        if (c.answer == QMessageBox::NoButton)
            question.ExpectNone();
        else
            question.Arm([&](QMessageBox& box) { box.button(c.answer)->click(); });
        const auto commit = [&] {
            goesOn = App().GetEndRequests()->CommitData([&] {
                ++askedForInteraction;
                return c.interaction;
            });
        };
        if (c.fromTheAboutBox) {
            qv_test::ModalAnswer<CAboutDlg> about([&](CAboutDlg&) {
                commit();
                // Answered, but nothing closes under the cancelled About box:
                // the code that opened it may still read the page.
                EXPECT_TRUE(Frame().isVisible());
                EXPECT_NE(Frame().GetActiveDocument(), nullptr);
            });
            App().OnAppAbout();
        } else {
            commit();
        }
        EXPECT_EQ(question.Seen(), c.answer == QMessageBox::NoButton ? 0 : 1);
        if (ends)
            EXPECT_TRUE(qv_test::wait_until([&] { return !Frame().isVisible(); }));
        else
            EXPECT_TRUE(Frame().isVisible());
        if (!c.interaction) {
            // Written at once: the session may end the program without asking.
            ExpectSettingsWritten();
        }
        if (!ends)
            ExitWithNo();
    });

    EXPECT_EQ(code, 0);
    EXPECT_EQ(askedForInteraction, 1);
    EXPECT_EQ(goesOn, c.answer != QMessageBox::Cancel) << "only a Cancel cancels the session's end";
    ExpectFilesAfterTheEnd(c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Session, EndOfTheSession,
    ::testing::Values(SessionCase{"NoEnds", true, QMessageBox::No},
                      SessionCase{"CancelCancelsTheSessionsEnd", true, QMessageBox::Cancel},
                      SessionCase{"YesFromTheAboutBoxSavesAndEnds", true, QMessageBox::Yes, true},
                      SessionCase{"WithoutQuestionsTheSettingsAreWrittenAndNothingIsAsked", false,
                                  QMessageBox::NoButton}),
    [](const ::testing::TestParamInfo<SessionCase>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ the program as its main() starts it

// The program's own executable on a copy of the sample page, with a profile of
// the test's own: SIGTERM ends it at once with status 0, its Recent pages written.
TEST(ProgramStartedByItsMain, EndsOnSigtermWithItsRecentPagesWritten)
{
    const qv_test::TempFolder home("qv-end-home");
    std::filesystem::copy(QV_SOURCE_DIR "/samples/plant", home.mkdir("files/plant"),
                          std::filesystem::copy_options::recursive);
    const std::string page = home.mkdir("files/pages") + "/page.qvb";
    std::filesystem::copy_file(shell_test::sample_page(), page);
    home.write("config/KORVESSA/Quillvane.conf", "[Quillvane]\nUILanguage=EN\n");
    // Inherited by the program as the test program has them.
    const DefaultEndSignals defaultSignals;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.path()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home / "config"));
    // Qt's xcb platform and the sanitizers' strict string checks, as in x_test_main.h.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":intercept_strndup=0"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(QV_PROGRAM_DIR "/quillvane"), {QString::fromStdString(page)});
    ASSERT_TRUE(program.waitForStarted(static_cast<int>(qv_test::kWaitDeadline.count() * 1000)));

    // Its main window is shown: the start-up is over.
    const std::string search = "xdotool search --onlyvisible --name " + qv_test::shell_quoted("^KORVESSA Quillvane .* - page\\.qvb$");
    EXPECT_TRUE(qv_test::wait_until([&] {
        return qv_test::run_shell(search).exit_code == 0 || program.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAll().toStdString();

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);

    const bool ended = program.waitForFinished(static_cast<int>(qv_test::kWaitDeadline.count() * 1000));
    if (!ended)
        program.kill();
    ASSERT_TRUE(ended) << "the program did not end on SIGTERM";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAll().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
    const std::string profile = qv_test::TempFolder::read(home / "config/KORVESSA/Quillvane.conf");
    EXPECT_NE(profile.find("File1=" + page + "\n"), std::string::npos) << profile;
}

} // namespace

int main(int argc, char** argv)
{
    return qv_test::run_tests_on_x_server(argc, argv, "shell_end_requests_test");
}
