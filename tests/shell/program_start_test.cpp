// The two programs as the build makes them, started as a user starts them:
// - where no display can be reached (none named, with QT_QPA_PLATFORM unset
//   or "xcb", or a DISPLAY that does not answer), each says so plainly on
//   stderr, naming what it tried, and ends with exit code 1, not by an abort;
//   of Qt's words only those that name a window system that is missing follow;
//   one that starts without a screen says so too, with its own words;
// - "-h" prints the help and ends, with a display and without one;
// - on an X server of the test's own, quillvane opens the page named after
//   "--" although its name starts with "-" (Qt takes no option after "--"),
//   and the page of a file address with %20 in it; one page opens, and the
//   terminal is told which words did not.

#include "shell/quillvane_app.h"

#include "support/file_bytes.h"
#include "support/shell_command.h"
#include "support/started_program.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "support/x_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qv_test::environment_with;
using qv_test::StartedProgram;

const std::string kQuillvane = QUILLVANE_PROGRAM;
const std::string kBundlery = BUNDLERY_PROGRAM;

// Every variable by which Qt chooses or finds a display.
const std::set<std::string> kDisplayVariables = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"};

struct Ended {
    std::optional<int> exit_code; // none when it did not end by itself
    std::optional<int> signal;    // the signal that ended it
    std::string output;           // its standard output and error
};

// Runs the program to its end, for at most the deadline of a wait, from a
// folder of its own, with the display variables of added only.
Ended run_to_end(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& added)
{
    const qv_test::TempFolder home("qv-program-start");
    std::vector<std::string> environment = {"HOME=" + home.path(), "XDG_CONFIG_HOME=" + (home / "config"),
                                            "XDG_RUNTIME_DIR=" + home.mkdir("runtime")};
    environment.insert(environment.end(), added.begin(), added.end());
    fs::permissions(home / "runtime", fs::perms::owner_all);
    StartedProgram started(program, args,
                           environment_with({"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY",
                                             "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"},
                                            environment),
                           home / "output.txt", home.path());
    if (!started.Started()) {
        ADD_FAILURE() << program << " does not start";
        return {};
    }
    EXPECT_TRUE(qv_test::wait_until([&] { return !started.Running(); }))
        << program << " still runs after " << qv_test::kWaitDeadline.count() << " s";
    return {started.ExitCode(), started.EndingSignal(), qv_test::read_bytes(home / "output.txt")};
}

