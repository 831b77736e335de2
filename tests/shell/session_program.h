#pragma once
// The program run as main() runs it, a client of a desktop session manager
// of the test program's own, on a copy of the sample page: what a case does
// to end it (a signal, the session's requests, the user's Exit) and what the
// end leaves (the page file, the profile, the recovery copies, the session's
// records in a state folder of the case's own).
//
// A test program of these cases starts with run_session_tests, which makes
// the session manager before its application registers with it.

#include "dialog_program.h"

#include "shell/command_ids.h"
#include "shell/quillvane_doc.h"
#include "shell/recovery.h"

#include "canvas/widgets/diagram_property_dlg.h"
#include "page/uml_entity.h"
#include "support/loop_deadline.h"
#include "support/modal_answer.h"
#include "support/page_controls.h"
#include "support/scoped_env.h"
#include "support/signal_action.h"
#include "support/x_test_main.h"
#include "widgets/qt/uml_entity_label_page.h"
#include "widgets/qt/uml_entity_property_dialog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

// Last: its X11 headers' macros clash with Qt's names.
#include "support/session_manager.h"

namespace shell_test {

using SessionManager = qv_test::TestSessionManager;

// The session manager that the test program's application registered with
// (run_session_tests).
inline SessionManager* g_session = nullptr;

// SIGTERM, SIGHUP and SIGINT end the test program unless the program under
// test handles them, whatever the test program was started with (a
// background job of a shell starts with SIGINT ignored).
struct DefaultEndSignals {
    qv_test::ScopedSetting<struct sigaction> term = qv_test::scoped_signal_handler(SIGTERM, SIG_DFL);
    qv_test::ScopedSetting<struct sigaction> hup = qv_test::scoped_signal_handler(SIGHUP, SIG_DFL);
    qv_test::ScopedSetting<struct sigaction> interrupt = qv_test::scoped_signal_handler(SIGINT, SIG_DFL);
};

inline void send(int signal)
{
    ASSERT_EQ(::kill(::getpid(), signal), 0);
}


// Set before the program starts and put back after it has gone.
class EndRequest : private DefaultEndSignals, public DialogProgram {
protected:
    // The session manager's reports start with the case.
    EndRequest() { g_session->Forget(); }

    SessionManager& TheSession() { return *g_session; }

    // Starts the program on a copy of the sample page and runs it as main()
    // does; act does what the user and the outside do. The exit code. A
    // program still running long after act began is ended (with 1) and the
    // case fails, naming what it waited for: awaited.
    int RunOnPage(const std::function<void()>& act, const std::string& awaited,
                  std::unique_ptr<CQuillvaneApp> app = nullptr)
    {
        m_page = CopyOfSample();
        m_before = qv_test::TempFolder::read(m_page);
        std::optional<qv_test::LoopDeadline> deadline;
        const int code = RunProgram({QString::fromStdString(m_page)}, [&] {
            deadline.emplace();
            // A setting changed in this run, as the settings dialog changes it.
            g_appProp.m_uiLanguage = "CZ";
            act();
            // A case that has failed does not wait for an end that may not come.
            if (::testing::Test::HasFailure() && Frame().isVisible()) {
                ADD_FAILURE() << "the program is ended after the failures above; the case waited for " << awaited;
                QCoreApplication::exit(1);
            }
        }, std::move(app));
        EXPECT_FALSE(deadline && deadline->Passed())
            << "the program still ran " << 2 * qv_test::kWaitDeadline.count() << " s after the case began; it waited for "
            << awaited << "; " << TheSession().Said();
        return code;
    }

    // Deletes a widget of the page, as the user does.
    void ModifyPage()
    {
        CUMLEntityContainer* page = Page();
        for (int i = 0; i < page->GetSize(); ++i) {
            // Not the label whose dialog a case opens.
            if (auto* entity = dynamic_cast<CUMLEntity*>(page->GetAt(i)); entity != nullptr && entity->GetName() != "QvbI1") {
                page->SelectEntity(entity);
                m_deleted = entity->GetName();
                break;
            }
        }
        Frame().OnCommand(ID_DELETE_SELECTION);
        ASSERT_TRUE(Frame().GetActiveDocument()->IsModified());
    }

    // Opens a label's property dialog and, with edit, adds a letter to its
    // text without applying it.
    void OpenLabelDialog(bool edit)
    {
        CUMLEntity* label = Page()->FindEntityByName("QvbI1");
        ASSERT_NE(label, nullptr);
        Page()->SelectEntity(label);
        Frame().OnCommand(ID_OBJECT_PROPERTIES);
        auto* dialog = dynamic_cast<CUMLEntityPropertyDialog*>(CDiagramPropertyDlg::GetShownDialog());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        auto* page = dynamic_cast<CUMLEntityLabelPage*>(dialog->FindItemPage(CUMLEntityLabelPage::kPageKey));
        ASSERT_NE(page, nullptr);
        m_labelText = label->GetTitle();
        if (edit) {
            page->TextEdit()->setFocus();
            page->TextEdit()->end(false);
            qv_test::type(page->TextEdit(), QStringLiteral("X"));
            ASSERT_TRUE(dialog->IsEdited());
        }
    }

