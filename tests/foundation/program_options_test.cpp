#include "foundation/program_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr qv::ProgramAbout kAbout{"prog", "1.2", "Usage: prog [FILE]\n"};

struct Answer {
    std::optional<int> exit_code;
    std::string out;
    std::string err;
};

Answer answer(std::vector<const char*> args)
{
    args.insert(args.begin(), "prog");
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> code =
        qv::answer_early_options(static_cast<int>(args.size()), args.data(), kAbout, out, err);
    return {code, out.str(), err.str()};
}

TEST(ProgramOptions, AnswersHelpVersionAndUnknownOptionsAndLeavesTheRest)
{
    const std::string help = "Usage: prog [FILE]\n";
    const std::string version = "prog 1.2\n";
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
        {{"-help"}, std::nullopt, "", ""},   // single-dash options are not ours
        {{"-h"}, std::nullopt, "", ""},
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
        {{"--", "--bogus"}, std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const char* arg : c.args)
            trace += std::string(" [") + arg + "]";
        SCOPED_TRACE(trace);
        const Answer got = answer(c.args);
        EXPECT_EQ(got.exit_code, c.exit_code);
        EXPECT_EQ(got.out, c.out);
        EXPECT_EQ(got.err, c.err);
    }
}

} // namespace
