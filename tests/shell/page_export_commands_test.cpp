// The page view's export commands in the program as main() starts it: the
// generate command writes the sample page's export as stored, the browser
// preview opens the generated page (asking first when the page changed), and
// the text editor gets the page as one argument.

#include "shell_fixture.h"

#include "shell/command_ids.h"
#include "shell/desktop_open.h"
#include "shell/process_launch.h"
#include "shell/text_editor_launch.h"

#include "foundation/lang_strings.h"
#include "support/file_bytes.h"
#include "support/modal_answer.h"
#include "support/scoped_value.h"
#include "webexport/qt/plc_summary_dlg.h"
#include "widgets/uml_entity_label.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

class PageExportCommands : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        ASSERT_NE(App().OpenDocumentFile(CopyOfSample()), nullptr);
        exportFolder = Files() / "export";
        // What the export settings dialog would store.
        Page()->SetExportDirectory(exportFolder);
        Page()->SetShowExportDialog(0);
        Page()->SetQuietExport(1);
        Page()->SetConnectionMode(1);
        qv::set_desktop_opener([this](const std::string& path) {
            opened.push_back(path);
            return true;
        });
        qv::set_process_starter([this](const qv::ProcessLaunch& launch) {
            launches.push_back(launch);
            return true;
        });
    }
    bool Enabled(unsigned id) { return Frame().UpdateCommand(id).enabled; }
    // A complete export ends with its summary: the user closes it.
    void CloseTheSummary()
    {
        summary.Arm([](CSeznamExportuDlg& dialog) { dialog.reject(); });
    }

    // Runs the command that hands `path` to the desktop's opener once for
    // each way the opener can end. A started opener is not yet an opened
    // file: only when it ends reporting that no program took the path is the
    // user told, naming the path. With `exists` false the path is gone before
    // the command runs: nothing goes to the opener, and the user is told.
    void ExpectToldWhenNoProgramTakes(unsigned command, const std::string& path, bool exists = true)
    {
        const struct {
            const char* name;
            bool started;
            std::optional<int> exitCode; // how the opener ends
            bool told;
        } cases[] = {
            {"a program took it", true, 0, false},
            {"no program for it", true, 3, true},
            {"the opener failed", true, 4, true},
            {"the opener crashed", true, std::nullopt, true},
            {"no opener installed", false, std::nullopt, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<qv::ProcessLaunch> watched;
            qv::ProcessEnded ended;
            qv::set_process_watcher([&](const qv::ProcessLaunch& launch, qv::ProcessEnded onEnd) {
                watched.push_back(launch);
                ended = std::move(onEnd);
                return c.started;
            });
            messages.shown.clear();
            ASSERT_TRUE(View()->OnCommand(command));
            if (!exists) {
                EXPECT_TRUE(watched.empty());
            } else {
                ASSERT_EQ(watched.size(), 1u);
                EXPECT_EQ(watched[0].program, "xdg-open");
                EXPECT_EQ(watched[0].arguments, std::vector<std::string>{path});
            }
            if (c.started && ended) {
                EXPECT_TRUE(messages.shown.empty()) << "nothing is said before the opener ends";
                ended(c.exitCode);
            }
            const bool told = c.told || !exists;
            ASSERT_EQ(messages.shown.size(), told ? 1u : 0u);
            if (told) {
                EXPECT_NE(messages.shown[0].text.find(path), std::string::npos) << messages.shown[0].text;
                EXPECT_EQ(messages.shown[0].icon, qv::MessageIcon::Error);
            }
        }
    }

    qv_test::ModalAnswer<CSeznamExportuDlg> summary;
    qv_test::ScopedSetting<qv::DesktopOpener> opener{qv::desktop_opener, qv::set_desktop_opener};
    qv_test::ScopedSetting<qv::ProcessStarter> starter{qv::process_starter, qv::set_process_starter};
    qv_test::ScopedSetting<qv::ProcessWatcher> watcher{qv::process_watcher, qv::set_process_watcher};

    std::string exportFolder;
    std::vector<std::string> opened;
    std::vector<qv::ProcessLaunch> launches;
};

// "Open the export folder" hands the folder to the desktop's opener as one
// argument, and tells the user which folder when no program took it or it is
// missing.
TEST_F(PageExportCommands, OpeningTheExportFolderTellsWhenNoProgramTookIt)
{
    const std::string folder = Files().mkdir("web \"export\" $(rm -rf ~); ok");
    Page()->SetExportDirectory(folder);
    qv::set_desktop_opener({});
    ExpectToldWhenNoProgramTakes(ID_OPEN_EXPORT_FOLDER, folder);
    std::filesystem::remove_all(folder);
    ExpectToldWhenNoProgramTakes(ID_OPEN_EXPORT_FOLDER, folder, false);
}