// The text as a regular expression that matches it alone.
std::string escaped(const std::string& text)
{
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

std::string name_of(const std::string& program)
{
    return fs::path(program).filename().string();
}

TEST(ProgramRunByAUser, WithoutADisplayEachProgramSaysSoAndEndsWithOne)
{
    ASSERT_FALSE(fs::exists("/tmp/.X11-unix/X9999")) << "display :9999 is there, so it cannot stand for one that is not";
    const struct {
        std::vector<std::string> environment;
        std::string tried;  // as the message names it
        std::string reason; // the line of Qt's words after it, "" for none
    } starts[] = {
        {{}, "DISPLAY is not set, WAYLAND_DISPLAY is not set", ""},
        {{"QT_QPA_PLATFORM=xcb"}, "DISPLAY is not set, WAYLAND_DISPLAY is not set, QT_QPA_PLATFORM=xcb", ""},
        {{"DISPLAY=:9999"}, "DISPLAY=:9999, WAYLAND_DISPLAY is not set", ""},
        {{"DISPLAY=:9999", "QT_QPA_PLATFORM=xcb"}, "DISPLAY=:9999, WAYLAND_DISPLAY is not set, QT_QPA_PLATFORM=xcb",
         ""},
        {{"WAYLAND_DISPLAY=wayland-9999"}, "DISPLAY is not set, WAYLAND_DISPLAY=wayland-9999", ""},
        // Only the loader's words tell that this one is not installed.
        {{"QT_QPA_PLATFORM=bogus"}, "DISPLAY is not set, WAYLAND_DISPLAY is not set, QT_QPA_PLATFORM=bogus",
         "Qt: Could not find the Qt platform plugin \"bogus\" in \"\"\n"},
    };
    const struct {
        std::string program;
        std::vector<std::string> args;
    } programs[] = {
        {kQuillvane, {"page.qvb"}},
        {kQuillvane, {}},
        {kBundlery, {"/verif", "archive.zip"}},
        {kBundlery, {}},
    };
    for (const auto& program : programs)
        for (const auto& start : starts) {
            const std::string name = name_of(program.program);
            SCOPED_TRACE(name + " " + (program.args.empty() ? "" : program.args[0]) + " with " + start.tried);
            const Ended ended = run_to_end(program.program, program.args, start.environment);
            EXPECT_EQ(ended.signal, std::nullopt) << ended.output;
            EXPECT_EQ(ended.exit_code, 1) << ended.output;
            // The whole output: nothing of Qt's but the reason.
            EXPECT_EQ(ended.output,
                      name + ": no display could be reached (" + start.tried + "), so no window can open.\n" +
                          start.reason);
        }
}

// A window system that starts but finds no screen (a frame buffer that is
// not there) ends the start the same way, with what it said as the reasons,
// instead of a crash at the first window.
TEST(ProgramRunByAUser, AWindowSystemWithoutAScreenEndsTheStartWithTheMessage)
{
    const std::string platform = "linuxfb:fb=/nonexistent-framebuffer";
    for (const auto& [program, args] : {std::pair<std::string, std::vector<std::string>>{kQuillvane, {}},
                                        {kQuillvane, {"page.qvb"}},
                                        {kBundlery, {}}}) {
        const std::string name = name_of(program);
        SCOPED_TRACE(name + (args.empty() ? "" : " " + args[0]));
        const Ended ended = run_to_end(program, args, {"QT_QPA_PLATFORM=" + platform});
        EXPECT_EQ(ended.signal, std::nullopt) << ended.output;
        EXPECT_EQ(ended.exit_code, 1) << ended.output;
        const std::string first = name + ": no display could be reached (DISPLAY is not set, WAYLAND_DISPLAY is not "
                                         "set, QT_QPA_PLATFORM=" + platform + "), so no window can open.\n";
        EXPECT_EQ(ended.output.substr(0, first.size()), first) << ended.output;
        // Then only the window system's words, each on a line of its own.
        EXPECT_TRUE(std::regex_match(ended.output.substr(std::min(first.size(), ended.output.size())),
                                     std::regex("(Qt: [^\n]*\n)+")))
            << ended.output;
        EXPECT_NE(ended.output.find("/nonexistent-framebuffer"), std::string::npos) << ended.output;
    }
}

// "-h" is answered before any window, whether a display is there or not.
TEST(ProgramRunByAUser, DashHPrintsTheHelpWithAndWithoutADisplay)
{
    const qv_test::XServer server;
    ASSERT_FALSE(server.Display().empty()) << server.Error();
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::vector<std::vector<std::string>> displays = {
        {},
        {"DISPLAY=:9999"},
        {"DISPLAY=" + server.Display(),
         std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":intercept_strndup=0"},
        {"QT_QPA_PLATFORM=offscreen"},
    };
    for (const std::string& program : {kQuillvane, kBundlery})
        for (const std::vector<std::string>& display : displays)
            for (const std::vector<std::string>& args :
                 {std::vector<std::string>{"-h"}, {"--help"}, {"-platform", "xcb", "-h"}}) {
                const std::string name = name_of(program);
                SCOPED_TRACE(name + " " + args.back() + (display.empty() ? "" : " with " + display.front()));
                const Ended ended = run_to_end(program, args, display);
                EXPECT_EQ(ended.exit_code, 0) << ended.output;
                EXPECT_EQ(ended.output.rfind("Usage: " + name + " ", 0), 0u) << ended.output;
                EXPECT_NE(ended.output.find("\n  -h, --help "), std::string::npos) << ended.output;
                EXPECT_NE(ended.output.find("\n  --  "), std::string::npos) << ended.output;
            }
}

// The shown top-level window of that exact title on the display, as xdotool
// finds it; "" for none.
std::string window_titled(const std::string& display, const std::string& title)
{
    const qv_test::ShellResult found = qv_test::run_shell("DISPLAY=" + display + " xdotool search --onlyvisible --name "
                                                          + qv_test::shell_quoted("^" + escaped(title) + "$")
                                                          + " 2>/dev/null");
    return found.exit_code == 0 ? found.output.substr(0, found.output.find('\n')) : std::string();
}

// Seen from outside on an X server: the main window names the page opened.
TEST(ProgramRunByAUser, QuillvaneOpensAPageNamedAfterDashDashAndAPageOfAFileAddress)
{
    const qv_test::XServer server;
    ASSERT_FALSE(server.Display().empty()) << server.Error();
    const qv_test::TempFolder files("qv-program-pages");
    // The sample page with its pictures and PLC project, laid out as it refers to them.
    fs::copy(QV_SOURCE_DIR "/samples/plant", files.mkdir("plant"), fs::copy_options::recursive);
    fs::copy(QV_SOURCE_DIR "/samples/pages/images", files.mkdir("my pages/images"), fs::copy_options::recursive);
    const std::string sample = qv_test::read_bytes(QV_SOURCE_DIR "/samples/pages/sample.qvb");
    files.write("my pages/-plan.qvb", sample);
    files.write("my pages/my page.qvb", sample);
    files.write("my pages/-reverse", sample); // the name of one of Qt's options
    const char* asan = std::getenv("ASAN_OPTIONS");
    const qv_test::TempFolder home("qv-program-home");
    fs::permissions(home.mkdir("runtime"), fs::perms::owner_all);
    const std::vector<std::string> environment = environment_with(
        {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "HOME", "XDG_CONFIG_HOME",
         "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "ASAN_OPTIONS"},
        {"DISPLAY=" + server.Display(), "HOME=" + home.path(), "XDG_CONFIG_HOME=" + (home / "config"),
         "XDG_RUNTIME_DIR=" + (home / "runtime"),
         std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":intercept_strndup=0"});

    const std::string not_opened = "quillvane: Not opened: ";
    const struct {
        std::vector<std::string> args;
        std::string page; // the page's name in the title
        std::string said; // the line the terminal is told, "" for none
    } starts[] = {
        {{"--", "-plan.qvb"}, "-plan.qvb", ""},
        {{"-platform", "xcb", "--", "-plan.qvb"}, "-plan.qvb", ""},
        {{"--", "-reverse"}, "-reverse", ""},
        {{"file://" + files.path() + "/my%20pages/my%20page.qvb"}, "my page.qvb", ""},
        {{"file://localhost" + files.path() + "/my%20pages/-plan.qvb"}, "-plan.qvb", ""},
        // One page opens; the terminal is told which words did not.
        {{"-plan.qvb", "my page.qvb", "--", "-reverse"}, "my page.qvb", not_opened + "'-plan.qvb', '-reverse'. "},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.args.back());
        const std::string title = CQuillvaneApp::MainTitle() + " - " + start.page;
        {
            StartedProgram program(kQuillvane, start.args, environment, home / "output.txt", files / "my pages");
            ASSERT_TRUE(program.Started());
            EXPECT_TRUE(qv_test::wait_until(
                [&] { return !window_titled(server.Display(), title).empty() || !program.Running(); }));
            EXPECT_TRUE(program.Running()) << qv_test::read_bytes(home / "output.txt");
            EXPECT_FALSE(window_titled(server.Display(), title).empty()) << qv_test::read_bytes(home / "output.txt");
            const std::string output = qv_test::read_bytes(home / "output.txt");
            if (start.said.empty())
                EXPECT_EQ(output.find(not_opened), std::string::npos) << output;
            else
                EXPECT_NE(output.find(start.said), std::string::npos) << output;
        }
        // Ended with the scope: its window goes before the next start looks for one.
        EXPECT_TRUE(qv_test::wait_until([&] { return window_titled(server.Display(), title).empty(); }));
    }
}

} // namespace
