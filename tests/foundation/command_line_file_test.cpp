/*
 * Checks how qv::command_line_file sorts one command-line word into a kind and, for a path or a
 * file address of this computer, the path it names. A word with no "file:" address (including
 * "file:" followed by no slash) stays a path exactly as typed, with no decoding. A file address
 * whose host is empty, "localhost" or the computer's name, in any case, gives its percent-decoded
 * path. Other hosts, other schemes and addresses that fail to decode or carry a query or fragment
 * give an empty path. The second test passes no name, so the computer's own host name is used.
 */
#include "foundation/command_line_file.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace {

using qv::CommandLineFile;
using Kind = CommandLineFile::Kind;

TEST(CommandLineFile, APathStandsAndAFileAddressOfThisComputerNamesItsPath)
{
    // Each word with the result expected for it. Only Path and LocalFile carry a path; every other
    // kind expects an empty one.
    const struct {
        const char* word;
        CommandLineFile expected;
    } cases[] = {
        // paths, as they stand
        {"page.qvb", {Kind::Path, "page.qvb"}},
        {"/home/me/my page.qvb", {Kind::Path, "/home/me/my page.qvb"}},
        {"my%20page.qvb", {Kind::Path, "my%20page.qvb"}},
        {"file:page.qvb", {Kind::Path, "file:page.qvb"}}, // no address: a file of that name
        {"notes:2024.qvb", {Kind::Path, "notes:2024.qvb"}},
        {"-plan.qvb", {Kind::Path, "-plan.qvb"}},
        {"", {Kind::Path, ""}},
        // file addresses of this computer
        {"file:///tmp/page.qvb", {Kind::LocalFile, "/tmp/page.qvb"}},
        {"file:///home/me/my%20pages/my%20page.qvb", {Kind::LocalFile, "/home/me/my pages/my page.qvb"}},
        {"file://localhost/tmp/a%20b.qvb", {Kind::LocalFile, "/tmp/a b.qvb"}},
        {"FILE://LocalHost/tmp/a.qvb", {Kind::LocalFile, "/tmp/a.qvb"}},
        {"file://this-pc/tmp/a.qvb", {Kind::LocalFile, "/tmp/a.qvb"}},
        {"file://THIS-PC/tmp/a.qvb", {Kind::LocalFile, "/tmp/a.qvb"}},
        {"file:/tmp/a.qvb", {Kind::LocalFile, "/tmp/a.qvb"}},
        {"file:///tmp/%C4%8Derpadlo%201.qvb", {Kind::LocalFile, "/tmp/\xc4\x8d" "erpadlo 1.qvb"}},
        {"file:///tmp/%c4%8derpadlo.qvb", {Kind::LocalFile, "/tmp/\xc4\x8d" "erpadlo.qvb"}},
        {"file:///tmp/\xc4\x8d" "erpadlo.qvb", {Kind::LocalFile, "/tmp/\xc4\x8d" "erpadlo.qvb"}},
        {"file:///tmp/100%25.qvb", {Kind::LocalFile, "/tmp/100%.qvb"}},
        {"file:///tmp/what%3F%23.qvb", {Kind::LocalFile, "/tmp/what?#.qvb"}},
        {"file:///tmp/-plan.qvb", {Kind::LocalFile, "/tmp/-plan.qvb"}},
        {"file:///", {Kind::LocalFile, "/"}},
        // another computer, another kind of address
        {"file://fileserver/share/page.qvb", {Kind::OtherHost, ""}},
        {"file://this-pc.example/tmp/a.qvb", {Kind::OtherHost, ""}},
        {"sftp://fileserver/home/me/page.qvb", {Kind::OtherScheme, ""}},
        {"https://example.com/page.qvb", {Kind::OtherScheme, ""}},
        {"smb://server/share/page.qvb", {Kind::OtherScheme, ""}},
        // file addresses that name no path
        {"file:///tmp/a%2.qvb", {Kind::BadAddress, ""}},
        {"file:///tmp/a%zz.qvb", {Kind::BadAddress, ""}},
        {"file:///tmp/a%", {Kind::BadAddress, ""}},
        {"file:///tmp/a%00b.qvb", {Kind::BadAddress, ""}},
        {"file:///tmp/a%2Fb.qvb", {Kind::BadAddress, ""}},
        {"file:///tmp/page.qvb?x=1", {Kind::BadAddress, ""}},
        {"file:///tmp/page.qvb#top", {Kind::BadAddress, ""}},
        {"file://localhost", {Kind::BadAddress, ""}},
        {"file://", {Kind::BadAddress, ""}},
    };
    // Every case runs through the same call, so the whole table is checked against one computer
    // name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // "this-pc" is given as this computer's name. "THIS-PC" then counts as local too, while
        // "this-pc.example" is another host, because the whole host is compared.
        const CommandLineFile got = qv::command_line_file(c.word, "this-pc");
        // The kinds are compared as ints, so a failure prints readable numbers.
        EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(c.expected.kind));
        EXPECT_EQ(got.path, c.expected.path);
    }
}

// Without a name given, the computer's own name counts as this computer.
TEST(CommandLineFile, TheComputersOwnNameIsThisComputer)
{
    char name[256] = {};
    // The array starts zeroed and only size - 1 bytes may be written, so the name stays terminated
    // even if it is cut short.
    ASSERT_EQ(gethostname(name, sizeof name - 1), 0);
    ASSERT_NE(name[0], '\0');
    EXPECT_EQ(qv::command_line_file(std::string("file://") + name + "/tmp/a%20b.qvb"),
              (CommandLineFile{Kind::LocalFile, "/tmp/a b.qvb"}));
    EXPECT_EQ(qv::command_line_file("file://localhost/tmp/a.qvb"), (CommandLineFile{Kind::LocalFile, "/tmp/a.qvb"}));
    // A host in the reserved ".invalid" domain cannot be this computer's name, so it must count as
    // another host.
    EXPECT_EQ(qv::command_line_file("file://fileserver.invalid/tmp/a.qvb").kind, Kind::OtherHost);
}

} // namespace
