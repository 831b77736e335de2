// The applet preview command in the program as main() starts it: enabled
// only for a page in applet mode whose generated page and "Hobrel.jar" lie in
// the export folder; it starts "java -jar Hobrel.jar" as an argument list in
// the export folder through the start the program installs, and tells the
// user when Java cannot be started.

#include "shell_fixture.h"

#include "shell/command_ids.h"
#include "shell/process_launch.h"
#include "shell/shell_texts.h"

#include "foundation/lang_strings.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using shell_test::ShellProgram;

const qv::ProcessLaunch kJavaLaunch{"java", {"-jar", "Hobrel.jar"}, {}};

class AppletPreviewTest : public ShellProgram, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        ASSERT_NE(App().OpenDocumentFile(CopyOfSample()), nullptr);
        exportFolder = Files().mkdir("export folder");
        generated = exportFolder + "/index.html";
        jar = exportFolder + "/Hobrel.jar";
        Page()->SetExportDirectory(exportFolder);
        Page()->SetHtmlMode(false);
        ASSERT_TRUE(Frame().GetActiveDocument()->OnFileSave());
    }

    // A generated page newer than the page file, so no question comes.
    void WriteGeneratedPage()
    {
        Files().write("export folder/index.html", "<html></html>");
        const std::string pageFile = Frame().GetActiveDocument()->GetPathName();
        std::filesystem::last_write_time(generated, std::filesystem::last_write_time(pageFile) + std::chrono::hours(1));
    }
    // Records the launches instead of starting them.
    void RecordLaunches()
    {
        qv::set_process_starter([this](const qv::ProcessLaunch& launch) {
            launches.push_back(launch);
            return startSucceeds;
        });
    }
    bool Enabled() { return Frame().UpdateCommand(ID_PREVIEW_APPLET).enabled; }
    qv::ProcessLaunch JavaInExportFolder() const
    {
        qv::ProcessLaunch launch = kJavaLaunch;
        launch.workingFolder = exportFolder;
        return launch;
    }

    std::string exportFolder;
    std::string generated;
    std::string jar;
    bool startSucceeds = true;
    std::vector<qv::ProcessLaunch> launches;
    qv_test::ScopedSetting<qv::ProcessStarter> starter{qv::process_starter, qv::set_process_starter};
};

TEST_F(AppletPreviewTest, EnabledForAnAppletPageWithItsGeneratedPageAndJar)
{
    struct Case {
        const char* name;
        bool htmlMode;
        bool generatedPage;
        bool jarFile;
        bool enabled;
    };
    const Case cases[] = {
        {"HTML mode", true, true, true, false},
        {"applet mode without the jar", false, true, false, false},
        {"applet mode with the jar", false, true, true, true},
        {"applet mode, nothing generated", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(generated);
        std::filesystem::remove(jar);
        if (c.generatedPage)
            WriteGeneratedPage();
        if (c.jarFile)
            Files().write("export folder/Hobrel.jar", "PK");
        Page()->SetHtmlMode(c.htmlMode);
        EXPECT_EQ(Enabled(), c.enabled);
        EXPECT_EQ(View()->CanPreviewApplet(), c.enabled);
    }
    // A folder by the jar's name is no jar.
    std::filesystem::remove(jar);
    std::filesystem::create_directory(jar);
    EXPECT_FALSE(Enabled());
}

TEST_F(AppletPreviewTest, StartsJavaInTheExportFolder)
{
    WriteGeneratedPage();
    Files().write("export folder/Hobrel.jar", "PK");
    RecordLaunches();

    // Saved and generated since: started at once, nothing asked.
    ASSERT_TRUE(View()->OnCommand(ID_PREVIEW_APPLET));
    EXPECT_EQ(launches, std::vector<qv::ProcessLaunch>{JavaInExportFolder()});
    EXPECT_TRUE(messages.shown.empty());

    // A change not saved: cancelling the save question starts nothing.
    Page()->SetRefresh(Page()->GetRefresh() + 1);
    Page()->SetModified(true);
    messages.answers = {qv::MessageAnswer::Cancel};
    ASSERT_TRUE(View()->OnCommand(ID_PREVIEW_APPLET));
    EXPECT_EQ(launches.size(), 1u);

    // Not saved (No), not generated again (No): the older page is shown.
    messages.shown.clear();
    messages.answers = {qv::MessageAnswer::No, qv::MessageAnswer::No};
    ASSERT_TRUE(View()->OnCommand(ID_PREVIEW_APPLET));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, lang_text(22217));
    EXPECT_EQ(launches.size(), 2u);

    // Java that cannot be started: the user is told.
    startSucceeds = false;
    messages.shown.clear();
    messages.answers = {qv::MessageAnswer::No, qv::MessageAnswer::No};
    ASSERT_TRUE(View()->OnCommand(ID_PREVIEW_APPLET));
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].text, shell_text("java_not_started"));
    EXPECT_EQ(messages.shown[2].icon, qv::MessageIcon::Error);
}

// The start the program installs is a real process start: a "java" on the
// search path gets the arguments in the export folder; none there is told.
TEST_F(AppletPreviewTest, TheInstalledStartRunsJavaFromTheSearchPath)
{
    WriteGeneratedPage();
    Files().write("export folder/Hobrel.jar", "PK");
    ASSERT_TRUE(qv::has_process_starter());

    qv_test::TempFolder bin("qv-java-bin");
    const std::string record = bin / "started.txt";
    // Only the shell's own printf: the search path holds nothing else.
    const std::string java =
        bin.write("java", "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"" + record + "\"\n");
    std::filesystem::permissions(java, std::filesystem::perms::owner_all);
    // The search path holds the one folder while the test runs.
    struct SearchPath {
        QByteArray saved = qgetenv("PATH");
        explicit SearchPath(const std::string& folder) { qputenv("PATH", QByteArray::fromStdString(folder)); }
        ~SearchPath() { qputenv("PATH", saved); }
    } searchPath(bin.path());
    ASSERT_TRUE(View()->OnCommand(ID_PREVIEW_APPLET));
    EXPECT_TRUE(
        qv_test::wait_until([&] { return qv_test::TempFolder::read(record) == exportFolder + "\n-jar\nHobrel.jar\n"; }));
    EXPECT_TRUE(messages.shown.empty());

    std::filesystem::remove(java);
    ASSERT_TRUE(View()->OnCommand(ID_PREVIEW_APPLET));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, shell_text("java_not_started"));
}

} // namespace
