// A start without a reachable display: what was tried, the message that says
// so, and the message handler that puts that message and exit code 1 in
// place of the window system's fatal message and abort.

#include "foundation/no_display_message.h"
#include "foundation/qt/no_display_exit.h"
#include "support/command_line_words.h"

#include <QLoggingCategory>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using qv::DisplayAttempt;

TEST(NoDisplayMessage, NamesWhatWasTried)
{
    const struct {
        std::vector<const char*> args;
        std::map<std::string, std::string> environment;
        std::vector<std::string> reasons;
        std::string message;
    } cases[] = {
        {{}, {}, {},
         "prog: no display could be reached (DISPLAY is not set, WAYLAND_DISPLAY is not set), so no window can open.\n"},
        {{}, {{"DISPLAY", ":9999"}}, {"could not connect to display :9999"},
         "prog: no display could be reached (DISPLAY=:9999, WAYLAND_DISPLAY is not set), so no window can open.\n"
         "Qt: could not connect to display :9999\n"},
        {{"page.qvb"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-9"}, {"QT_QPA_PLATFORM", "wayland"}}, {},
         "prog: no display could be reached (DISPLAY is empty, WAYLAND_DISPLAY=wayland-9, QT_QPA_PLATFORM=wayland), "
         "so no window can open.\n"},
        // An empty QT_QPA_PLATFORM leaves the choice to Qt.
        {{}, {{"QT_QPA_PLATFORM", ""}}, {},
         "prog: no display could be reached (DISPLAY is not set, WAYLAND_DISPLAY is not set), so no window can open.\n"},
        // The command line goes before the environment, as in Qt.
        {{"-platform", "xcb", "-display", ":5"}, {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}, {"a", "b"},
         "prog: no display could be reached (-display :5, DISPLAY=:0, WAYLAND_DISPLAY is not set, -platform xcb), "
         "so no window can open.\nQt: a\nQt: b\n"},
        // Words after "--" are no options.
        {{"--", "-platform", "xcb"}, {}, {},
         "prog: no display could be reached (DISPLAY is not set, WAYLAND_DISPLAY is not set), so no window can open.\n"},
    };
    for (const auto& c : cases) {
        const qv_test::CommandLineWords line = qv_test::command_line_words(c.args);
        std::string trace = line.trace;
        for (const auto& [name, value] : c.environment)
            trace += " " + name + "=" + value;
        SCOPED_TRACE(trace);
        const DisplayAttempt tried =
            qv::display_attempt(line.argc(), line.argv.data(), [&c](const char* name) -> const char* {
                const auto found = c.environment.find(name);
                return found != c.environment.end() ? found->second.c_str() : nullptr;
            });
        EXPECT_EQ(qv::no_display_message("prog", tried, c.reasons), c.message);
    }
}

Q_LOGGING_CATEGORY(xcbCategory, "qt.qpa.xcb")
Q_LOGGING_CATEGORY(pluginCategory, "qt.qpa.plugin")

DisplayAttempt unreachable_display()
{
    DisplayAttempt tried;
    tried.display = ":9999";
    return tried;
}

// What Qt says on the way to its fatal message decides which of its words
// follow the message: none when the window system started and could not
// connect (its "could not connect to display" only says what the message
// says), the plugin loader's when they are the only ones.
TEST(NoDisplayExitDeathTest, EndsTheStartWithItsMessageAndExitCodeOneAndOnlyTheLoadersReasons)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string said = "^prog: no display could be reached \\(DISPLAY=:9999, WAYLAND_DISPLAY is not set\\), so no "
                             "window can open\\.\n";
    const struct {
        const char* start;
        std::function<void()> qt_says;
        std::string reasons; // a regular expression of the lines after the message
    } cases[] = {
        {"the window system cannot connect",
         [] {
             qCWarning(xcbCategory) << "could not connect to display :9999";
             qCWarning(pluginCategory) << "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was "
                                          "found.";
         },
         ""},
        {"the same, with the hint of later Qt versions",
         [] {
             qCWarning(xcbCategory) << "could not connect to display :9999";
             qCWarning(pluginCategory) << "From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed to load the Qt xcb "
                                          "platform plugin.";
             qCWarning(pluginCategory) << "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was "
                                          "found.";
         },
         ""},
        {"a window system that says something else first",
         [] {
             qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
             qCCritical(xcbCategory) << "no screens";
         },
         ""},
        {"a window system asked for that is not installed",
         [] {
             qCDebug(pluginCategory) << "looking for plugins";
             qCWarning(pluginCategory).noquote() << "Could not find the Qt platform plugin \"bogus\" in \"\"";
         },
         "Qt: Could not find the Qt platform plugin \"bogus\" in \"\"\n"},
        {"nothing said before the fatal message", [] {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EXIT(
            {
                const qv::NoDisplayExit no_display("prog", unreachable_display());
                c.qt_says();
                qFatal("This application failed to start because no Qt platform plugin could be initialized. "
                       "Reinstalling the application may fix this problem.");
            },
            ::testing::ExitedWithCode(1), said + c.reasons + "$");
    }
}

// Messages of a start that succeeds reach the handler that was there, in
// their order and with their categories, once the application object is
// made; that handler is back afterwards.
std::vector<std::pair<std::string, std::string>> g_recorded;

void record(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    g_recorded.emplace_back(context.category != nullptr ? context.category : "", text.toStdString());
}

TEST(NoDisplayExit, HandsOnTheMessagesOfAStartThatSucceeds)
{
    g_recorded.clear();
    const QtMessageHandler before = qInstallMessageHandler(record);
    {
        const qv::NoDisplayExit no_display("prog", {});
        qCWarning(xcbCategory).noquote() << "a warning of the window system";
        qWarning("a plain warning");
        EXPECT_TRUE(g_recorded.empty());
    }
    qWarning("after");
    qInstallMessageHandler(before);
    EXPECT_EQ(g_recorded, (std::vector<std::pair<std::string, std::string>>{
                              {"qt.qpa.xcb", "a warning of the window system"},
                              {"default", "a plain warning"},
                              {"default", "after"}}));
}

} // namespace
