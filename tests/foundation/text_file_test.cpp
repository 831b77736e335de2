// The text-file class: line ends when reading and writing, the name asked of
// the user, and what a failure reports and leaves on disk.
#include "foundation/text_file.h"

#include "arkhive/temp_folder.h"
#include "foundation/user_messages.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <system_error>

namespace {

// Turns an errno value into the system's own message. Every expected error text is this message,
// then a blank, then the path.
std::string text_of(int code) { return std::system_category().message(code); }

// One file's bytes on disk, the line end the reader is built with, and what ReadText and ReadLines
// are expected to give for those bytes.
struct ReadCase {
    const char* name;
    std::string bytes;
    const char* line_end;
    std::string text;               // ReadText
    std::vector<std::string> lines; // ReadLines
};

// For example, "a\r\nb" read with line end "\n" gives "a\nb\n", because every line, the last
// included, gets the given line end; the lines are "a" and "b". A lone CR also ends a line, and an
// empty file gives no lines at all.
const ReadCase kReadCases[] = {
    {"crlf_and_no_final_break", "a\r\nb", "\n", "a\nb\n", {"a", "b"}},
    {"empty_file", "", "\n", "", {}},
    {"lf", "x\ny\n", "\n", "x\ny\n", {"x", "y"}},
    {"lone_cr_and_blank_line", "one\rtwo\r\n\r\n", "\n", "one\ntwo\n\n", {"one", "two", ""}},
    {"bytes_unchanged", "\xE9\xC5\x99\n", "\n", "\xE9\xC5\x99\n", {"\xE9\xC5\x99"}},
    {"caller_line_end", "a\nb\n", "<br>", "a<br>b<br>", {"a", "b"}},
};

class TextFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextFileRead, AsOneTextAndAsLines)
{
    const ReadCase& c = GetParam();
    temp_folder dir;
    std::string name = dir.write("in.txt", c.bytes);
    CTextFile file("txt", c.line_end);
    // Both outputs start non-empty, so the checks show that a successful read replaces their
    // content instead of appending to it.
    std::string text = "old";
    ASSERT_TRUE(file.ReadText(name, text)) << file.GetLastErrorText();
    EXPECT_EQ(text, c.text);
    std::vector<std::string> lines{"old"};
    ASSERT_TRUE(file.ReadLines(name, lines));
    EXPECT_EQ(lines, c.lines);
}

// Each case's name becomes its test name, so the names are kept to letters and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TextFileRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// WriteLines ends every line with CR LF whatever line end the object was given, and it splits a
// line at an LF inside it; WriteText writes its bytes unchanged.
TEST(TextFileWrite, LinesGetCrLfAndTextGoesUnchanged)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* line_end;
        std::string bytes;
    };
    const Case cases[] = {
        {"two_lines", {"a", "b"}, "\n", "a\r\nb\r\n"},
        {"no_lines", {}, "\n", ""},
        {"break_inside_a_line", {"x\ny"}, "\n", "x\r\ny\r\n"},
        {"already_crlf", {"a"}, "\r\n", "a\r\n"},
        {"empty_line", {"", "z"}, "\n", "\r\nz\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder dir;
        // The target starts with longer content, so any stale tail left over from it would show in
        // the bytes read back.
        std::string name = dir.write("out.txt", "an older and longer content");
        CTextFile file("txt", c.line_end);
        ASSERT_TRUE(file.WriteLines(name, c.lines)) << file.GetLastErrorText();
        EXPECT_EQ(temp_folder::read(name), c.bytes);
    }
    temp_folder dir;
    // dir / name only forms a path and creates nothing, so WriteText itself must create the file.
    std::string name = dir / "raw.txt";
    CTextFile file;
    ASSERT_TRUE(file.WriteText(name, "a\nb\r\n"));
    EXPECT_EQ(temp_folder::read(name), "a\nb\r\n") << "no line-end conversion";
}

// One object is used across several calls: each failure stores the system message, a blank and the
// path; a successful read empties that text; a failed read leaves the caller's vector as it was.
TEST(TextFileErrors, AFailureKeepsTheSystemsTextUntilTheNextOperation)
{
    temp_folder dir;
    CTextFile file;
    std::string missing = dir / "missing.txt";
    std::string text;
    EXPECT_FALSE(file.ReadText(missing, text));
    EXPECT_EQ(file.GetLastErrorText(), text_of(ENOENT) + " " + missing);

    std::vector<std::string> lines{"kept"};
    EXPECT_FALSE(file.ReadLines(missing, lines));
    EXPECT_EQ(lines, std::vector<std::string>{"kept"}) << "untouched on failure";

    std::string present = dir.write("present.txt", "x");
    ASSERT_TRUE(file.ReadText(present, text));
    EXPECT_EQ(file.GetLastErrorText(), "") << "a success empties it";

    std::string folder = dir.mkdir("folder");
    EXPECT_FALSE(file.ReadText(folder, text));
    EXPECT_EQ(file.GetLastErrorText(), text_of(EISDIR) + " " + folder) << "an error while reading";

    // The parent folders do not exist, so the write fails with ENOENT.
    std::string nowhere = dir / "no/such/out.txt";
    EXPECT_FALSE(file.WriteText(nowhere, "x"));
    EXPECT_EQ(file.GetLastErrorText(), text_of(ENOENT) + " " + nowhere);
}

