/*
 * Tests parse_command_line, which turns the packer's command line into a dbg flag, a verif flag
 * and a path, and join_arguments, which builds that line from the program's argument words. Both
 * are driven by tables whose text is passed to SCOPED_TRACE, so a failure names its input. A last
 * test pulls every switch out of the usage text and checks that the parser accepts each one.
 */
#include "bundlery/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using qv::packer::command_line;
using qv::packer::parse_command_line;

TEST(CommandLine, TableOfCases)
{
    struct Case {
        const char* text;
        command_line expected;
    };
    // The table pins these rules: a switch counts only at the very start of the line, in any
    // letter case, and only when whitespace or the end follows it, so "/dbgx" and "/verify" are
    // paths. Only one switch is taken, so "/dbg /verif" leaves "/verif" as the path. Leading
    // whitespace is dropped but trailing whitespace is kept. One pair of enclosing quotes is
    // removed, so three quote characters leave one, while an unmatched opening quote stays in the
    // path.
    const Case cases[] = {
        {"", {false, false, ""}},
        {"/DBG x", {true, false, "x"}},
        {"/dbg C:\\Export", {true, false, "C:\\Export"}},
        {"/dbgx", {false, false, "/dbgx"}},
        {"/dbg /verif", {true, false, "/verif"}},
        {"/verif", {false, true, ""}},
        {"/VERIF archive.zip", {false, true, "archive.zip"}},
        {"/verify", {false, false, "/verify"}},
        {"/dbg", {true, false, ""}},
        {"/dbg\tx", {true, false, "x"}},
        {"/verif /dbg", {false, true, "/dbg"}},
        {"x /dbg", {false, false, "x /dbg"}},
        {" /dbg x", {false, false, "/dbg x"}},
        {"\"C:\\My Export\"", {false, false, "C:\\My Export"}},
        {"/dbg \"/tmp/my export\"", {true, false, "/tmp/my export"}},
        {"\"C:\\My Export", {false, false, "\"C:\\My Export"}},
        {"\"", {false, false, "\""}},
        {"\"\"", {false, false, ""}},
        {"\"\"\"", {false, false, "\""}},
        {" \t  /tmp/e  ", {false, false, "/tmp/e  "}},
        {"/verif   \"a b.zip\"", {false, true, "a b.zip"}},
        {"/Dbg \xc5\x99" "\xc3\xa1" "d", {true, false, "\xc5\x99" "\xc3\xa1" "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const command_line got = parse_command_line(c.text);
        EXPECT_EQ(got.dbg, c.expected.dbg);
        EXPECT_EQ(got.verif, c.expected.verif);
        EXPECT_EQ(got.path, c.expected.path);
    }
}

// The words after the program's name, without the "--" that ends the options.
TEST(CommandLine, JoinsArgumentsAfterTheProgramName)
{
    using words = std::vector<std::string>;
    // Each row gives the argument words, the line join_arguments must build from them, and what
    // that line must parse to.
    const struct {
        words args;
        std::string text;
        command_line parsed;
    } cases[] = {
        {{"bundlery"}, "", {false, false, ""}},
        {{"bundlery", "/verif", "/tmp/a b.zip"}, "/verif /tmp/a b.zip", {false, true, "/tmp/a b.zip"}},
        {{"bundlery", "--", "-export"}, "-export", {false, false, "-export"}},
        {{"bundlery", "/verif", "--", "-h.zip"}, "/verif -h.zip", {false, true, "-h.zip"}},
        {{"bundlery", "--", "/dbg", "--"}, "/dbg --", {true, false, "--"}},
        {{"bundlery", "", "x"}, " x", {false, false, "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = qv::packer::join_arguments(c.args);
        EXPECT_EQ(text, c.text);
        // The first word is dropped. A "--" right after the program name or after a switch is
        // dropped, but a later "--" stays. Words are joined with single spaces and are never
        // quoted, and an empty word still adds a space (" x"), which the parser then trims.
        EXPECT_EQ(parse_command_line(text), c.parsed);
    }
}

// Each switch the help names is one the command line takes.
TEST(CommandLine, TheHelpNamesOnlySwitchesThatAreTaken)
{
    const std::string usage = qv::packer::kPackerUsage;
    // A switch: a slash and letters, not inside a path.
    const std::regex switch_word(R"((?:^|[\s\[|])(/[A-Za-z]+)\b)");
    std::vector<std::string> named;
    for (std::sregex_iterator it(usage.begin(), usage.end(), switch_word), end; it != end; ++it)
        named.push_back((*it)[1]);
    // Each switch is expected twice, in this order, which means the usage text names each of them
    // two times.
    EXPECT_EQ(named, (std::vector<std::string>{"/dbg", "/verif", "/dbg", "/verif"}));
    for (const std::string& sw : named) {
        SCOPED_TRACE(sw);
        // A switch given alone must set its flag and leave the path empty, which proves the parser
        // accepts it as a switch and not as a path.
        const command_line got = parse_command_line(sw);
        EXPECT_TRUE(got.dbg || got.verif);
        EXPECT_EQ(got.path, "");
    }
}
