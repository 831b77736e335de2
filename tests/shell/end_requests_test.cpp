// The ways of ending the program, sent to the program run as main() runs it,
// with its questions as Qt dialogs on an X server of the test's own and a
// desktop session manager of the test's own:
// - SIGTERM, SIGHUP and SIGINT take the way of File > Exit: each modified
//   page is asked about, and when the answers allow it the program ends with
//   status 0, its settings and Recent pages written; Cancel keeps it running.
//   A dialog waiting for an answer (About box, file dialog, variables manager)
//   is cancelled first. A signal while the exit question is open adds
//   nothing; one during the start-up ends the program once it has started;
// - the desktop session's end, through the application's own connection to
//   the session manager: when the session asks whether it may end, the
//   program asks where the session allows questions (a Cancel cancels the
//   session's end) and writes its settings, but runs on with its windows; it
//   ends, asking nothing more, when the session really ends, and keeps running
//   when another program cancels the session's end. The session's questions
//   take the place of the open questions of the user's own Exit, which then
//   ends the program, as a signal that comes while they are open does;
// - every way of ending (File > Exit, Ctrl+Q in the property dialog, the main
//   window's close button, a signal, the session's end) first asks whether
//   the edits not yet applied in the shown property dialog are to be applied:
//   Yes applies them (Apply is disabled) and the page's save question
//   follows, No drops them, Cancel keeps the program running with the edits;
// - a question or message that comes while the reload question about a
//   changed PLC project is open (the session's save question at a checkpoint
//   or before its end, the end's question after a signal, a timer's message,
//   the recovery's) shows, the reload question giving way, and its answer is
//   what happens and what the session hears; the questions that show another
//   page to ask about it leave the page active before active again; the
//   reload question comes again once the program runs on, over its own page
//   only (another page's change is asked about over that page), and its Yes
//   reloads that page's project. It does not come while the session's save
//   waits for its turn to ask;
// - the program started by its own main() ends on SIGTERM at once.

#include "shell/about_box.h"
#include "shell/command_ids.h"
#include "shell/end_requests.h"
#include "shell/main_frame.h"
#include "shell/quillvane_doc.h"
#include "shell/recovery.h"
#include "shell/recovery_offer_dialog.h"
#include "shell/recovery_record.h"
#include "shell/session_state.h"
#include "shell/shell_texts.h"
#include "shell/variables_manager.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "foundation/lang_strings.h"
#include "foundation/widgets/question_keys.h"
#include "page/uml_entity.h"
#include "support/file_bytes.h"
#include "support/loop_deadline.h"
#include "support/modal_answer.h"
#include "support/page_controls.h"
#include "support/shell_command.h"
#include "support/signal_action.h"
#include "support/x_test_main.h"
#include "widgets/qt/uml_entity_label_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <unistd.h>

#include "watched_project.h"

// Last: its X11 headers' macros clash with Qt's names.
#include "session_program.h"

namespace {

using shell_test::asks_to_apply;
using shell_test::EndRequest;
using shell_test::KeptWork;
using shell_test::send;
using shell_test::WatchedProject;
using shell_test::DefaultEndSignals;
using SessionManager = shell_test::SessionManager;
using SaveType = SessionManager::SaveType;
using Interact = SessionManager::Interact;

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
                    const int handled = 1 + (c.sent == Sent::AgainWhileAsked);
                    EXPECT_TRUE(qv_test::wait_until([&] { return App().GetEndRequests()->SignalsHandled() == handled; }))
                        << "waited for the program to handle the second signal";
                    qv_test::handle_due_events();
                    EXPECT_TRUE(box.isVisible()) << "the second request cancelled the question of the first";
                }
                box.button(c.answer)->click();
            });
        }
        if (c.sent == Sent::DuringTheUsersExit)
            Frame().OnCommand(ID_APP_EXIT);
        else
            SendFromDialog(c);
        returned = true;
        WaitForTheEnd([&] { return question.Seen() == 1; }, "the save question, then the program's end");
        questions = question.Seen();
        visibleAfter = Frame().isVisible();
        if (c.answer == QMessageBox::Cancel)
            ExitWithNo();
    }, std::string("the program's end after ") + c.name);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(questions, c.answer == QMessageBox::NoButton ? 0 : 1);
    EXPECT_EQ(visibleAfter, c.answer == QMessageBox::Cancel) << "Cancel keeps the program running, else it ends";
    ExpectFilesAfterTheEnd(c.answer == QMessageBox::Yes);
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

    const int code = RunOnPage([] {}, "the program's end after the signal", std::make_unique<SignalledWhileStarting>());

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
    bool questions;
    // The answer to the save question; NoButton: no question comes.
    QMessageBox::StandardButton answer;
    // After the answers another program cancels the session's end.
    bool cancelledElsewhere = false;
    // The session asks while the About box is open.
    bool fromTheAboutBox = false;
};

void PrintTo(const SessionCase& c, std::ostream* out)
{
    *out << c.name;
}

class EndOfTheSession : public EndRequest, public ::testing::TestWithParam<SessionCase> {};

