/*
 * Checks the early command-line answer, the lookup of a Qt option's value, and the split of argv
 * between Qt and the program. answer_early_options is run on each table row with string streams in
 * place of the real output and error streams, and its exit code and both texts are compared to the
 * row. qt_option_value is asked for a named option across word lists. ProgramArguments is built
 * over writable copies of the words, and its toolkit list, the null after that list and the
 * program words are checked, once as built and once after the toolkit words are edited in place.
 */
#include "foundation/program_options.h"

#include "support/command_line_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The first two texts make up the version answer "prog 1.2", and the third is printed as it is for
// help; "prog" also opens every unknown-option message.
constexpr qv::ProgramAbout kAbout{"prog", "1.2", "Usage: prog [FILE]\n"};

// Everything one call gives back: an empty exit code means the line was left for the program to
// carry on with, and out and err hold what was written to each stream.
struct Answer {
    std::optional<int> exit_code;
    std::string out;
    std::string err;
};

// Fresh streams on each call, so one case's text never leaks into the next case's comparison.
Answer answer(const qv_test::CommandLineWords& line)
{
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> code = qv::answer_early_options(line.argc(), line.argv.data(), kAbout, out, err);
    return {code, out.str(), err.str()};
}

// Read from the table: the first of --help, -h and --version wins, even after a file name or
// before an unknown option. An unknown double-dash option met first gives code 2 and two lines on
// err only. Other single-dash words, a lone "-", the empty word and anything after "--" are left
// alone. Qt's options, and the value of those that take one, are stepped over, so "--style
// --bogus" is no error. "--platformx" is not Qt's and is refused.
TEST(ProgramOptions, AnswersHelpVersionAndUnknownOptionsAndLeavesTheRest)
{
    const std::string help = "Usage: prog [FILE]\n";
    const std::string version = "prog 1.2\n";
    // The option is quoted as it was typed, any "=value" included, as the "--help=x" row shows.
    const std::string unknown = "prog: unknown option '--bogus'\nTry 'prog --help' for the options.\n";
    const struct {
        std::vector<const char*> args;
        std::optional<int> exit_code;
        std::string out;
        std::string err;
    } cases[] = {
        {{}, std::nullopt, "", ""},
        {{"/tmp/my page.qvb"}, std::nullopt, "", ""},
        {{"/tmp/\xc4\x8d" "erpadlo.qvb"}, std::nullopt, "", ""},
        {{"--help"}, 0, help, ""},
        {{"--version"}, 0, version, ""},
        {{"page.qvb", "--version"}, 0, version, ""},
        {{"--version", "--help"}, 0, version, ""}, // the first one counts
        {{"--help", "--bogus"}, 0, help, ""},
        {{"--bogus"}, 2, "", unknown},
        {{"--bogus", "--help"}, 2, "", unknown},
        {{"page.qvb", "--bogus"}, 2, "", unknown},
        {{"--help=x"}, 2, "", "prog: unknown option '--help=x'\nTry 'prog --help' for the options.\n"},
        {{"-h"}, 0, help, ""},
        {{"page.qvb", "-h", "--bogus"}, 0, help, ""},
        {{"-h", "--version"}, 0, help, ""},
        {{"-help"}, std::nullopt, "", ""},   // other single-dash options are not ours
        {{"-hx"}, std::nullopt, "", ""},
        {{"-style", "-h"}, std::nullopt, "", ""}, // Qt's value
        {{"/dbg", "/tmp/e"}, std::nullopt, "", ""}, // the packer's switches
        {{"-"}, std::nullopt, "", ""},
        {{""}, std::nullopt, "", ""},
        // Qt's options, with one dash or two, and the value of those that take one.
        {{"-platform", "offscreen", "page.qvb"}, std::nullopt, "", ""},
        {{"--platform", "offscreen"}, std::nullopt, "", ""},
        {{"-qwindowtitle", "--help"}, std::nullopt, "", ""},
        {{"--style=fusion", "--reverse", "-widgetcount"}, std::nullopt, "", ""},
        {{"--style", "--bogus"}, std::nullopt, "", ""},
        {{"--reverse", "--bogus"}, 2, "", unknown},
        {{"--qmljsdebugger=port:1234", "--help"}, 0, help, ""},
        {{"-platform"}, std::nullopt, "", ""}, // a missing value is Qt's to report
        {{"--platformx"}, 2, "", "prog: unknown option '--platformx'\nTry 'prog --help' for the options.\n"},
        // Everything after "--" is the program's.
        {{"--", "--help"}, std::nullopt, "", ""},
        {{"--", "-h"}, std::nullopt, "", ""},
        {{"--", "--bogus"}, std::nullopt, "", ""},
        {{"--", "-plan.qvb"}, std::nullopt, "", ""},
        {{"-platform", "offscreen", "--", "--version"}, std::nullopt, "", ""},
        {{"-h", "--", "x"}, 0, help, ""},
        {{"--bogus", "--", "x"}, 2, "", unknown},
    };
    // Each row becomes a command line of its own, and SCOPED_TRACE puts the helper's trace text
    // into every failure so the failing row can be told apart.
    for (const auto& c : cases) {
        const qv_test::CommandLineWords line = qv_test::command_line_words(c.args);
        SCOPED_TRACE(line.trace);
        const Answer got = answer(line);
        EXPECT_EQ(got.exit_code, c.exit_code);
        EXPECT_EQ(got.out, c.out);
        EXPECT_EQ(got.err, c.err);
    }
}

