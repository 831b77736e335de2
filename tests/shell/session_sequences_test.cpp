// The session's requests in the orders a desktop session sends them, to the
// program run as main() runs it: what the session's record holds after each
// save and at the end, and what the restart from it brings back.
//
// - A No at a checkpoint keeps the page's file as it is and nothing more: the
//   user works on, and a later end that cannot ask (the session's end alone,
//   a save without questions or with error questions only, then the end)
//   keeps the changes in the copy the record names. A No at the save of the
//   session's own end, answered by the end itself, drops them;
// - after every save, answered, cancelled or failed, the restart command the
//   session holds names a record that exists and holds the page as it is
//   (with its copy while it has changes); a save that comes while the
//   program starts too, brought up to date once the start is over;
// - a record whose copy has gone since opens the page from its file, without
//   a message.

#include "shell/recovery_store.h"
#include "shell/session_state.h"
#include "shell/session_state_window.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Last: its X11 headers' macros clash with Qt's names.
#include "session_program.h"

namespace {

using shell_test::KeptWork;
using SessionManager = shell_test::SessionManager;
using SaveType = SessionManager::SaveType;
using Interact = SessionManager::Interact;
using Button = QMessageBox::StandardButton;

// What happens to the program, in order.
struct Step {
    enum Kind {
        // The user deletes another widget of the page.
        Change,
        // A checkpoint (Both, questions allowed), then "save complete".
        Checkpoint,
        // The save before the session's end (Both, questions allowed).
        Shutdown,
        // The same of type Local (a local shutdown with questions).
        LocalShutdown,
        // The save before the end that asks nothing (Local, None), as when
        // the session manager itself is ended.
        ShutdownWithoutQuestions,
        // The save before the end that allows error questions only (Both, Errors).
        ShutdownWithErrorsOnly,
        // Another program cancels the session's end.
        ShutdownCancelled,
        // The session ends (its "Shutdown Immediately" with no save first).
        Die,
    } kind;
    // The answer to the save question; NoButton: none comes.
    Button answer = QMessageBox::NoButton;
};

// Where the restart takes the page from.
enum class Back {
    // Its recovery copy: every change, marked modified.
    FromTheCopy,
    // Its file: the changes saved by a Yes, nothing after them.
    FromTheFile,
};

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    Back back;
};

void PrintTo(const SequenceCase& c, std::ostream* out)
{
    *out << c.name;
}

constexpr Step kChange{Step::Change};
constexpr Step kDie{Step::Die};
constexpr Step kShutdownCancelled{Step::ShutdownCancelled};
constexpr Step kWithoutQuestions{Step::ShutdownWithoutQuestions};
constexpr Step kErrorsOnly{Step::ShutdownWithErrorsOnly};
constexpr Step checkpoint(Button answer)
{
    return {Step::Checkpoint, answer};
}
constexpr Step shutdown(Button answer)
{
    return {Step::Shutdown, answer};
}

// Started by the session from a record, as -session starts it: the record's
// pages come back at the start's own place for them, before the main window
// shows and before the recovery offer.
class RestartedBySession : public CQuillvaneApp {
public:
    explicit RestartedBySession(qv::SessionState state) : m_state(std::move(state)) {}

protected:
    bool ProcessShellCommand(const QStringList&) override
    {
        qv::restore_session_state(*this, m_state);
        return true;
    }

private:
    qv::SessionState m_state;
};

class SessionSequence : public KeptWork {
protected:
    // The session asks for the step's save: its answer ("" for none). The
    // save question is answered with the step's answer.
    std::string SaveOf(const Step& step)
    {
        static const std::string kSaves[] = {
            "",
            SessionManager::SaveYourself(SaveType::Both, false, Interact::Any),
            SessionManager::SaveYourself(SaveType::Both, true, Interact::Any),
            SessionManager::SaveYourself(SaveType::Local, true, Interact::Any),
            SessionManager::SaveYourself(SaveType::Local, true, Interact::None),
            SessionManager::SaveYourself(SaveType::Both, true, Interact::Errors),
        };
        qv_test::ModalAnswer<QMessageBox> question;
        if (step.answer == QMessageBox::NoButton)
            question.ExpectNone();
        else
            question.Arm([&](QMessageBox& box) { box.button(step.answer)->click(); });
        const std::string answer = Save(kSaves[step.kind]);
        EXPECT_EQ(question.Seen(), step.answer == QMessageBox::NoButton ? 0 : 1);
        if (step.answer == QMessageBox::Yes)
            m_saved = m_deletions.size();
        return answer;
    }

