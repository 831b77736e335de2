// What survives each end of the program, each by a real process: this test
// program starts itself as the program, run as main() runs it (the start-up,
// the event loop, the exit), with a state folder, a profile and a page of the
// case's own. The user's part comes as lines of a command file the program
// reads while it runs (recovery_driver below): a label deleted with the
// Delete key, Ctrl+S, File > Exit with the save question answered, a key on
// the recovery offer. The table of ends:
// - SIGKILL once the change's copy is written; SIGKILL while a later copy is
//   being written (the copy before it is whole); SIGSEGV; SIGABRT: the next
//   start offers the copy, Recover opens the page modified, Ctrl+S writes it,
//   and the page's own file was untouched until then;
// - File > Exit answered No, or Yes: nothing is offered.
// Also: a second instance is not offered the copies of a first that runs;
// an untitled page is recovered and saved under a new name.

#include "shell/child_frame.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/quillvane_app.h"
#include "shell/quillvane_doc.h"
#include "shell/recovery.h"
#include "shell/recovery_offer_dialog.h"
#include "shell/recovery_store.h"

#include "foundation/program_options.h"
#include "foundation/qt/no_display_exit.h"
#include "foundation/user_messages.h"
#include "page/uml_control_factory.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/widgets/uml_editor.h"

#include "support/file_bytes.h"
#include "support/started_program.h"
#include "support/temp_folder.h"
#include "support/text_lines.h"
#include "support/wait_until.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The variable that makes this program the program, driven from its folder.
constexpr char kDriveVariable[] = "QV_RECOVERY_DRIVE";
// The offer's first sentence after a run that did not end normally.
constexpr char kCrashed[] = "Quillvane did not end normally last time";
constexpr char kLabelLine[] = "uml_label$VERSION#0,1;POSITION#1,20,300,200,340,;STRARRAY#0,1,New;";

// ---- the program's side -------------------------------------------------------

// Reads the command file of the folder while the program runs and does what
// each new line says, in order; the number of lines done goes to "done".
class RecoveryDriver {
public:
    explicit RecoveryDriver(std::string folder) : m_folder(std::move(folder))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    qv::ScriptedUserMessages messages;

private:
    void Poll()
    {
        // Commands wait for the main window, as the user does.
        const CQuillvaneApp* app = CQuillvaneApp::Instance();
        if (m_busy || app == nullptr || app->GetMainFrame() == nullptr || !app->GetMainFrame()->isVisible())
            return;
        NoteOffer();
        std::vector<std::string> lines;
        std::ifstream in(m_folder + "/commands");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // A command may open a dialog whose loop polls again: one at a time.
        m_busy = true;
        while (m_done < lines.size() && Do(lines[m_done])) {
            ++m_done;
            qv_test::write_bytes(m_folder + "/done.tmp", std::to_string(m_done) + "\n");
            fs::rename(m_folder + "/done.tmp", m_folder + "/done");
        }
        m_busy = false;
    }

    // The rows of an offer on the screen, once per offer.
    void NoteOffer()
    {
        auto* offer = qobject_cast<CRecoveryOfferDlg*>(QApplication::activeModalWidget());
        if (offer == nullptr || offer == m_noted)
            return;
        m_noted = offer;
        std::ofstream out(m_folder + "/offers", std::ios::app);
        // How the offer says the last run ended: its first sentence.
        const std::string intro = offer->findChild<QLabel*>(QStringLiteral("intro"))->text().toStdString();
        out << intro.substr(0, intro.find('.')) << "\n";
        for (int i = 0; i < offer->List()->topLevelItemCount(); ++i)
            out << offer->List()->topLevelItem(i)->text(0).toStdString() << "\n";
        out << "--\n";
    }

    static CMainFrame& Frame() { return *CQuillvaneApp::Instance()->GetMainFrame(); }