// A write that runs past a file size limit and a write to a read-only file both fail, the old
// content stays, and nothing else is left in the folder.
TEST(TextFileErrors, AFailedWriteLeavesTheOldFileWhole)
{
    temp_folder dir;
    std::string name = dir.write("page.html", "the old page");
    CTextFile file("html");
    bool written = true;
    {
        // The limit holds only inside this block: 50 lines of 22 characters plus CR LF come to
        // 1200 bytes, far past 100.
        qv_test::file_size_limit limit(100);
        written = file.WriteLines(name, std::vector<std::string>(50, "a line of the new page"));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(file.GetLastErrorText(), text_of(EFBIG) + " " + name);
    EXPECT_EQ(temp_folder::read(name), "the old page") << "never a truncated file";
    // Exactly one entry means nothing besides the page itself remains in the folder.
    EXPECT_EQ(dir.entry_count(), 1u);

    // With mode 0444 the write is refused with EACCES, and the old page is kept.
    ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
    EXPECT_FALSE(file.WriteText(name, "new"));
    EXPECT_EQ(file.GetLastErrorText(), text_of(EACCES) + " " + name);
    EXPECT_EQ(temp_folder::read(name), "the old page");
}

// AppendText adds bytes as given and AppendLines ends each line with CR LF. An append cut short by
// the size limit is cut back, and a later successful append keeps the earlier error text, unlike a
// read.
TEST(TextFileAppend, AddsAtTheEndAndCutsBackAFailedAppend)
{
    temp_folder dir;
    std::string name = dir / "log.txt";
    CTextFile file;
    ASSERT_TRUE(file.AppendText(name, "a\n")) << "a missing file is created";
    ASSERT_TRUE(file.AppendLines(name, {"b", "c"}));
    EXPECT_EQ(temp_folder::read(name), "a\nb\r\nc\r\n");

    bool appended = true;
    {
        qv_test::file_size_limit limit(64);
        // The file holds 8 bytes, and 200 more pass the limit of 64, so afterwards it must hold
        // exactly those 8 bytes again.
        appended = file.AppendText(name, std::string(200, 'x'));
    }
    EXPECT_FALSE(appended);
    EXPECT_EQ(file.GetLastErrorText(), text_of(EFBIG) + " " + name);
    EXPECT_EQ(temp_folder::read(name), "a\nb\r\nc\r\n") << "cut back to its old length";

    ASSERT_TRUE(file.AppendText(name, "d"));
    EXPECT_EQ(file.GetLastErrorText(), text_of(EFBIG) + " " + name) << "an append keeps the last failure's text";

    ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
    EXPECT_FALSE(file.AppendText(name, "e")) << "a read-only file, also for root";
    EXPECT_EQ(temp_folder::read(name), "a\nb\r\nc\r\nd");
}

// An empty name makes the object ask for one through the installed user messages, using a filter
// built from its extension. The chosen name is written back into the caller's string. A cancelled
// choice leaves that string empty and sets no error text.
TEST(TextFileName, AnEmptyNameIsAskedOfTheUser)
{
    temp_folder dir;
    qv::ScriptedUserMessages messages;
    qv::ScopedUserMessages installed(messages);
    CTextFile file("html");

    std::string name;
    EXPECT_FALSE(file.WriteText(name, "x")) << "the choice is cancelled";
    EXPECT_EQ(name, "");
    EXPECT_EQ(file.GetLastErrorText(), "");
    ASSERT_EQ(messages.file_requests.size(), 1u);
    EXPECT_EQ(messages.file_requests[0].filter, "html-files (*.html);;All Files (*)");
    EXPECT_TRUE(messages.file_requests[0].for_saving);

    // The scripted names are handed out in order: the first serves this write and the second
    // serves the read below.
    messages.files = {dir / "page", dir / "page.htm"};
    ASSERT_TRUE(file.WriteText(name, "<p>"));
    EXPECT_EQ(name, dir / "page.html") << "a typed name gets the default extension";
    std::string again;
    std::string text;
    EXPECT_FALSE(file.ReadText(again, text));
    EXPECT_EQ(again, dir / "page.htm") << "the chosen name is handed back";
    // This is index 2 because the cancelled request was 0 and the write's request was 1.
    EXPECT_FALSE(messages.file_requests[2].for_saving);
    EXPECT_EQ(file.GetLastErrorText(), text_of(ENOENT) + " " + again);

    // An object made without an extension asks with an empty filter, and it reads back the page
    // written above, whose one line is ended by LF.
    CTextFile plain;
    messages.files = {dir / "page.html"};
    EXPECT_TRUE(plain.ReadText(again = "", text));
    EXPECT_EQ(text, "<p>\n");
    EXPECT_EQ(messages.file_requests.back().filter, "") << "no extension, no filter";
}

} // namespace