    // Does what the step says; false once the program has ended.
    bool Do(const Step& step)
    {
        switch (step.kind) {
        case Step::Change:
            ModifyPage();
            m_deletions.push_back(m_deleted);
            return true;
        case Step::ShutdownCancelled:
            // The program takes it before the session's next message.
            TheSession().Send(SessionManager::kShutdownCancelled);
            return true;
        case Step::Die:
            TheSessionEnds();
            return false;
        default:
            break;
        }
        const std::string answer = SaveOf(step);
        EXPECT_EQ(answer, step.answer == QMessageBox::Cancel ? "save-yourself-done failure" : "save-yourself-done")
            << TheSession().Said();
        if (step.kind == Step::Checkpoint)
            TheSession().Send(SessionManager::kSaveComplete);
        ExpectTheRecordIsUpToDate();
        return true;
    }

    // The restart command the session holds after a save names a record that
    // holds the page as it is: with its copy, holding every change, while it
    // has changes.
    void ExpectTheRecordIsUpToDate()
    {
        m_restart = TheSession().Property(SmRestartCommand);
        ASSERT_EQ(m_restart.size(), 3u) << "no record named; " << TheSession().Said();
        std::string error;
        const std::optional<qv::SessionState> record = qv::read_session_state(m_restart[2], error);
        ASSERT_TRUE(record) << "the restart command names no record: " << error;
        ASSERT_EQ(record->pages.size(), 1u);
        EXPECT_EQ(record->pages[0].path, m_page);
        CQuillvaneDoc& document = *Frame().GetActiveDocument();
        if (!document.IsModified()) {
            EXPECT_EQ(record->pages[0].copy, "");
            return;
        }
        EXPECT_EQ(record->pages[0].copy, App().GetRecovery().CopyOf(document));
        EXPECT_EQ(Missing(record->pages[0].copy), std::vector<std::string>{}) << "the copy lacks a change";
    }

    // The deletions the page of the file lacks (all of them when it cannot be read).
    std::vector<std::string> Missing(const std::string& path) const
    {
        CQuillvaneDoc document(nullptr);
        if (!document.OnOpenDocument(path))
            return m_deletions;
        return Missing(document);
    }
    std::vector<std::string> Missing(CQuillvaneDoc& document) const
    {
        std::vector<std::string> missing;
        for (const std::string& name : m_deletions)
            if (document.GetPage()->FindEntityByName(name) != nullptr)
                missing.push_back(name);
        return missing;
    }

