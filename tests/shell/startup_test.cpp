// The program's start-up and exit: the order of its steps, a start with and
// without a page file, a missing language bundle, the language that names
// the bundle, and the settings written at exit only when they changed.

#include "shell_fixture.h"

#include "shell/command_ids.h"
#include "shell/settings_dialog.h"

#include "foundation/lang_strings.h"

#include "foundation/widgets/qt_dialog_messages.h"
#include "support/modal_answer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>
#include <QFileInfo>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

// Records each step of the start-up as it runs.
class RecordingApp : public CQuillvaneApp {
public:
    std::vector<std::string> steps;
    // What the bundle folder was when the texts were loaded.
    std::string bundleAtTexts;

protected:
    void SetRegistryKey() override
    {
        steps.push_back("registry key");
        CQuillvaneApp::SetRegistryKey();
    }
    void LoadStdProfileSettings() override
    {
        steps.push_back("recent files");
        CQuillvaneApp::LoadStdProfileSettings();
    }
    void LoadSettings() override
    {
        steps.push_back("settings");
        CQuillvaneApp::LoadSettings();
    }
    bool LoadLanguageBundle() override
    {
        steps.push_back("language bundle");
        return CQuillvaneApp::LoadLanguageBundle();
    }
    void StartSplash() override
    {
        steps.push_back("splash");
        CQuillvaneApp::StartSplash();
    }
    void LoadLanguageTexts() override
    {
        steps.push_back("language texts");
        CQuillvaneApp::LoadLanguageTexts();
        bundleAtTexts = lang_bundle_folder();
    }
    void RegisterDocumentClasses() override
    {
        steps.push_back("element classes");
        CQuillvaneApp::RegisterDocumentClasses();
    }
    bool CreateMainFrame() override
    {
        steps.push_back("main window");
        return CQuillvaneApp::CreateMainFrame();
    }
    bool ProcessShellCommand(const QStringList& arguments) override
    {
        steps.push_back("command line");
        return CQuillvaneApp::ProcessShellCommand(arguments);
    }
    void ShowMainWindow() override
    {
        steps.push_back("show");
        CQuillvaneApp::ShowMainWindow();
    }
};

class StartupTest : public ShellProgram, public ::testing::Test {
protected:
    void UseProgramFolder(const std::string& folder) { m_programFolder = folder; }

    // The settings command, the language of that index chosen, then OK or Cancel.
    void ChooseLanguageInSettings(int index, bool ok)
    {
        qv_test::ModalAnswer<CMainFramePropDlg> answer([index, ok](CMainFramePropDlg& settings) {
            settings.LanguageList()->setCurrentIndex(index);
            if (ok)
                settings.accept();
            else
                settings.reject();
        });
        Frame().OnCommand(ID_SETTINGS);
        ASSERT_EQ(answer.Seen(), 1);
    }
};

TEST_F(StartupTest, StepsRunInOrderAndAStartWithoutArgumentsOpensNoPage)
{
    auto app = std::make_unique<RecordingApp>();
    RecordingApp* recorder = app.get();
    ASSERT_TRUE(Start({}, std::move(app)));

    EXPECT_EQ(recorder->steps,
              (std::vector<std::string>{"registry key", "recent files", "settings", "language bundle", "splash",
                                        "language texts", "element classes", "main window", "command line",
                                        "show"}));
    EXPECT_EQ(App().ExitCode(), 0);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(Frame().windowTitle().toStdString(), "KORVESSA Quillvane 3.003");
    EXPECT_TRUE(Frame().GetChildren().empty());
    EXPECT_NE(App().m_pSplash, nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StartupTest, APageFileArgumentOpensThePageInAChildWindow)
{
    const std::string page = CopyOfSample("boiler room.qvb");
    ASSERT_TRUE(Start({QString::fromStdString(page)}));

    ASSERT_EQ(Frame().GetChildren().size(), 1u);
    CQuillvaneDoc* document = Frame().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPathName(), page);
    EXPECT_GT(document->GetPage()->GetSize(), 0);
    EXPECT_EQ(Frame().windowTitle().toStdString(), "KORVESSA Quillvane 3.003 - boiler room.qvb");
    EXPECT_EQ(App().GetRecentFiles().GetFiles(), std::vector<std::string>{page});
}