// The browser preview tells in the same words when no program can show the
// generated page.
TEST_F(PageExportCommands, BrowserPreviewTellsWhenNoProgramShowsThePage)
{
    messages.answers = {qv::MessageAnswer::No};
    CloseTheSummary();
    ASSERT_TRUE(View()->OnCommand(ID_GENERATE_PAGE));
    qv::set_desktop_opener({});
    ExpectToldWhenNoProgramTakes(ID_PREVIEW_BROWSER, exportFolder + "/index.html");
}

TEST_F(PageExportCommands, GenerateWritesTheStoredExport)
{
    EXPECT_FALSE(Enabled(ID_PREVIEW_BROWSER));
    // The link line has no element form: go on when asked whether to stop.
    messages.answers = {qv::MessageAnswer::No};
    CloseTheSummary();
    ASSERT_TRUE(View()->OnCommand(ID_GENERATE_PAGE));
    EXPECT_EQ(qv_test::read_bytes(exportFolder + "/index.html"),
              qv_test::read_bytes(std::string(QV_SOURCE_DIR) + "/tests/webexport/expected/sample_index.html"));
    EXPECT_TRUE(std::filesystem::exists(exportFolder + "/viz.js"));
    EXPECT_TRUE(std::filesystem::exists(exportFolder + "/viz.css"));
    EXPECT_TRUE(std::filesystem::exists(exportFolder + "/index.efl"));
    EXPECT_TRUE(Enabled(ID_PREVIEW_BROWSER));
    EXPECT_TRUE(Enabled(ID_OPEN_IN_TEXT_EDITOR));
}

TEST_F(PageExportCommands, BrowserPreviewOpensTheGeneratedPage)
{
    messages.answers = {qv::MessageAnswer::No};
    CloseTheSummary();
    ASSERT_TRUE(View()->OnCommand(ID_GENERATE_PAGE));
    const std::string generated = exportFolder + "/index.html";

    // Saved and unchanged since: opened as it is, nothing asked.
    messages.shown.clear();
    ASSERT_TRUE(View()->OnCommand(ID_PREVIEW_BROWSER));
    EXPECT_EQ(opened, std::vector<std::string>{generated});
    EXPECT_TRUE(messages.shown.empty());

    // A change not saved: the save question (No), then whether to generate
    // again (Yes), the export's own question (No: go on), then the page.
    Page()->Add(std::make_unique<CUMLEntityLabel>());
    Page()->SetModified(true);
    messages.shown.clear();
    messages.answers = {qv::MessageAnswer::No, qv::MessageAnswer::Yes, qv::MessageAnswer::No};
    CloseTheSummary();
    ASSERT_TRUE(View()->OnCommand(ID_PREVIEW_BROWSER));
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[1].text, lang_text(22217));
    EXPECT_EQ(opened.size(), 2u);
    const std::string text = qv_test::read_bytes(generated);
    EXPECT_NE(text.find("kv txt", text.find("kv txt") + 1), std::string::npos); // the new label

    // The page file saved after the generation: asked with 22218; No opens the older page.
    std::filesystem::last_write_time(generated, std::filesystem::last_write_time(generated) - std::chrono::hours(1));
    ASSERT_TRUE(Frame().GetActiveDocument()->OnFileSave());
    messages.shown.clear();
    messages.answers = {qv::MessageAnswer::No};
    ASSERT_TRUE(View()->OnCommand(ID_PREVIEW_BROWSER));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, lang_text(22218));
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(PageExportCommands, TextEditorGetsThePageAsOneArgument)
{
    messages.answers = {qv::MessageAnswer::No};
    CloseTheSummary();
    ASSERT_TRUE(View()->OnCommand(ID_GENERATE_PAGE));
    ASSERT_TRUE(View()->OnCommand(ID_OPEN_IN_TEXT_EDITOR));
    for (const qv::ProcessLaunch& launch : launches)
        EXPECT_EQ(launch.arguments, std::vector<std::string>{exportFolder + "/index.html"});

    // Which editor: the program folder's own, else the first desktop editor found.
    const std::string page = "/pages/it's \"my\" page; rm -rf.html";
    struct Case {
        bool shipped;
        std::vector<std::string> onPath;
        const char* program; // null: none found
    };
    const Case cases[] = {
        {true, {"gedit"}, "/prog/tools/texteditor"},
        {false, {"kate", "gedit"}, "/usr/bin/gedit"},
        {false, {"mousepad"}, "/usr/bin/mousepad"},
        {false, {}, nullptr},
    };
    for (const Case& c : cases) {
        const auto launch = qv::text_editor_launch(
            "/prog", page,
            [&c](const std::string& name) {
                for (const std::string& found : c.onPath) {
                    if (found == name)
                        return "/usr/bin/" + name;
                }
                return std::string();
            },
            [&c](const std::string&) { return c.shipped; });
        ASSERT_EQ(launch.has_value(), c.program != nullptr);
        if (launch) {
            EXPECT_EQ(launch->program, c.program);
            EXPECT_EQ(launch->arguments, std::vector<std::string>{page});
        }
    }
}

} // namespace