    // False: not yet (the line is done on a later look).
    bool Do(const std::string& line)
    {
        std::istringstream words(line);
        std::string command;
        std::string argument;
        words >> command;
        std::getline(words >> std::ws, argument);
        if (command == "delete-first-label") {
            CQuillvaneDoc* document = Frame().GetActiveDocument();
            CUMLEntityContainer* page = document->GetPage();
            for (int i = 0; i < page->GetSize(); ++i)
                if (CUMLEntity* element = page->GetUMLEntity(i); element != nullptr && element->GetType() == "uml_label") {
                    page->SelectEntity(element);
                    QTest::keyClick(page->GetEditor(), Qt::Key_Delete);
                    break;
                }
        } else if (command == "move-first-element") {
            CUMLEntityContainer* page = Frame().GetActiveDocument()->GetPage();
            page->SelectEntity(page->GetAt(0));
            QTest::keyClick(page->GetEditor(), Qt::Key_Right);
        } else if (command == "new-page-with-label") {
            Frame().GetAction(ID_FILE_NEW)->trigger();
            CUMLEntityContainer* page = Frame().GetActiveDocument()->GetPage();
            page->Add(CUMLControlFactory::CreateFromString(kLabelLine));
            page->SetModified(true);
        } else if (command == "stall-writes") {
            // The next copy stops in the middle of its write, until killed.
            const std::string stalled = m_folder + "/stalled";
            qv::set_recovery_write_hook([stalled](const std::string&) {
                qv_test::write_bytes(stalled, "");
                for (;;)
                    pause();
            });
        } else if (command == "answer") {
            messages.answers.push_back(argument == "yes" ? qv::MessageAnswer::Yes : qv::MessageAnswer::No);
        } else if (command == "save-as") {
            messages.files.emplace_back(argument);
            Frame().GetAction(ID_FILE_SAVE)->trigger();
        } else if (command == "save") {
            Frame().GetAction(ID_FILE_SAVE)->trigger();
        } else if (command == "exit") {
            Frame().GetAction(ID_APP_EXIT)->trigger();
        } else if (command == "offer") {
            auto* offer = qobject_cast<CRecoveryOfferDlg*>(QApplication::activeModalWidget());
            if (offer == nullptr)
                return false;
            if (argument == "recover")
                QTest::keyClick(offer, Qt::Key_Return);
            else if (argument == "discard")
                QTest::keyClick(offer, Qt::Key_D, Qt::AltModifier);
            else
                QTest::keyClick(offer, Qt::Key_Escape);
        } else if (command == "settle") {
            // The start has looked for copies to offer.
            return CQuillvaneApp::Instance()->GetRecovery().LookedForLeftCopies();
        } else if (command == "report") {
            Report();
        } else if (command == "segv") {
            std::raise(SIGSEGV);
        } else if (command == "abort") {
            std::abort();
        }
        return true;
    }

    // The open pages: path, title, modified, labels.
    void Report()
    {
        std::ostringstream out;
        for (CChildFrame* child : Frame().GetChildren()) {
            CQuillvaneDoc* document = child->GetDocument();
            int labels = 0;
            CUMLEntityContainer* page = document->GetPage();
            for (int i = 0; i < page->GetSize(); ++i)
                if (CUMLEntity* element = page->GetUMLEntity(i); element != nullptr && element->GetType() == "uml_label")
                    ++labels;
            out << document->GetPathName() << "|" << document->GetTitle() << "|"
                << (document->IsModified() ? "modified" : "saved") << "|" << labels << "\n";
        }
        qv_test::write_bytes(m_folder + "/report", out.str());
    }

    std::string m_folder;
    QTimer m_timer;
    std::size_t m_done = 0;
    bool m_busy = false;
    QPointer<CRecoveryOfferDlg> m_noted;
};

// What main() does, with the driver.
int run_program(int argc, char** argv, const std::string& folder)
{
    qv::ProgramArguments arguments(argc, argv);
    const std::unique_ptr<QApplication> application = qv::make_application<QApplication>("quillvane", arguments);
    std::setlocale(LC_NUMERIC, "C");
    QStringList words;
    for (const std::string& word : arguments.program_words())
        words << QString::fromLocal8Bit(word);
    RecoveryDriver driver(folder);
    qv::ScopedUserMessages answers(driver.messages);
    CQuillvaneApp app;
    app.SetProgramFolder(QV_PROGRAM_DIR);
    return app.Run(words);
}

// ---- the test's side ------------------------------------------------------------

std::string self()
{
    return fs::read_symlink("/proc/self/exe").string();
}

int label_lines(const std::string& text)
{
    int labels = 0;
    for (const std::string& line : qv_test::lines_of(text))
        if (line.rfind("uml_label$", 0) == 0)
            ++labels;
    return labels;
}

// The folders of a case: the page (the sample with its pictures and project),
// the state folder, the profile; and the program started on them.
class Case {
public:
    Case()
    {
        const fs::path samples = fs::path(QV_SOURCE_DIR) / "samples";
        for (const char* folder : {"pages/images", "plant"})
            fs::copy(samples / folder, fs::path(m_files.mkdir(folder)), fs::copy_options::recursive);
        m_page = m_files.write("pages/page.qvb", qv_test::TempFolder::read((samples / "pages/sample.qvb").string()));
        m_files.write("config/KORVESSA/Quillvane.conf", "[Quillvane]\nUILanguage=EN\n");
        fs::permissions(m_files.mkdir("runtime"), fs::perms::owner_all);
    }

    const std::string& Page() const { return m_page; }
    std::string Recovery() const { return m_files / "state/quillvane/recovery"; }
    std::string Folder() const { return m_files.path(); }
    const qv_test::TempFolder& Files() const { return m_files; }