TEST_P(EndOfTheSession, AsksWhenItMayEndAndEndsWhenItEnds)
{
    const SessionCase& c = GetParam();
    const bool cancelled = c.answer == QMessageBox::Cancel;
    const bool ends = !cancelled && !c.cancelledElsewhere;
    const int code = RunOnPage([&] {
        ModifyPage();
        qv_test::ModalAnswer<QMessageBox> question;
        if (c.answer == QMessageBox::NoButton)
            question.ExpectNone();
        else
            question.Arm([&](QMessageBox& box) {
                EXPECT_FALSE(TheSession().HasReport("save-yourself-done"))
                    << "the session went ahead before the answer; " << TheSession().Said();
                box.button(c.answer)->click();
            });
        // The session asks whether it may end: answered, and the program runs on.
        const auto askTheSession = [&] {
            if (!Logout(c.questions))
                return false;
            EXPECT_EQ(question.Seen(), c.answer == QMessageBox::NoButton ? 0 : 1);
            // Written at once: the session may end the program without asking.
            ExpectSettingsWritten();
            const std::vector<std::string> expected =
                !c.questions ? std::vector<std::string>{"save-yourself-done"}
                : cancelled  ? std::vector<std::string>{"interact-request", "interact-done cancel",
                                                       "save-yourself-done failure"}
                             : std::vector<std::string>{"interact-request", "interact-done", "save-yourself-done"};
            EXPECT_EQ(TheSession().Reports(), expected);
            EXPECT_TRUE(Frame().isVisible()) << "the program ended before the session did";
            return Frame().isVisible();
        };
        if (c.fromTheAboutBox) {
            qv_test::ModalAnswer<CAboutDlg> about([&](CAboutDlg& box) {
                if (!askTheSession())
                    return;
                EXPECT_TRUE(box.isVisible()) << "the session's question closed the About box";
                // The session's end closes the About box too.
                TheSession().Send(SessionManager::kDie);
            });
            App().OnAppAbout();
            EXPECT_EQ(about.Seen(), 1);
            WaitForTheEnd([] { return false; }, "the program to end with the session");
            return;
        }
        if (!askTheSession())
            return;
        if (c.cancelledElsewhere) {
            TheSession().Send(SessionManager::kShutdownCancelled);
            // Answered after the cancel: the program has had it.
            Logout(false);
        }
        if (ends) {
            TheSessionEnds();
        } else {
            // Running with its page, which is asked about again.
            EXPECT_TRUE(Frame().isVisible());
            EXPECT_TRUE(Frame().GetActiveDocument()->IsModified());
            ExitWithNo();
        }
    }, std::string("the program's end after ") + c.name);

    EXPECT_EQ(code, 0);
    ExpectFilesAfterTheEnd(c.answer == QMessageBox::Yes);
}

INSTANTIATE_TEST_SUITE_P(
    Session, EndOfTheSession,
    ::testing::Values(SessionCase{"NoThenTheSessionEnds", true, QMessageBox::No},
                      SessionCase{"YesFromTheAboutBoxSavesThenTheSessionEnds", true, QMessageBox::Yes, false, true},
                      SessionCase{"CancelCancelsTheSessionsEnd", true, QMessageBox::Cancel},
                      SessionCase{"NoThenAnotherProgramCancelsTheEndAndTheProgramRunsOn", true, QMessageBox::No,
                                  true},
                      SessionCase{"WithoutQuestionsNothingIsAskedThenTheSessionEnds", false, QMessageBox::NoButton}),
    [](const ::testing::TestParamInfo<SessionCase>& p) { return std::string(p.param.name); });

class SessionAndAnotherEnd : public EndRequest, public ::testing::Test {};

// The session asks while the user's own Exit asks: its question takes the
// place of the user's, the session waits for the answer, and the user's Exit
// then ends the program.
TEST_F(SessionAndAnotherEnd, TheSessionAsksInPlaceOfTheUsersExitWhichEndsOnceAnswered)
{
    int sessionQuestions = 0;
    const int code = RunOnPage([&] {
        ModifyPage();
        qv_test::ModalAnswer<QMessageBox> usersQuestion([&](QMessageBox& usersBox) {
            qv_test::ModalAnswer<QMessageBox> sessionsQuestion([&](QMessageBox& box) {
                EXPECT_FALSE(usersBox.isVisible()) << "the user's question stays under the session's";
                EXPECT_FALSE(TheSession().HasReport("save-yourself-done"))
                    << "the session went ahead while the user's questions were open; " << TheSession().Said();
                box.button(QMessageBox::No)->click();
            });
            Logout();
            sessionQuestions = sessionsQuestion.Seen();
            if (usersBox.isVisible())
                usersBox.button(QMessageBox::No)->click();
        });
        Frame().OnCommand(ID_APP_EXIT);
        EXPECT_EQ(usersQuestion.Seen(), 1);
        WaitForTheEnd([] { return true; }, "the user's Exit to end the program");
    }, "the program's end after the user's Exit");

    EXPECT_EQ(sessionQuestions, 1);
    EXPECT_EQ(code, 0);
    ExpectFilesAfterTheEnd(false);
}

// A signal while the session's question is open adds nothing to it; once
// answered, it ends the program without asking again.
TEST_F(SessionAndAnotherEnd, ASignalWhileTheSessionAsksEndsTheProgramOnceAnswered)
{
    const int code = RunOnPage([&] {
        ModifyPage();
        qv_test::ModalAnswer<QMessageBox> question([&](QMessageBox& box) {
            send(SIGTERM);
            EXPECT_TRUE(qv_test::wait_until([&] { return App().GetEndRequests()->SignalsHandled() == 1; }))
                << "waited for the program to handle the signal";
            qv_test::handle_due_events();
            EXPECT_TRUE(box.isVisible()) << "the signal cancelled the session's question";
            box.button(QMessageBox::No)->click();
        });
        Logout();
        EXPECT_EQ(question.Seen(), 1);
        WaitForTheEnd([] { return false; }, "the signal to end the program");
    }, "the program's end after the signal");

    EXPECT_EQ(code, 0);
    ExpectFilesAfterTheEnd(false);
}

// ------------------------------------------------------------------ an edit not yet applied in the property dialog

enum class Way { Exit, CtrlQ, CloseButton, Signal, Session, SessionWithoutQuestions };

struct EditCase {
    const char* name;
    Way way;
    // Whether the label's dialog holds an edit not yet applied.
    bool edited;
    // The answer to the apply question; NoButton: none comes.
    QMessageBox::StandardButton apply = QMessageBox::NoButton;
};

void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.name;
}