    // Starts the program from the record as the session restarts it; act
    // sees the page it brought back. It then ends without saving.
    void Restart(const qv::SessionState& record, const std::function<void(CQuillvaneDoc*)>& act)
    {
        Stop();
        const int code = RunProgram({}, [&] {
            const std::vector<CChildFrame*> pages = Frame().GetChildren();
            act(pages.size() == 1 ? pages[0]->GetDocument() : nullptr);
            qv_test::ModalAnswer<QMessageBox> question;
            if (Frame().GetActiveDocument() != nullptr && Frame().GetActiveDocument()->IsModified())
                question.Arm([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
            else
                question.ExpectNone();
            Frame().OnCommand(ID_APP_EXIT);
        }, std::make_unique<RestartedBySession>(record));
        EXPECT_EQ(code, 0);
    }

    // The widgets deleted, in order, and how many of them a Yes saved.
    std::vector<std::string> m_deletions;
    std::size_t m_saved = 0;
    // The restart command of the last save.
    std::vector<std::string> m_restart;
};

class SessionSequences : public SessionSequence, public ::testing::TestWithParam<SequenceCase> {};

TEST_P(SessionSequences, KeepWhatTheUserKept)
{
    const SequenceCase& c = GetParam();
    const int code = RunOnPage([&] {
        for (const Step& step : c.steps)
            if (!Do(step) || ::testing::Test::HasFailure())
                break;
    }, std::string("the sequence ") + c.name);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(m_restart.size(), 3u) << "the session holds no record's name";

    // The page's file holds what a Yes saved, and nothing after it.
    const std::vector<std::string> unsaved(m_deletions.begin() + static_cast<std::ptrdiff_t>(m_saved),
                                           m_deletions.end());
    EXPECT_EQ(Missing(m_page), unsaved) << "the file does not hold what was saved";

    // The record the session restarts the program with names the page, by
    // its copy when its changes are kept; no other copy stays.
    std::string error;
    const std::optional<qv::SessionState> record = qv::read_session_state(m_restart[2], error);
    ASSERT_TRUE(record) << error;
    ASSERT_EQ(record->pages.size(), 1u);
    EXPECT_EQ(record->pages[0].path, m_page);
    const std::vector<std::string> copies = Copies();
    if (c.back == Back::FromTheCopy) {
        ASSERT_EQ(copies.size(), 1u) << "the changed page is kept in one copy";
        EXPECT_EQ(record->pages[0].copy, copies[0]);
        EXPECT_EQ(Missing(copies[0]), std::vector<std::string>{}) << "the copy lacks a change";
    } else {
        EXPECT_EQ(record->pages[0].copy, "");
        EXPECT_EQ(copies, std::vector<std::string>{}) << "the dropped changes left their copy";
    }

    // The restart brings the page back: with every change, marked modified,
    // or as its file holds it.
    Restart(*record, [&](CQuillvaneDoc* page) {
        ASSERT_NE(page, nullptr) << "the restart brought no page back";
        EXPECT_EQ(page->GetPathName(), m_page);
        EXPECT_EQ(page->IsModified(), c.back == Back::FromTheCopy);
        EXPECT_EQ(Missing(*page), c.back == Back::FromTheCopy ? std::vector<std::string>{} : unsaved);
    });
    // The restarted program ended normally: no copy of either run stays.
    EXPECT_EQ(Copies(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SessionSequences,
    ::testing::Values(
        // A checkpoint's answer, then each end that cannot ask.
        SequenceCase{"CheckpointYesThenTheEnd", {kChange, checkpoint(QMessageBox::Yes), kDie}, Back::FromTheFile},
        SequenceCase{"CheckpointNoThenTheEnd", {kChange, checkpoint(QMessageBox::No), kDie}, Back::FromTheCopy},
        SequenceCase{"CheckpointCancelThenTheEnd", {kChange, checkpoint(QMessageBox::Cancel), kDie},
                     Back::FromTheCopy},
        SequenceCase{"CheckpointYesThenAnEndWithoutQuestions",
                     {kChange, checkpoint(QMessageBox::Yes), kWithoutQuestions, kDie}, Back::FromTheFile},
        SequenceCase{"CheckpointNoThenAnEndWithoutQuestions",
                     {kChange, checkpoint(QMessageBox::No), kWithoutQuestions, kDie}, Back::FromTheCopy},
        SequenceCase{"CheckpointCancelThenAnEndWithoutQuestions",
                     {kChange, checkpoint(QMessageBox::Cancel), kWithoutQuestions, kDie}, Back::FromTheCopy},
        SequenceCase{"CheckpointYesThenAnEndWithErrorQuestionsOnly",
                     {kChange, checkpoint(QMessageBox::Yes), kErrorsOnly, kDie}, Back::FromTheFile},
        SequenceCase{"CheckpointNoThenAnEndWithErrorQuestionsOnly",
                     {kChange, checkpoint(QMessageBox::No), kErrorsOnly, kDie}, Back::FromTheCopy},
        SequenceCase{"CheckpointCancelThenAnEndWithErrorQuestionsOnly",
                     {kChange, checkpoint(QMessageBox::Cancel), kErrorsOnly, kDie}, Back::FromTheCopy},
        // A shutdown cancelled, by the user or by another program, then the end.
        SequenceCase{"LocalShutdownCancelledThenTheEnd",
                     {kChange, {Step::LocalShutdown, QMessageBox::Cancel}, kShutdownCancelled, kDie},
                     Back::FromTheCopy},
        SequenceCase{"ShutdownNoCancelledByAnotherProgramThenTheEnd",
                     {kChange, shutdown(QMessageBox::No), kShutdownCancelled, kDie}, Back::FromTheCopy},
        // Changes around the checkpoints.
        SequenceCase{"TwoCheckpointsWithAChangeBetween",
                     {kChange, checkpoint(QMessageBox::No), kChange, checkpoint(QMessageBox::No), kDie},
                     Back::FromTheCopy},
        SequenceCase{"ACheckpointSavesAndAChangeFollows",
                     {kChange, checkpoint(QMessageBox::Yes), kChange, checkpoint(QMessageBox::No), kDie},
                     Back::FromTheCopy},
        SequenceCase{"AChangeAfterACheckpointAnsweredNoThenTheEnd",
                     {kChange, checkpoint(QMessageBox::No), kChange, kDie}, Back::FromTheCopy},
        // A No at the save of the session's own end drops the changes.
        SequenceCase{"NoAtTheShutdownDropsTheChanges", {kChange, shutdown(QMessageBox::No), kDie},
                     Back::FromTheFile},
        SequenceCase{"NoAtALocalShutdownDropsTheChanges",
                     {kChange, {Step::LocalShutdown, QMessageBox::No}, kDie}, Back::FromTheFile},
        SequenceCase{"NoAtACheckpointThenNoAtTheShutdownDropsTheChanges",
                     {kChange, checkpoint(QMessageBox::No), kChange, shutdown(QMessageBox::No), kDie},
                     Back::FromTheFile},
        SequenceCase{"YesAtACheckpointThenNoAtTheShutdownDropsTheLaterChanges",
                     {kChange, checkpoint(QMessageBox::Yes), kChange, shutdown(QMessageBox::No), kDie},
                     Back::FromTheFile}),
    [](const ::testing::TestParamInfo<SequenceCase>& p) { return std::string(p.param.name); });

class SessionRecord : public SessionSequence, public ::testing::Test {};

// The session's first save comes while the program starts (a session saves
// each new client at once): the record it names is written then, and holds
// the page once the start is over.
class SavedWhileStarting : public CQuillvaneApp {
protected:
    void StartSplash() override
    {
        CQuillvaneApp::StartSplash();
        shell_test::g_session->Send(SessionManager::SaveYourself(SaveType::Local, false, Interact::None));
        EXPECT_TRUE(shell_test::g_session->WaitFor("save-yourself-done")) << shell_test::g_session->Said();
    }
};

TEST_F(SessionRecord, OfASaveWhileTheProgramStartsIsWrittenAndBroughtUpToDate)
{
    const int code = RunOnPage([&] {
        EXPECT_EQ(TheSession().Reports(), std::vector<std::string>{"save-yourself-done"});
        ExpectTheRecordIsUpToDate();
        Do(kChange);
        Do(kDie);
    }, "the program's end with the session", std::make_unique<SavedWhileStarting>());
    ASSERT_EQ(code, 0);
    ASSERT_EQ(m_restart.size(), 3u);
    std::string error;
    const std::optional<qv::SessionState> record = qv::read_session_state(m_restart[2], error);
    ASSERT_TRUE(record) << error;
    ASSERT_EQ(record->pages.size(), 1u);
    EXPECT_EQ(Missing(record->pages[0].copy), std::vector<std::string>{}) << "the end did not update the record";
}

// A save whose record cannot be written (a file stands where the records'
// folder goes) is a failure, and the restart command names no record rather
// than one that is not there; the next save that can write it names it.
TEST_F(SessionRecord, ThatCannotBeWrittenIsNotNamed)
{
    const std::string folder = qv::session_records_folder();
    const Step checkpointNo = checkpoint(QMessageBox::No);
    const int code = RunOnPage([&] {
        Do(kChange);
        std::filesystem::remove_all(folder);
        qv_test::write_bytes(folder, "a file where the records go");
        EXPECT_EQ(SaveOf(checkpointNo), "save-yourself-done failure") << TheSession().Said();
        EXPECT_EQ(TheSession().Property(SmRestartCommand),
                  std::vector<std::string>{QCoreApplication::applicationFilePath().toStdString()});
        EXPECT_EQ(TheSession().Property(SmDiscardCommand), std::vector<std::string>{});

        std::filesystem::remove(folder);
        EXPECT_TRUE(Do(checkpointNo));
        Do(kDie);
    }, "the program's end with the session");
    EXPECT_EQ(code, 0);
}

// The copy the record names was discarded in another start: the restart
// opens the page from its file, and says nothing of a copy in use.
TEST_F(SessionRecord, WhoseCopyHasGoneOpensThePageFromItsFile)
{
    const int code = RunOnPage([&] {
        Do(kChange);
        Do(kWithoutQuestions);
        Do(kDie);
    }, "the program's end with the session");
    ASSERT_EQ(code, 0);
    std::string error;
    const std::optional<qv::SessionState> record = qv::read_session_state(m_restart.at(2), error);
    ASSERT_TRUE(record) << error;
    ASSERT_EQ(record->pages.size(), 1u);
    ASSERT_FALSE(record->pages[0].copy.empty());
    {
        qv::LeftRuns left;
        left.find(qv::recovery_folder());
        ASSERT_EQ(left.copies().size(), 1u);
        left.discard();
    }
    ASSERT_EQ(Copies(), std::vector<std::string>{});

    // No message comes (an unexpected dialog fails the case).
    Restart(*record, [&](CQuillvaneDoc* page) {
        ASSERT_NE(page, nullptr) << "the restart brought no page back";
        EXPECT_EQ(page->GetPathName(), m_page);
        EXPECT_FALSE(page->IsModified());
        EXPECT_EQ(Missing(*page), m_deletions);
    });
}

} // namespace

int main(int argc, char** argv)
{
    return shell_test::run_session_tests(argc, argv, "shell_session_sequences_test");
}