    // The copies in the recovery folder (with their records).
    std::vector<std::string> Copies() const
    {
        std::vector<std::string> copies;
        std::error_code ec;
        for (const auto& run : fs::directory_iterator(Recovery(), ec))
            for (const auto& file : fs::directory_iterator(run.path(), ec))
                if (file.path().extension() == ".qvb" && fs::exists(qv::recovery_record_path(file.path().string())))
                    copies.push_back(file.path().string());
        return copies;
    }

private:
    qv_test::TempFolder m_files{"qv-recovery-ends"};
    std::string m_page;
};

// One run of the program in the case's folders.
class ProgramRun {
public:
    ProgramRun(const Case& c, const std::vector<std::string>& args) : m_drive(c.Files().mkdir("drive-" + std::to_string(++s_runs)))
    {
        const char* asan = std::getenv("ASAN_OPTIONS");
        m_program.emplace(
            self(), args,
            qv_test::environment_with(
                {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR",
                 "SESSION_MANAGER", "ASAN_OPTIONS", kDriveVariable},
                {"QT_QPA_PLATFORM=offscreen", "HOME=" + c.Folder(), "XDG_RUNTIME_DIR=" + (c.Files() / "runtime"),
                 "XDG_CONFIG_HOME=" + (c.Files() / "config"),
                 "XDG_STATE_HOME=" + (c.Files() / "state"), std::string(kDriveVariable) + "=" + m_drive,
                 // A crash ends it as it ends the program, without the sanitizer's report.
                 std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":handle_segv=0:handle_abort=0"}),
            m_drive + "/output.txt", c.Folder());
        EXPECT_TRUE(m_program->Started());
    }

    // Gives the program a command and waits until it is done.
    bool Command(const std::string& line, bool waitDone = true)
    {
        {
            std::ofstream out(m_drive + "/commands", std::ios::app);
            out << line << "\n";
        }
        ++m_given;
        if (!waitDone)
            return true;
        const bool done = qv_test::wait_until([&] {
            return std::atoi(qv_test::read_bytes(m_drive + "/done").c_str()) >= m_given || !m_program->Running();
        });
        EXPECT_TRUE(done && m_program->Running()) << line << ": " << Output();
        return done;
    }

    // The open pages, "path|title|modified|labels" each.
    std::vector<std::string> Pages()
    {
        Command("report");
        return qv_test::lines_of(qv_test::read_bytes(m_drive + "/report"));
    }
    // The rows of every offer shown, each offer ended by "--".
    std::vector<std::string> Offers() const { return qv_test::lines_of(qv_test::read_bytes(m_drive + "/offers")); }
    bool Stalled() const { return fs::exists(m_drive + "/stalled"); }

    void Kill(int signal) { kill(m_program->Pid(), signal); }
    // Waits for the end; its exit code or signal.
    bool Ended()
    {
        return qv_test::wait_until([&] { return !m_program->Running(); });
    }
    std::optional<int> ExitCode() { return m_program->ExitCode(); }
    std::optional<int> Signal() { return m_program->EndingSignal(); }
    std::string Output() const { return qv_test::read_bytes(m_drive + "/output.txt"); }

private:
    static inline int s_runs = 0;
    std::string m_drive;
    std::optional<qv_test::StartedProgram> m_program;
    int m_given = 0;
};

enum class End { KillAfterCopy, KillInWrite, Segv, Abort, ExitNo, ExitYes };

struct EndCase {
    const char* name;
    End end;
    bool offered; // the next start offers the page's copy
};

class RecoveryEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(RecoveryEnds, WhatTheNextStartOffersRecoversAndSaves)
{
    const EndCase& c = GetParam();
    Case files;
    const std::string before = qv_test::read_bytes(files.Page());
    const int labels = label_lines(before);
    ASSERT_GT(labels, 0);
    {
        ProgramRun first(files, {files.Page()});
        ASSERT_TRUE(first.Command("delete-first-label"));
        switch (c.end) {
        case End::KillAfterCopy:
        case End::Segv:
        case End::Abort:
            // Within seconds of the change, without anything else happening.
            ASSERT_TRUE(qv_test::wait_until([&] { return files.Copies().size() == 1; }));
            if (c.end == End::KillAfterCopy)
                first.Kill(SIGKILL);
            else
                first.Command(c.end == End::Segv ? "segv" : "abort", false);
            ASSERT_TRUE(first.Ended());
            EXPECT_EQ(first.Signal(), c.end == End::Segv ? SIGSEGV : c.end == End::Abort ? SIGABRT : SIGKILL);
            break;
        case End::KillInWrite:
        {
            ASSERT_TRUE(qv_test::wait_until([&] { return files.Copies().size() == 1; }));
            const std::string copy = files.Copies().front();
            const std::string whole = qv_test::read_bytes(copy);
            ASSERT_TRUE(first.Command("stall-writes"));
            ASSERT_TRUE(first.Command("move-first-element"));
            ASSERT_TRUE(qv_test::wait_until([&] { return first.Stalled(); })) << first.Output();
            first.Kill(SIGKILL);
            ASSERT_TRUE(first.Ended());
            EXPECT_EQ(qv_test::read_bytes(copy), whole);
            break;
        }
        case End::ExitNo:
        case End::ExitYes:
            ASSERT_TRUE(first.Command(c.end == End::ExitNo ? "answer no" : "answer yes"));
            first.Command("exit", false);
            ASSERT_TRUE(first.Ended());
            EXPECT_EQ(first.ExitCode(), 0) << first.Output();
            break;
        }
    }
    const std::string afterEnd = qv_test::read_bytes(files.Page());
    if (c.end == End::ExitYes)
        EXPECT_EQ(label_lines(afterEnd), labels - 1);
    else
        EXPECT_EQ(afterEnd, before) << "the page's own file changed before Ctrl+S";