class EndWithAPropertyDialog : public EndRequest, public ::testing::TestWithParam<EditCase> {
protected:
    // Asks to end the program the case's way.
    void End(Way way)
    {
        switch (way) {
        case Way::Exit:
            Frame().OnCommand(ID_APP_EXIT);
            break;
        case Way::CtrlQ: {
            QWidget* dialog = CDiagramPropertyDlg::GetShownDialog();
            ASSERT_TRUE(qv_test::wait_until([&] { return QApplication::activeWindow() == dialog; }))
                << "waited for the property dialog to be active";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
            break;
        }
        case Way::CloseButton:
            Frame().windowHandle()->close();
            break;
        case Way::Signal:
            send(SIGTERM);
            break;
        case Way::Session:
        case Way::SessionWithoutQuestions:
            if (Logout(way == Way::Session) && Frame().isVisible() && !TheSession().HasReport("interact-done cancel"))
                TheSession().Send(SessionManager::kDie);
            break;
        }
    }
};

TEST_P(EndWithAPropertyDialog, AsksFirstWhetherToApplyTheEdit)
{
    const EditCase& c = GetParam();
    const bool cancelled = c.apply == QMessageBox::Cancel;
    const bool applied = c.apply == QMessageBox::Yes;
    bool stillEdited = false;
    bool visibleAfter = true;
    const int code = RunOnPage([&] {
        OpenLabelDialog(c.edited);
        // The apply question first; after Yes, the page's save question.
        qv_test::ModalAnswer<QMessageBox> applyQuestion;
        qv_test::ModalAnswer<QMessageBox> saveQuestion;
        ArmApplyQuestion(applyQuestion, c.apply);
        if (applied) {
            saveQuestion.Arm([&](QMessageBox& box) {
                EXPECT_FALSE(asks_to_apply(box)) << box.text().toStdString();
                EXPECT_EQ(Page()->FindEntityByName("QvbI1")->GetTitle(), m_labelText + "X") << "not applied";
                const CDiagramPropertyDlg* dialog = CDiagramPropertyDlg::GetShownDialog();
                EXPECT_TRUE(dialog != nullptr && !dialog->GetApplyButton()->isEnabled())
                    << "Apply still enabled once the edit is applied";
                box.button(QMessageBox::Yes)->click();
            });
        }
        End(c.way);
        WaitForTheEnd([&] { return cancelled && applyQuestion.Seen() == 1; },
                      cancelled ? "the apply question" : "the program's end");
        visibleAfter = Frame().isVisible();
        if (cancelled && visibleAfter) {
            EXPECT_EQ(Page()->FindEntityByName("QvbI1")->GetTitle(), m_labelText);
            EXPECT_FALSE(Frame().GetActiveDocument()->IsModified());
            stillEdited = CDiagramPropertyDlg::GetShownDialog() != nullptr &&
                          CDiagramPropertyDlg::GetShownDialog()->IsEdited();
            // Asked again, since the edit is still there.
            qv_test::ModalAnswer<QMessageBox> again([](QMessageBox& box) {
                EXPECT_TRUE(asks_to_apply(box));
                box.button(QMessageBox::No)->click();
            });
            Frame().OnCommand(ID_APP_EXIT);
        }
    }, std::string("the program's end after ") + c.name);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(visibleAfter, cancelled) << "Cancel keeps the program running, else it ends";
    EXPECT_EQ(stillEdited, cancelled) << "Cancel keeps the edit in the dialog";
    ExpectFilesAfterTheEnd(applied);
    if (c.way == Way::Session && c.edited) {
        EXPECT_EQ(TheSession().HasReport("interact-done cancel"), cancelled) << TheSession().Said();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndWithAPropertyDialog,
    ::testing::Values(EditCase{"ExitWithoutAnEdit", Way::Exit, false},
                      EditCase{"ExitYesAppliesAndSaves", Way::Exit, true, QMessageBox::Yes},
                      EditCase{"ExitCancelKeepsTheProgram", Way::Exit, true, QMessageBox::Cancel},
                      EditCase{"CtrlQWithoutAnEdit", Way::CtrlQ, false},
                      EditCase{"CtrlQYesAppliesAndSaves", Way::CtrlQ, true, QMessageBox::Yes},
                      EditCase{"CtrlQNoDropsTheEdit", Way::CtrlQ, true, QMessageBox::No},
                      EditCase{"CloseButtonWithoutAnEdit", Way::CloseButton, false},
                      EditCase{"CloseButtonYesAppliesAndSaves", Way::CloseButton, true, QMessageBox::Yes},
                      EditCase{"CloseButtonNoDropsTheEdit", Way::CloseButton, true, QMessageBox::No},
                      EditCase{"SignalWithoutAnEdit", Way::Signal, false},
                      EditCase{"SignalYesAppliesAndSaves", Way::Signal, true, QMessageBox::Yes},
                      EditCase{"SignalCancelKeepsTheProgram", Way::Signal, true, QMessageBox::Cancel},
                      EditCase{"SessionWithoutAnEdit", Way::Session, false},
                      EditCase{"SessionYesAppliesAndSaves", Way::Session, true, QMessageBox::Yes},
                      EditCase{"SessionNoDropsTheEdit", Way::Session, true, QMessageBox::No},
                      EditCase{"SessionCancelCancelsTheSessionsEnd", Way::Session, true, QMessageBox::Cancel},
                      EditCase{"SessionWithoutQuestionsLeavesTheEdit", Way::SessionWithoutQuestions, true}),
    [](const ::testing::TestParamInfo<EditCase>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ the work kept through the session

// What of a changed page with an edit in its property dialog comes back when
// the session starts the program again.
enum class Back {
    // Nothing: the session knows no record of the program (its copy stays for
    // the recovery offer of the next start).
    NoRecord,
    // The page from its recovery copy: without the deleted widget, with the
    // dialog's edit, marked modified.
    FromTheCopy,
    // The page as its file holds it (its changes dropped by No, or saved by Yes).
    FromTheFile,
};

struct KeepCase {
    const char* name;
    // A checkpoint (Local, no questions) before the end: the session has a record.
    bool checkpointFirst;
    // The save before the end ("" for none: the session ends at once).
    std::string save;
    // The answer to the save question; NoButton: none comes.
    QMessageBox::StandardButton answer;
    // The session hears of success (else of the failure).
    bool success;
    Back back;
    // The state folder cannot take the copies.
    bool copiesFail = false;
};

void PrintTo(const KeepCase& c, std::ostream* out)
{
    *out << c.name;
}


class SessionKeepsTheWork : public KeptWork, public ::testing::TestWithParam<KeepCase> {};

TEST_P(SessionKeepsTheWork, AndTheRestartBringsItBack)
{
    const KeepCase& c = GetParam();
    std::string answer;
    std::vector<std::string> restart;
    std::vector<std::string> discard;
    int questions = 0;
    const int code = RunOnPage([&] {
        ModifyPage();
        OpenLabelDialog(true);
        if (c.checkpointFirst) {
            EXPECT_EQ(Save(SessionManager::SaveYourself(SaveType::Local, false, Interact::None)), "save-yourself-done")
                << TheSession().Said();
            restart = TheSession().Property(SmRestartCommand);
        }
        if (c.copiesFail)
            FailCopies();
        if (!c.save.empty()) {
            // Where questions are allowed, the edit is asked about first (No
            // drops it), then the page.
            qv_test::ModalAnswer<QMessageBox> applyQuestion;
            qv_test::ModalAnswer<QMessageBox> saveQuestion;
            ArmApplyQuestion(applyQuestion, c.answer == QMessageBox::NoButton ? QMessageBox::NoButton : QMessageBox::No);
            if (c.answer != QMessageBox::NoButton)
                saveQuestion.Arm([&](QMessageBox& box) { box.button(c.answer)->click(); });
            answer = Save(c.save);
            questions = saveQuestion.Seen();
            restart = TheSession().Property(SmRestartCommand);
            discard = TheSession().Property(SmDiscardCommand);
        }
        if (Frame().isVisible())
            TheSessionEnds();
    }, std::string("the program's end with the session after ") + c.name);

    EXPECT_EQ(code, 0);
    if (!c.save.empty()) {
        EXPECT_EQ(answer, c.success ? "save-yourself-done" : "save-yourself-done failure") << TheSession().Said();
        EXPECT_EQ(questions > 0, c.answer != QMessageBox::NoButton);
        // The program by its absolute path, to be started wherever the session starts it.
        ASSERT_EQ(restart.size(), 3u);
        EXPECT_EQ(restart[0], QCoreApplication::applicationFilePath().toStdString());
        EXPECT_EQ(restart[1], "-session");
        ASSERT_FALSE(discard.empty());
        EXPECT_EQ(discard.back(), qv::session_record_path(restart[2]));
    }
    // The user's own file is untouched until the user saves it.
    EXPECT_EQ(qv_test::TempFolder::read(m_page) != m_before, c.answer == QMessageBox::Yes);
    if (c.copiesFail)
        return;

    // The copies of the pages kept (none when nothing is kept).
    const std::vector<std::string> copies = Copies();
    if (c.back == Back::FromTheCopy || c.back == Back::NoRecord) {
        ASSERT_EQ(copies.size(), 1u) << "the changed page is kept in one copy";
        const PageFacts copy = ReadPage(copies[0]);
        EXPECT_TRUE(copy.read && copy.deletedGone) << "the copy lacks the deletion";
        EXPECT_EQ(copy.label, m_labelText + "X") << "the copy lacks the dialog's edit";
    } else if (!c.copiesFail) {
        EXPECT_TRUE(copies.empty()) << "a page whose changes are not kept left its copy";
    }
    if (c.back == Back::NoRecord)
        return;

    // The session's record names the page, by its copy when it comes back from it.
    ASSERT_EQ(restart.size(), 3u);
    std::string error;
    const std::optional<qv::SessionState> record = qv::read_session_state(restart[2], error);
    ASSERT_TRUE(record) << error;
    ASSERT_EQ(record->pages.size(), 1u);
    EXPECT_EQ(record->pages[0].path, m_page);
    EXPECT_EQ(record->active, 0);
    EXPECT_FALSE(record->window.empty());
    EXPECT_EQ(record->pages[0].copy, c.back == Back::FromTheCopy ? copies.at(0) : std::string());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SessionKeepsTheWork,
    ::testing::Values(
        // xsm's "Shutdown Immediately": the session ends without a save.
        KeepCase{"ShutdownImmediatelyKeepsTheCopyForTheNextStart", false, "", QMessageBox::NoButton, true,
                 Back::NoRecord},
        KeepCase{"ShutdownImmediatelyAfterACheckpointUpdatesTheRecord", true, "", QMessageBox::NoButton, true,
                 Back::FromTheCopy},
        // xsm ended by SIGTERM.
        KeepCase{"LocalShutdownWithoutQuestions", false,
                 SessionManager::SaveYourself(SaveType::Local, true, Interact::None), QMessageBox::NoButton, true,
                 Back::FromTheCopy},
        KeepCase{"BothShutdownWithErrorsOnlyAsksNothing", false,
                 SessionManager::SaveYourself(SaveType::Both, true, Interact::Errors), QMessageBox::NoButton, true,
                 Back::FromTheCopy},
        KeepCase{"GlobalFastShutdownWithoutQuestions", false,
                 SessionManager::SaveYourself(SaveType::Global, true, Interact::None, true), QMessageBox::NoButton,
                 true, Back::FromTheCopy},
        KeepCase{"LocalShutdownWithQuestionsAsksAndNoDropsThePage", false,
                 SessionManager::SaveYourself(SaveType::Local, true, Interact::Any), QMessageBox::No, true,
                 Back::FromTheFile},
        KeepCase{"LocalShutdownWithQuestionsAsksAndYesSavesThePage", false,
                 SessionManager::SaveYourself(SaveType::Local, true, Interact::Any), QMessageBox::Yes, true,
                 Back::FromTheFile},
        KeepCase{"CopiesThatCannotBeWrittenAreAFailure", false,
                 SessionManager::SaveYourself(SaveType::Local, true, Interact::None), QMessageBox::NoButton, false,
                 Back::NoRecord, true}),
    [](const ::testing::TestParamInfo<KeepCase>& p) { return std::string(p.param.name); });

// The session restarts the program after a checkpoint and "Shutdown
// Immediately": the program's own executable, started as the session starts
// it, reopens the changed page from its copy, marked modified (the end asks
// about it), offers no recovery of it, and Ctrl+S writes the page, with the
// deletion and the dialog's edit, to the user's file.
class SessionRestart : public KeptWork, public ::testing::Test {};

TEST_F(SessionRestart, ReopensTheChangedPageFromItsCopy)
{
    std::vector<std::string> restart;
    const int code = RunOnPage([&] {
        ModifyPage();
        OpenLabelDialog(true);
        EXPECT_EQ(Save(SessionManager::SaveYourself(SaveType::Local, false, Interact::None)), "save-yourself-done");
        restart = TheSession().Property(SmRestartCommand);
        TheSessionEnds();
    }, "the program's end with the session");
    ASSERT_EQ(code, 0);
    ASSERT_EQ(restart.size(), 3u);
    const std::string before = qv_test::TempFolder::read(m_page);
    ASSERT_EQ(before, m_before);

    const qv_test::TempFolder home("qv-session-home");
    home.write("config/KORVESSA/Quillvane.conf", "[Quillvane]\nUILanguage=EN\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.path()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home / "config"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString(StateFolder()));
    environment.remove(QStringLiteral("SESSION_MANAGER"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":intercept_strndup=0"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(QV_PROGRAM_DIR "/quillvane"),
                  {QStringLiteral("-session"), QString::fromStdString(restart[2])});
    ASSERT_TRUE(program.waitForStarted(static_cast<int>(qv_test::kWaitDeadline.count() * 1000)));
    const auto windowOf = [&](const std::string& title) {
        const qv_test::ShellResult found = qv_test::run_shell(
            "xdotool search --all --onlyvisible --pid " + std::to_string(program.processId()) + " --name " +
            qv_test::shell_quoted(title));
        return found.exit_code == 0 ? found.output.substr(0, found.output.find('\n')) : std::string();
    };
    const auto running = [&] { return program.state() == QProcess::Running; };
    std::string window;
    EXPECT_TRUE(qv_test::wait_until([&] { return !(window = windowOf("^KORVESSA Quillvane .* - page\\.qvb$")).empty() || !running(); }))
        << "the restarted program did not show the page";
    ASSERT_TRUE(running()) << program.readAll().toStdString();

    // The splash screen, named as the questions are, has gone.
    EXPECT_TRUE(qv_test::wait_until([&] { return windowOf("^Quillvane$").empty(); }));

    // Modified: the end asks about it (Cancel keeps the program).
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    std::string question;
    EXPECT_TRUE(qv_test::wait_until([&] { return !(question = windowOf("^Quillvane$")).empty() || !running(); }))
        << "no save question: the page did not come back modified";
    ASSERT_TRUE(running()) << program.readAll().toStdString();
    qv_test::run_shell("xdotool windowfocus --sync " + question + " key Escape");
    EXPECT_TRUE(qv_test::wait_until([&] { return windowOf("^Quillvane$").empty(); }));

    // Ctrl+S writes the page with the work of the ended run.
    qv_test::run_shell("xdotool windowfocus --sync " + window + " key ctrl+s");
    EXPECT_TRUE(qv_test::wait_until([&] { return qv_test::TempFolder::read(m_page) != before || !running(); }))
        << "Ctrl+S wrote nothing";
    const PageFacts saved = ReadPage(m_page);
    EXPECT_TRUE(saved.read && saved.deletedGone) << "the deletion did not come back";
    EXPECT_EQ(saved.label, m_labelText + "X") << "the dialog's edit did not come back";

    // Saved: the end asks nothing.
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    const bool ended = program.waitForFinished(static_cast<int>(qv_test::kWaitDeadline.count() * 1000));
    if (!ended)
        program.kill();
    EXPECT_TRUE(ended) << "the program did not end once its page was saved";
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
}

// ------------------------------------------------------------------ a question over the reload question

// What comes while the reload question about the page's changed PLC project
// is open.
enum class Over {
    // The session's checkpoint, questions allowed, then "save complete".
    Checkpoint,
    // The same where the session allows no question.
    CheckpointWithoutQuestions,
    // The save before the session's end, questions allowed; the session then
    // ends unless the answer cancelled its end.
    Shutdown,
    // The case's signal.
    Signal,
    // A message that tells of a failure, from a timer.
    TimerMessage,
    // The recovery's offer, posted as at the start; Recover, whose message
    // tells of a copy that did not open.
    RecoveryMessage,
    // No question is open yet: the change falls due while the session's
    // checkpoint waits for its turn to ask.
    CheckpointWaitingForItsTurn,
    // The user answers the reload question Yes while the session's
    // checkpoint waits for its turn to ask, which then asks.
    AnsweredWhileTheCheckpointWaits,
};

// How the user makes another page active, as the reload question put off
// comes back.
enum class Switch { WindowMenu, CtrlTab };

struct OverReloadCase {
    const char* name;
    Over over;
    // The answer to the question that comes (the other page's save question,
    // the message's Ok); NoButton: none comes, and the reload question stays
    // open.
    QMessageBox::StandardButton answer;
    int signal = 0;
    const char* language = "EN";
    Switch by = Switch::WindowMenu;
};

void PrintTo(const OverReloadCase& c, std::ostream* out)
{
    *out << c.name;
}

class QuestionOverReload : public KeptWork, public ::testing::TestWithParam<OverReloadCase> {
protected:
    static bool Ends(const OverReloadCase& c)
    {
        return (c.over == Over::Shutdown || c.over == Over::Signal) && c.answer != QMessageBox::Cancel;
    }
    // Whether the reload question, put off, is to come again.
    static bool AskedAgain(const OverReloadCase& c)
    {
        return c.answer != QMessageBox::NoButton && c.over != Over::AnsweredWhileTheCheckpointWaits;
    }

    // The question about the other page, the modified one.
    std::string SaveQuestion() const { return format_text(shell_text("save_question"), {m_second}); }

    std::string ActivePage()
    {
        const CQuillvaneDoc* active = Frame().GetActiveDocument();
        return active == nullptr ? std::string() : active->GetPathName();
    }

    // A second page, of a project of its own (a copy of the plant), opened
    // and modified; then the first page, whose project changes, is active
    // again, not modified. Both pages' watches tick on the test's clock.
    void OpenTheSecondPage()
    {
        m_second = shell_test::page_of_a_project_copy(*this, m_page);
        ASSERT_FALSE(m_second.empty());
        m_secondBefore = qv_test::read_bytes(m_second);
        ASSERT_NE(App().OpenDocumentFile(m_second), nullptr);
        ASSERT_EQ(ActivePage(), m_second);
        CQuillvaneDoc* second = Frame().GetActiveDocument();
        ASSERT_EQ(second->GetProjectSymbols()->GetProjectPath(), Files() / "plant2/plant.xml");
        second->SetTickSource(shell_test::watch_clock);
        ModifyPage();
        Frame().GetMdiArea()->setActiveSubWindow(Frame().FindPage(m_page));
        ASSERT_EQ(ActivePage(), m_page);
        Frame().GetActiveDocument()->SetTickSource(shell_test::watch_clock);
    }

    // The other page made active as the case's user does it.
    void SwitchPage(const OverReloadCase& c, const std::string& to)
    {
        if (c.by == Switch::WindowMenu) {
            QMenu* window = Frame().GetMenu("window");
            ASSERT_NE(window, nullptr);
            emit window->aboutToShow();
            const QString name = QString::fromStdString(std::filesystem::path(to).filename().string());
            QAction* entry = nullptr;
            for (QAction* action : window->actions())
                if (action->text().endsWith(QLatin1Char(' ') + name))
                    entry = action;
            ASSERT_NE(entry, nullptr) << "no entry of " << to << " in the Window menu";
            entry->trigger();
        } else {
            ASSERT_TRUE(KeysToTheMainWindow());
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
        }
        ASSERT_EQ(ActivePage(), to) << "the page did not become active";
    }

    // The reload question put off comes back: with the other page active
    // (which has a change of its own project) nothing is asked about the
    // first page's change; the other page's change is asked about over it
    // (No). The first page active again, its question comes over it, and Yes
    // reloads its project, not the other's.
    void ComeBack(const OverReloadCase& c)
    {
        ASSERT_NO_FATAL_FAILURE(SwitchPage(c, m_second));
        // The other page active, the program's own ticks may ask again.
        m_holdBack.reset();
        ASSERT_TRUE(KeysToTheMainWindow());
        {
            std::string askedOver;
            qv_test::ModalAnswer<QMessageBox> other([&](QMessageBox& box) {
                askedOver = ActivePage();
                Press(box, QMessageBox::No);
            });
            const struct timeval later[2] = {{1800000000, 0}, {1800000000, 0}};
            ASSERT_EQ(::utimes((Files() / "plant2/devices/boiler.dnl").c_str(), later), 0);
            project.TickUntil([&] { return other.Seen() == 1; });
            ASSERT_EQ(other.Seen(), 1) << "the other page's change was not asked about";
            EXPECT_EQ(askedOver, m_second);
            other.ExpectNone();
            project.TickSeveralTimes();
        }
        EXPECT_EQ(m_failure.Seen(), 0) << "the first page's change was asked about over the other page";
        // Armed first: once its page is active, the program's own tick may ask.
        qv_test::ModalAnswer<QMessageBox> again;
        std::string askedOver;
        ArmTheReload(again, &askedOver);
        ASSERT_NO_FATAL_FAILURE(SwitchPage(c, m_page));
        ASSERT_TRUE(KeysToTheMainWindow());
        project.TickUntil([&] { return again.Seen() == 1; });
        EXPECT_EQ(again.Seen(), 1) << "the reload question put off did not come again";
        EXPECT_EQ(askedOver, m_page);
        CQuillvaneDoc* second = Frame().FindPage(m_second)->GetDocument();
        EXPECT_TRUE(second->GetProjectSymbols()->IsLoaded()) << "the other page's project was reloaded";
        EXPECT_EQ(second->GetProjectSymbols()->GetProjectPath(), Files() / "plant2/plant.xml");
    }

    // Presses the question's button; one it does not have fails the case and
    // closes the question.
    static void Press(QMessageBox& box, QMessageBox::StandardButton which)
    {
        if (QAbstractButton* button = box.button(which)) {
            button->click();
            return;
        }
        ADD_FAILURE() << "no button " << which << " on " << box.text().toStdString();
        box.reject();
    }

    // Answers the question that comes, checking that it begins with the
    // text and that the reload question has given way to it.
    std::function<void(QMessageBox&)> Answer(std::string text, QMessageBox::StandardButton answer)
    {
        return [this, text, answer](QMessageBox& box) {
            EXPECT_EQ(box.text().toStdString().substr(0, text.size()), text);
            EXPECT_TRUE(m_reload == nullptr || !m_reload->isVisible())
                << "the reload question stays open under " << box.text().toStdString();
            Press(box, answer);
        };
    }

    // The reload that follows a Yes tells that the project does not load.
    void ArmTheFailure()
    {
        m_failure.Arm([this](QMessageBox& box) {
            m_told = box.text().toStdString();
            Press(box, QMessageBox::Ok);
        });
    }
    // The reload question, come again, answered Yes; noted: the page active.
    void ArmTheReload(qv_test::ModalAnswer<QMessageBox>& question, std::string* askedOver)
    {
        question.Arm([this, askedOver](QMessageBox& box) {
            *askedOver = ActivePage();
            EXPECT_EQ(box.text().toStdString(), lang_text(CMainFrame::kReloadQuestion));
            Press(box, QMessageBox::Yes);
        });
        ArmTheFailure();
    }

    // The session's checkpoint, held while it waits for its turn to ask: once
    // it asks to, meanwhile runs before the session lets it. Its save question
    // is answered with the case's answer.
    void CheckpointWaitingToAsk(const OverReloadCase& c, const std::function<void()>& meanwhile)
    {
        qv_test::ModalAnswer<QMessageBox> save(Answer(SaveQuestion(), c.answer));
        bool waited = false;
        QTimer turn;
        turn.setInterval(1);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            if (waited || !TheSession().HasReport("interact-request"))
                return;
            waited = true;
            meanwhile();
            TheSession().Send(SessionManager::kGrantInteraction);
        });
        turn.start();
        TheSession().Send(SessionManager::kHoldInteraction);
        EXPECT_EQ(Save(SessionManager::SaveYourself(SaveType::Both, false, Interact::Any)), "save-yourself-done")
            << TheSession().Said();
        turn.stop();
        EXPECT_TRUE(waited) << "the checkpoint did not ask to interact; " << TheSession().Said();
        EXPECT_EQ(save.Seen(), 1) << "the save question did not show";
        TheSession().Send(SessionManager::kSaveComplete);
    }

    // A copy left by a killed run that cannot open as its page.
    void LeaveADamagedCopy()
    {
        const std::string run = StateFolder() + "/quillvane/recovery/run-1-1";
        std::filesystem::create_directories(run);
        const std::string bytes = "no page here\n";
        qv::RecoveryRecord record;
        record.page = m_page;
        record.title = "page.qvb";
        record.relative_to = m_page;
        record.written = 1;
        record.copy = qv::RecoveryFingerprint::of(bytes);
        qv_test::write_bytes(run + "/1.record", qv::format_recovery_record(record));
        qv_test::write_bytes(run + "/1.qvb", bytes);
    }

    // The case's event, while the reload question is open.
    void ComeOver(const OverReloadCase& c, QMessageBox& reload)
    {
        m_reload = &reload;
        const auto settled = [&](const qv_test::ModalAnswer<QMessageBox>& message) {
            return qv_test::wait_until([&] {
                return message.Seen() == 1 && !reload.isVisible() && qv_test::open_modal_widget() == nullptr;
            });
        };
        switch (c.over) {
        case Over::Checkpoint:
        case Over::CheckpointWithoutQuestions:
        case Over::Shutdown: {
            qv_test::ModalAnswer<QMessageBox> save;
            if (c.answer == QMessageBox::NoButton)
                save.ExpectNone();
            else
                save.Arm(Answer(SaveQuestion(), c.answer));
            const bool shutdown = c.over == Over::Shutdown;
            const Interact interact = c.over == Over::CheckpointWithoutQuestions ? Interact::None : Interact::Any;
            EXPECT_EQ(Save(SessionManager::SaveYourself(SaveType::Both, shutdown, interact)),
                      c.answer == QMessageBox::Cancel ? "save-yourself-done failure" : "save-yourself-done")
                << TheSession().Said();
            EXPECT_EQ(save.Seen(), c.answer == QMessageBox::NoButton ? 0 : 1) << "the save question did not show";
            if (!shutdown)
                TheSession().Send(SessionManager::kSaveComplete);
            break;
        }
        case Over::Signal:
            // The end's question comes once the program is back in its own event loop.
            m_endQuestion.Arm(Answer(SaveQuestion(), c.answer));
            send(c.signal);
            EXPECT_TRUE(qv_test::wait_until([&] { return !reload.isVisible(); }))
                << "the signal's end left the reload question open";
            break;
        case Over::TimerMessage: {
            const std::string text = format_text(shell_text("cannot_open"), {m_page});
            qv_test::ModalAnswer<QMessageBox> message(Answer(text, QMessageBox::Ok));
            QTimer::singleShot(0, [text] { qv::message_box(text, qv::MessageButtons::Ok, qv::MessageIcon::Error); });
            EXPECT_TRUE(settled(message)) << "the timer's message did not show";
            break;
        }
        case Over::RecoveryMessage: {
            // The start-up's own look for left copies is over first: had it
            // not run yet, it would find this copy too and offer it once more.
            ASSERT_TRUE(qv_test::wait_until([&] { return App().GetRecovery().LookedForLeftCopies(); }))
                << "the start-up did not look for left copies";
            LeaveADamagedCopy();
            qv_test::ModalAnswer<CRecoveryOfferDlg> offer([&](CRecoveryOfferDlg& shown) {
                EXPECT_FALSE(reload.isVisible()) << "the reload question stays open under the recovery's offer";
                shown.Button(CRecoveryOfferDlg::Answer::Recover)->click();
            });
            qv_test::ModalAnswer<QMessageBox> report(
                Answer(format_text(shell_text("recovery_report"), {""}), QMessageBox::Ok));
            App().GetRecovery().PostOffer();
            EXPECT_TRUE(settled(report)) << "the recovery's message did not show";
            EXPECT_EQ(offer.Seen(), 1);
            break;
        }
        case Over::AnsweredWhileTheCheckpointWaits:
            // The answer stands: the reload follows it.
            CheckpointWaitingToAsk(c, [&] {
                ArmTheFailure();
                Press(reload, QMessageBox::Yes);
            });
            break;
        case Over::CheckpointWaitingForItsTurn:
            break;
        }
        // Put off: the program's own timer, whose ticks see the change
        // pending once the keys are back, asks nothing until the case has
        // made the other page active.
        if (!reload.isVisible())
            m_holdBack.emplace();
        if (c.answer == QMessageBox::NoButton) {
            // Nothing came over it: it waits for its answer, which stands.
            EXPECT_TRUE(reload.isVisible()) << "the reload question closed though nothing was asked";
            ArmTheFailure();
            Press(reload, QMessageBox::Yes);
        } else if (reload.isVisible()) {
            ADD_FAILURE() << "the reload question did not give way";
            Press(reload, QMessageBox::No);
        }
    }

    WatchedProject project{*this};
    std::string m_second;
    std::string m_secondBefore;
    std::optional<qv::UnaskedQuestionsWait> m_holdBack;
    QPointer<QMessageBox> m_reload;
    qv_test::ModalAnswer<QMessageBox> m_endQuestion;
    qv_test::ModalAnswer<QMessageBox> m_failure;
    // What the failed reload told.
    std::string m_told;
};

// A question the user must answer, or a message, that comes while the
// reload question is open shows: the reload question gives way (closes, put
// off) and the answer given to the other question is acted on; what the
// session hears is what the user answered. Two pages of two projects are
// open; the other one is modified, so the save questions show it, and leave
// the first page active again. The reload question, put off, comes again
// once the program runs on: not while the other page is active (made so by
// the Window menu or Ctrl+Tab), where only that page's own change is asked
// about, but over its own page once it is active again, and its Yes reloads
// the first page's project (which, broken, is told). Where nothing else is
// asked, it stays open and its Yes reloads.
TEST_P(QuestionOverReload, ShowsAndTheReloadQuestionComesAgain)
{
    const OverReloadCase& c = GetParam();
    QSettings(QStringLiteral("KORVESSA"), QStringLiteral("Quillvane"))
        .setValue(QStringLiteral("Quillvane/UILanguage"), QString::fromLatin1(c.language));
    const int code = RunOnPage([&] {
        ASSERT_TRUE(CloseSplash());
        ASSERT_NO_FATAL_FAILURE(OpenTheSecondPage());
        // Were it reloaded, the first page's project would no longer load: a
        // reload is told.
        qv_test::write_bytes(Files() / "plant/plant.xml", "<?xml version=\"1.0\"?>\n<project name=\"Plant\"><device");
        ASSERT_TRUE(KeysToTheMainWindow());
        project.TouchDeviceFile();
        if (c.over == Over::CheckpointWaitingForItsTurn) {
            // The change falls due meanwhile: the save question is the one that shows.
            CheckpointWaitingToAsk(c, [&] { project.TickSeveralTimes(); });
        } else {
            qv_test::ModalAnswer<QMessageBox> reload([&](QMessageBox& box) {
                EXPECT_EQ(box.text().toStdString(), lang_text(CMainFrame::kReloadQuestion));
                ComeOver(c, box);
            });
            project.TickUntil([&] { return reload.Seen() == 1; });
            ASSERT_EQ(reload.Seen(), 1) << "the reload question did not come";
        }
        if (Ends(c)) {
            if (c.over == Over::Shutdown)
                TheSessionEnds();
            WaitForTheEnd([] { return false; }, "the program's end");
            return;
        }
        if (c.over == Over::Signal) {
            EXPECT_TRUE(qv_test::wait_until([&] {
                return m_endQuestion.Seen() == 1 && qv_test::open_modal_widget() == nullptr;
            })) << "the end's question did not come";
        }
        // The questions that made the other page active to ask about it
        // leave the page active before active again.
        EXPECT_EQ(ActivePage(), m_page) << "another page was left active";
        if (AskedAgain(c)) {
            // Put off: it comes again over its own page once the program runs on.
            ASSERT_NO_FATAL_FAILURE(ComeBack(c));
        }
        m_holdBack.reset();
        EXPECT_TRUE(qv_test::wait_until([&] { return m_failure.Seen() == 1; })) << "the project was not reloaded";
        EXPECT_EQ(m_told.rfind(lang_text(22035), 0), 0u) << m_told;
        if (Frame().FindPage(m_second)->GetDocument()->IsModified())
            ExitWithNo();
        else
            Frame().OnCommand(ID_APP_EXIT);
    }, std::string("the program's end after ") + c.name);

    EXPECT_EQ(code, 0);
    // Only the other page was modified: saved on Yes only.
    EXPECT_EQ(qv_test::TempFolder::read(m_page), m_before);
    EXPECT_EQ(qv_test::TempFolder::read(m_second) != m_secondBefore, c.answer == QMessageBox::Yes);
    EXPECT_EQ(ProfileValue("Quillvane/UILanguage"), "CZ");
}

INSTANTIATE_TEST_SUITE_P(
    Questions, QuestionOverReload,
    ::testing::Values(
        OverReloadCase{"CheckpointNo", Over::Checkpoint, QMessageBox::No},
        OverReloadCase{"CheckpointYesSaves", Over::Checkpoint, QMessageBox::Yes, 0, "EN", Switch::CtrlTab},
        OverReloadCase{"CheckpointCancelIsTheFailure", Over::Checkpoint, QMessageBox::Cancel},
        OverReloadCase{"CheckpointNoInCzech", Over::Checkpoint, QMessageBox::No, 0, "CZ"},
        OverReloadCase{"CheckpointWithoutQuestionsLeavesItOpen", Over::CheckpointWithoutQuestions,
                       QMessageBox::NoButton},
        OverReloadCase{"ShutdownNoThenTheSessionEnds", Over::Shutdown, QMessageBox::No},
        OverReloadCase{"ShutdownCancelCancelsTheEnd", Over::Shutdown, QMessageBox::Cancel},
        OverReloadCase{"TermCancelKeepsTheProgram", Over::Signal, QMessageBox::Cancel, SIGTERM},
        OverReloadCase{"HupCancelKeepsTheProgram", Over::Signal, QMessageBox::Cancel, SIGHUP, "EN", Switch::CtrlTab},
        OverReloadCase{"IntCancelInCzech", Over::Signal, QMessageBox::Cancel, SIGINT, "CZ"},
        OverReloadCase{"ATimersMessage", Over::TimerMessage, QMessageBox::Ok, 0, "EN", Switch::CtrlTab},
        OverReloadCase{"TheRecoverysMessage", Over::RecoveryMessage, QMessageBox::Ok},
        OverReloadCase{"FallingDueWhileTheCheckpointWaitsToAsk", Over::CheckpointWaitingForItsTurn,
                       QMessageBox::No},
        OverReloadCase{"AnsweredWhileTheCheckpointWaitsToAsk", Over::AnsweredWhileTheCheckpointWaits,
                       QMessageBox::No}),
    [](const ::testing::TestParamInfo<OverReloadCase>& p) { return std::string(p.param.name); });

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
    environment.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString(home / "state"));
    // Not a client of the test's session manager.
    environment.remove(QStringLiteral("SESSION_MANAGER"));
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

// The application registers with a session manager of the test's own as it
// starts (SESSION_MANAGER), as with a desktop's.
int main(int argc, char** argv)
{
    return shell_test::run_session_tests(argc, argv, "shell_end_requests_test");
}