    // The property dialog's question whether to apply its edit is answered so;
    // NoButton: none may come.
    static void ArmApplyQuestion(qv_test::ModalAnswer<QMessageBox>& question, QMessageBox::StandardButton answer)
    {
        if (answer == QMessageBox::NoButton) {
            question.ExpectNone();
            return;
        }
        question.Arm([answer](QMessageBox& box) {
            EXPECT_TRUE(asks_to_apply(box)) << box.text().toStdString();
            box.button(answer)->click();
        });
    }

    // Handles events until the program's main window has closed, or no
    // dialog is open any more and the end has been answered (or the case
    // has failed on the way).
    void WaitForTheEnd(const std::function<bool()>& answered, const char* awaited)
    {
        EXPECT_TRUE(qv_test::wait_until([&] {
            return !Frame().isVisible() || (answered() && qv_test::open_modal_widget() == nullptr) ||
                   ::testing::Test::HasFailure();
        })) << "waited for " << awaited;
    }

    // The session asks whether it may end; true once the program has
    // answered. The session manager's reports start with the request.
    bool Logout(bool questions = true)
    {
        TheSession().Forget();
        TheSession().Send(questions ? SessionManager::kLogout : SessionManager::kLogoutWithoutQuestions);
        const bool answered = TheSession().WaitFor("save-yourself-done");
        EXPECT_TRUE(answered) << "the program did not answer whether the session may end; " << TheSession().Said();
        return answered;
    }

    // The session ends: the program ends (a question would find no answer).
    void TheSessionEnds()
    {
        TheSession().Send(SessionManager::kDie);
        EXPECT_TRUE(qv_test::wait_until([&] { return !Frame().isVisible() || ::testing::Test::HasFailure(); }))
            << "waited for the program to end with the session";
    }

    // File > Exit, its question answered No: ends a program that a Cancel kept.
    void ExitWithNo()
    {
        ASSERT_TRUE(Frame().isVisible());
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

    // Once the program has ended: the page file changed when it was saved
    // only, and the profile holds what the run changed.
    void ExpectFilesAfterTheEnd(bool saved) const
    {
        const bool changed = qv_test::TempFolder::read(m_page) != m_before;
        EXPECT_EQ(changed, saved) << (saved ? "the page was not saved" : "the page was saved");
        ExpectSettingsWritten();
    }

    std::string m_page;
    std::string m_before;
    std::string m_labelText;
    // The name of the widget ModifyPage deleted.
    std::string m_deleted;
};

using SaveType = SessionManager::SaveType;
using Interact = SessionManager::Interact;

// The recovery copies and the session's records in the state folder of the case's own.
class KeptWork : public EndRequest {
protected:
    // The session asks for a save: the program's answer, "" when none came.
    std::string Save(const std::string& command)
    {
        TheSession().Forget();
        TheSession().Send(command);
        if (!TheSession().WaitFor("save-yourself-done"))
            return {};
        for (const std::string& line : TheSession().Reports())
            if (line.rfind("save-yourself-done", 0) == 0)
                return line;
        return {};
    }

    // The page of a file as the program reads it: whether the deleted widget
    // is gone and the label's text.
    struct PageFacts {
        bool read = false;
        bool deletedGone = false;
        std::string label;
    };
    PageFacts ReadPage(const std::string& path)
    {
        PageFacts facts;
        CQuillvaneDoc document(nullptr);
        if (!document.OnOpenDocument(path))
            return facts;
        facts.read = true;
        facts.deletedGone = document.GetPage()->FindEntityByName(m_deleted) == nullptr;
        if (CUMLEntity* label = document.GetPage()->FindEntityByName("QvbI1"))
            facts.label = label->GetTitle();
        return facts;
    }

    std::string State(const std::string& relative) const { return StateFolder() + "/" + relative; }

    // A file takes the place of this run's folder of copies: no copy can be written.
    void FailCopies()
    {
        const std::string run = App().GetRecovery().RunFolder();
        ASSERT_FALSE(run.empty());
        std::filesystem::remove_all(run);
        std::ofstream(run) << "a file where the folder of the copies goes";
    }

    // The page copies in the recovery folder.
    std::vector<std::string> Copies() const
    {
        std::vector<std::string> copies;
        std::error_code none;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(State("quillvane/recovery"), none))
            if (entry.path().extension() == ".qvb")
                copies.push_back(entry.path().string());
        return copies;
    }
};

// The main() of a test program of these cases: its application registers
// with a session manager of the test's own as it starts (SESSION_MANAGER),
// as with a desktop's.
inline int run_session_tests(int argc, char** argv, const char* name)
{
    SessionManager session;
    if (session.Address().empty()) {
        std::cerr << name << ": " << session.Error() << "\n";
        return 1;
    }
    g_session = &session;
    const auto address = qv_test::scoped_env("SESSION_MANAGER", session.Address());
    // No authentication: the manager takes the clients of this computer only.
    const auto authority = qv_test::scoped_env("ICEAUTHORITY", "/dev/null");
    const int code = qv_test::run_tests_on_x_server(argc, argv, name);
    g_session = nullptr;
    return code;
}

} // namespace shell_test