    ProgramRun next(files, {files.Page()});
    if (!c.offered) {
        ASSERT_TRUE(next.Command("settle"));
        EXPECT_EQ(next.Pages().size(), 1u);
        EXPECT_TRUE(next.Offers().empty());
        EXPECT_TRUE(files.Copies().empty());
        return;
    }
    ASSERT_TRUE(next.Command("offer recover"));
    EXPECT_EQ(next.Offers(), (std::vector<std::string>{kCrashed, "page.qvb", "--"}));
    // The copy holds the deletion; a write cut short (of the move after it) left it whole.
    const int recovered = labels - 1;
    EXPECT_EQ(next.Pages(), std::vector<std::string>{files.Page() + "|page.qvb|modified|" + std::to_string(recovered)});
    EXPECT_EQ(qv_test::read_bytes(files.Page()), before);
    ASSERT_TRUE(next.Command("save"));
    EXPECT_EQ(label_lines(qv_test::read_bytes(files.Page())), recovered);
    EXPECT_EQ(next.Pages(), std::vector<std::string>{files.Page() + "|page.qvb|saved|" + std::to_string(recovered)});
    EXPECT_TRUE(files.Copies().empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, RecoveryEnds,
                         ::testing::Values(EndCase{"KillAfterTheCopy", End::KillAfterCopy, true},
                                           EndCase{"KillDuringTheWrite", End::KillInWrite, true},
                                           EndCase{"SegmentationFault", End::Segv, true},
                                           EndCase{"Abort", End::Abort, true},
                                           EndCase{"ExitAnsweredNo", End::ExitNo, false},
                                           EndCase{"ExitAnsweredYes", End::ExitYes, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(RecoveryInstances, ASecondInstanceIsNotOfferedTheCopiesOfOneThatRuns)
{
    Case files;
    ProgramRun first(files, {files.Page()});
    ASSERT_TRUE(first.Command("delete-first-label"));
    ASSERT_TRUE(qv_test::wait_until([&] { return files.Copies().size() == 1; }));
    {
        ProgramRun second(files, {});
        ASSERT_TRUE(second.Command("settle"));
        EXPECT_TRUE(second.Pages().empty());
        EXPECT_TRUE(second.Offers().empty());
    }
    first.Kill(SIGKILL);
    ASSERT_TRUE(first.Ended());
    ProgramRun third(files, {});
    ASSERT_TRUE(third.Command("offer later"));
    EXPECT_EQ(third.Offers(), (std::vector<std::string>{kCrashed, "page.qvb", "--"}));
    EXPECT_EQ(files.Copies().size(), 1u);
}

TEST(RecoveryUntitled, AnUntitledPageIsRecoveredAndSavedUnderANewName)
{
    Case files;
    {
        ProgramRun first(files, {});
        ASSERT_TRUE(first.Command("new-page-with-label"));
        ASSERT_TRUE(qv_test::wait_until([&] { return files.Copies().size() == 1; }));
        first.Kill(SIGKILL);
        ASSERT_TRUE(first.Ended());
    }
    ProgramRun next(files, {});
    ASSERT_TRUE(next.Command("offer recover"));
    EXPECT_EQ(next.Offers(), (std::vector<std::string>{kCrashed, "untitled (Page1)", "--"}));
    EXPECT_EQ(next.Pages(), std::vector<std::string>{"|Page1|modified|1"});
    const std::string named = files.Files() / "pages/named.qvb";
    ASSERT_TRUE(next.Command("save-as " + named));
    EXPECT_EQ(label_lines(qv_test::read_bytes(named)), 1);
    EXPECT_EQ(next.Pages(), std::vector<std::string>{named + "|named.qvb|saved|1"});
    EXPECT_TRUE(files.Copies().empty());
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* folder = std::getenv(kDriveVariable); folder != nullptr && folder[0] != '\0')
        return run_program(argc, argv, folder);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