// The page is refused with its reason and the program goes on without it
// (the real message box at start: program_windows_test).
TEST_F(StartupTest, APageFileArgumentThatCannotBeOpenedIsRefusedAndTheProgramGoesOn)
{
    const std::string missing = Files() / "missing.qvb";
    EXPECT_TRUE(Start({QString::fromStdString(missing)}));
    EXPECT_EQ(App().ExitCode(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(missing), std::string::npos) << messages.shown[0].text;
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(Frame().GetChildren().empty());
}

// The words that name the page: "--" ends the options, so that a page whose
// name starts with "-" opens after it; a file address of this computer opens
// its page; an address of another computer or kind, or one that names no
// file, is refused with the message of a page that cannot be opened, and the
// program goes on without a page. One page opens: the words that do not,
// options that Qt left included, are named on the terminal.
TEST_F(StartupTest, TheCommandLineNamesOnePageByPathOrFileAddressAndDashDashEndsTheOptions)
{
    const std::string plan = CopyOfSample("-plan.qvb");
    const std::string spaced = CopyOfSample("my page.qvb");
    const std::string folder = SampleCopyFolder();
    const qv_test::ScopedSetting<std::filesystem::path> current_folder(
        [] { return std::filesystem::current_path(); },
        [](const std::filesystem::path& path) { std::filesystem::current_path(path); }, folder);

    const std::string not_local = "Only a page file on this computer can be opened";
    const std::string no_file = "The address names no file.";
    const std::string far_address = "file://fileserver.invalid/pages/page.qvb";
    const std::string web_address = "https://example.com/page.qvb";
    const std::string bad_address = "file://" + folder + "/my%2page.qvb";
    const std::string after = ". The command line opens one page; a page whose name starts with \"-\" goes after --.\n";
    const struct {
        QStringList args;
        std::string opened; // the page open afterwards, "" for none
        std::string named;  // what the one message shown names, "" for no message
        std::string reason; // and a part of its reason
        std::string said;   // what the terminal is told
    } cases[] = {
        {{"--", "-plan.qvb"}, plan, "", "", ""},
        {{"-plan.qvb"}, "", "", "", "quillvane: Not opened: '-plan.qvb'" + after}, // an option, not ours
        {{"-x", "--", "-plan.qvb", "my page.qvb"}, plan, "", "", "quillvane: Not opened: '-x', 'my page.qvb'" + after},
        {{"my page.qvb", "-plan.qvb", "--", "-plan.qvb"}, spaced, "", "",
         "quillvane: Not opened: '-plan.qvb', '-plan.qvb'" + after},
        {{"--", "--"}, "", folder + "/--", "", ""}, // a page of that name, which is missing
        {{QString::fromStdString("file://" + folder + "/my%20page.qvb"), "missing.qvb"}, spaced, "", "",
         "quillvane: Not opened: 'missing.qvb'" + after},
        {{QString::fromStdString("file://localhost" + folder + "/my%20page.qvb")}, spaced, "", "", ""},
        {{"--", QString::fromStdString("file://" + folder + "/-plan.qvb")}, plan, "", "", ""},
        {{QString::fromStdString(far_address), "my page.qvb"}, "", far_address, not_local,
         "quillvane: Not opened: 'my page.qvb'" + after},
        {{QString::fromStdString(web_address)}, "", web_address, not_local, ""},
        {{QString::fromStdString(bad_address)}, "", bad_address, no_file, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        Stop();
        messages.shown.clear();
        std::ostringstream said;
        {
            const qv_test::ScopedSetting<std::streambuf*> terminal(
                [] { return std::cerr.rdbuf(); }, [](std::streambuf* buffer) { std::cerr.rdbuf(buffer); },
                said.rdbuf());
            ASSERT_TRUE(Start(c.args));
        }
        EXPECT_EQ(said.str(), c.said);
        EXPECT_EQ(App().ExitCode(), 0);
        CQuillvaneDoc* document = Frame().GetActiveDocument();
        EXPECT_EQ(document != nullptr ? document->GetPathName() : std::string(), c.opened);
        EXPECT_EQ(Frame().GetChildren().size(), c.opened.empty() ? 0u : 1u);
        if (c.named.empty()) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        EXPECT_EQ(messages.shown.size(), 1u);
        if (messages.shown.empty())
            continue;
        const std::string& text = messages.shown[0].text;
        EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Error);
        EXPECT_EQ(text.rfind("The page cannot be opened:\n" + c.named + "\n\n", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
}

TEST_F(StartupTest, TheLanguageSettingNamesTheBundle)
{
    for (const char* language : {"CZ", "EN"}) {
        SCOPED_TRACE(language);
        QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", language);
        Stop();
        auto app = std::make_unique<RecordingApp>();
        RecordingApp* recorder = app.get();
        ASSERT_TRUE(Start({}, std::move(app)));
        EXPECT_EQ(QFileInfo(QString::fromStdString(recorder->bundleAtTexts)).fileName().toStdString(),
                  std::string("Quillvaneres") + language);
    }
}

// Qt's own texts follow the interface language: the standard buttons of the
// program's message boxes read Czech under the Czech interface, Cancel with
// the word of the program's own dialogs and, as Yes and No, an access key.
TEST_F(StartupTest, QtsOwnButtonsSpeakTheInterfaceLanguage)
{
    const auto button_texts = [] {
        const std::unique_ptr<QMessageBox> box = qv::make_message_box(
            "?", "Quillvane", qv::MessageButtons::YesNoCancel, qv::MessageIcon::Question, nullptr);
        return std::vector<std::string>{box->button(QMessageBox::Yes)->text().toStdString(),
                                        box->button(QMessageBox::No)->text().toStdString(),
                                        box->button(QMessageBox::Cancel)->text().toStdString()};
    };
    QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", "CZ");
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_EQ(button_texts(), (std::vector<std::string>{"&Ano", "&Ne", "&Storno"}));

    QSettings("KORVESSA", "Quillvane").setValue("Quillvane/UILanguage", "EN");
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_EQ(button_texts(), (std::vector<std::string>{"&Yes", "&No", "&Cancel"}));
}

TEST_F(StartupTest, AMissingBundleEndsTheStartWithAMessageInBothLanguages)
{
    const qv_test::TempFolder empty("qv-no-bundle");
    UseProgramFolder(empty.path());
    auto app = std::make_unique<RecordingApp>();
    RecordingApp* recorder = app.get();

    EXPECT_FALSE(Start({}, std::move(app)));

    EXPECT_EQ(App().ExitCode(), 1);
    EXPECT_EQ(App().GetMainFrame(), nullptr);
    EXPECT_EQ(recorder->steps.back(), "language bundle");
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Error);
    EXPECT_NE(text.find("nelze načíst"), std::string::npos) << text;
    EXPECT_NE(text.find("cannot be read"), std::string::npos) << text;
    EXPECT_NE(text.find(empty.path() + "/QuillvaneresEN"), std::string::npos) << text;
    EXPECT_EQ(text.find("???"), std::string::npos) << text;
}

// The profile file's bytes and modification time: a profile written again
// with the same values has a new time.
std::string profile_bytes(const std::string& file)
{
    const auto time = std::filesystem::last_write_time(file).time_since_epoch().count();
    return std::to_string(time) + "\n" + qv_test::TempFolder::read(file);
}

TEST_F(StartupTest, ExitWritesTheSettingsOnlyWhenTheyChanged)
{
    QSettings("KORVESSA", "Quillvane").setValue("Quillvane/PathDirectoryPic", "/pictures");
    QSettings("KORVESSA", "Quillvane").sync();
    // An hour old, so a write shows in the time however soon it follows.
    std::filesystem::last_write_time(ProfileFile(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

    // Unchanged: the profile is not written.
    ASSERT_TRUE(Start());
    const std::string before = profile_bytes(ProfileFile());
    ASSERT_FALSE(before.empty());
    App().ExitInstance();
    EXPECT_EQ(profile_bytes(ProfileFile()), before);

    // Cancelled in the settings dialog: still unchanged.
    Stop();
    ASSERT_TRUE(Start());
    ChooseLanguageInSettings(0, false);
    App().ExitInstance();
    EXPECT_EQ(profile_bytes(ProfileFile()), before);

    // "CZ" chosen with OK: written at exit, not before.
    Stop();
    ASSERT_TRUE(Start());
    ChooseLanguageInSettings(0, true);
    EXPECT_EQ(profile_bytes(ProfileFile()), before);
    EXPECT_EQ(lang_text(22078), "Main toolbar"); // the texts change at the next start only
    App().ExitInstance();
    EXPECT_EQ(QSettings("KORVESSA", "Quillvane").value("Quillvane/UILanguage").toString(), "CZ");
    EXPECT_EQ(QSettings("KORVESSA", "Quillvane").value("Quillvane/PathDirectoryPic").toString(), "/pictures");
}

} // namespace
