// Recent pages in the program as main() starts it: a page saved under a new
// name goes to the top of the list, whether File > Save, File > Save As or
// one of the questions that offer to save (closing the page, leaving the
// program, previewing it in the browser) saved it.

#include "shell_fixture.h"

#include "shell/command_ids.h"
#include "shell/desktop_open.h"

#include "support/scoped_value.h"
#include "widgets/uml_entity_label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

class RecentPages : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        // Opening a page puts it on the list.
        opened = CopyOfSample();
        ASSERT_NE(App().OpenDocumentFile(opened), nullptr);
        ASSERT_EQ(Recent(), std::vector<std::string>{opened});
    }
    std::vector<std::string> Recent() { return App().GetRecentFiles().GetFiles(); }

    std::string opened;
    qv_test::ScopedSetting<qv::DesktopOpener> opener{qv::desktop_opener, qv::set_desktop_opener,
                                                     [](const std::string&) { return true; }};
};

TEST_F(RecentPages, EverySaveOfAnUntitledPagePutsItAtTheTop)
{
    struct Case {
        const char* name;
        std::vector<qv::MessageAnswer> answers; // the save question's Yes first
        std::function<void(RecentPages&)> save;
    };
    const Case cases[] = {
        {"File > Save", {}, [](RecentPages& t) { t.Frame().OnCommand(ID_FILE_SAVE); }},
        {"File > Save As", {}, [](RecentPages& t) { t.Frame().OnCommand(ID_FILE_SAVE_AS); }},
        {"the close question", {qv::MessageAnswer::Yes}, [](RecentPages& t) { EXPECT_TRUE(t.CloseActivePage()); }},
        // Then the page file is newer than the generated page: No, do not
        // generate it again.
        {"the browser preview's save question",
         {qv::MessageAnswer::Yes, qv::MessageAnswer::No},
         [](RecentPages& t) { EXPECT_TRUE(t.View()->OnCommand(ID_PREVIEW_BROWSER)); }},
        // Last: it closes the window.
        {"the exit question", {qv::MessageAnswer::Yes}, [](RecentPages& t) { EXPECT_TRUE(t.Frame().close()); }},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuillvaneDoc* untitled = App().OnFileNew();
        ASSERT_NE(untitled, nullptr);
        Page()->Add(std::make_unique<CUMLEntityLabel>());
        Page()->SetModified(true);
        // An earlier generation, so that the preview command is enabled.
        const std::string exportFolder = Files().mkdir("export" + std::to_string(round));
        Page()->SetExportDirectory(exportFolder);
        const std::string generated = Files().write("export" + std::to_string(round) + "/index.html", "<html></html>");
        std::filesystem::last_write_time(generated, std::filesystem::last_write_time(generated) - std::chrono::hours(1));

        const std::string saved = Files() / ("saved" + std::to_string(round++) + ".qvb");
        messages.shown.clear();
        messages.answers = c.answers;
        messages.files = {saved};
        c.save(*this);
        EXPECT_TRUE(messages.answers.empty()) << "every question was asked";
        EXPECT_TRUE(messages.files.empty()) << "the name was asked";
        ASSERT_TRUE(std::filesystem::exists(saved));
        const std::vector<std::string> recent = Recent();
        ASSERT_FALSE(recent.empty());
        EXPECT_EQ(recent.front(), saved);
        EXPECT_NE(std::find(recent.begin(), recent.end(), opened), recent.end());
    }
}

} // namespace