// The value of a Qt option that takes one, in the forms Qt reads, up to "--".
TEST(ProgramOptions, FindsTheValueOfAQtOption)
{
    // Only "-name value" and "--name value" pairs before "--" count, and the last pair wins. A
    // trailing "-platform" has no value, and a word eaten as another option's value, as
    // "-platform" after "-style", is not an option. "-platform=offscreen" gives nothing while
    // "-style=fusion" below gives "fusion", so the "=" form is read for some names only.
    const struct {
        std::vector<const char*> args;
        std::optional<std::string> platform;
    } cases[] = {
        {{}, std::nullopt},
        {{"page.qvb"}, std::nullopt},
        {{"-platform", "xcb"}, "xcb"},
        {{"--platform", "wayland", "page.qvb"}, "wayland"},
        {{"-platform=offscreen"}, std::nullopt}, // which Qt does not read as its option
        {{"-platform=offscreen", "-platform", "xcb"}, "xcb"},
        {{"-platform", "xcb", "-platform", "offscreen"}, "offscreen"}, // the last one counts
        {{"-platform"}, std::nullopt},                                 // no value
        {{"-style", "-platform", "x"}, std::nullopt},                  // the style's value
        {{"-display", ":5", "-platform", "xcb", "-style", "fusion"}, "xcb"},
        {{"--", "-platform", "xcb"}, std::nullopt},
        {{"-platformx", "xcb"}, std::nullopt},
    };
    for (const auto& c : cases) {
        const qv_test::CommandLineWords line = qv_test::command_line_words(c.args);
        SCOPED_TRACE(line.trace);
        EXPECT_EQ(qv::qt_option_value(line.argc(), line.argv.data(), "platform"), c.platform);
    }
    // argc 6 counts "prog" as the first word; the same list answers three different names.
    const char* display[] = {"prog", "-display", ":7", "-platform", "xcb", "-style=fusion"};
    EXPECT_EQ(qv::qt_option_value(6, display, "display"), ":7");
    EXPECT_EQ(qv::qt_option_value(6, display, "style"), "fusion");
}

// Qt is given the words before "--" only; the program gets what Qt left of
// them, then "--" and the words after it as they were.
TEST(ProgramOptions, ProgramArgumentsHideTheWordsAfterTheEndOfOptionsFromQt)
{
    // toolkit_argv holds the words before the first "--" and ends with a null pointer.
    // program_words gives the toolkit words as they are now, then the first "--" and every word
    // after it unchanged, a later "--" included.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> toolkit; // what Qt sees
        std::vector<std::string> program; // what the program gets when Qt takes nothing
    } cases[] = {
        {{"prog"}, {"prog"}, {"prog"}},
        {{"prog", "page.qvb"}, {"prog", "page.qvb"}, {"prog", "page.qvb"}},
        {{"prog", "--", "-plan.qvb"}, {"prog"}, {"prog", "--", "-plan.qvb"}},
        {{"prog", "-platform", "xcb", "--", "-style", "x", "--"},
         {"prog", "-platform", "xcb"},
         {"prog", "-platform", "xcb", "--", "-style", "x", "--"}},
        {{"prog", "--"}, {"prog"}, {"prog", "--"}},
    };
    for (const auto& c : cases) {
        // text owns the bytes and argv points into them, so text must outlive arguments and must
        // not grow while argv is used.
        std::vector<std::string> text = c.args;
        std::vector<char*> argv;
        for (std::string& word : text)
            argv.push_back(word.data());
        qv::ProgramArguments arguments(static_cast<int>(argv.size()), argv.data());
        std::vector<std::string> toolkit;
        for (int i = 0; i < arguments.toolkit_argc(); ++i)
            toolkit.emplace_back(arguments.toolkit_argv()[i]);
        EXPECT_EQ(toolkit, c.toolkit);
        EXPECT_EQ(arguments.toolkit_argv()[arguments.toolkit_argc()], nullptr);
        EXPECT_EQ(arguments.program_words(), c.program);
    }

    // Qt takes its options out of its words in place: the program gets the rest.
    std::vector<std::string> text = {"prog", "-platform", "offscreen", "page.qvb", "--", "-platform", "x"};
    std::vector<char*> argv;
    for (std::string& word : text)
        argv.push_back(word.data());
    qv::ProgramArguments arguments(static_cast<int>(argv.size()), argv.data());
    // This plays Qt taking "-platform offscreen" out in place: page.qvb moves to slot 1, slot 2
    // becomes the null end, and the count drops to 2. toolkit_argc() returns something assignable,
    // so program_words reads the lowered count and then adds "--" onward from the words as given.
    char** words = arguments.toolkit_argv();
    words[1] = words[3];
    words[2] = nullptr;
    arguments.toolkit_argc() = 2;
    EXPECT_EQ(arguments.program_words(), (std::vector<std::string>{"prog", "page.qvb", "--", "-platform", "x"}));
}

} // namespace
