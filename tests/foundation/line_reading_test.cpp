/*
 * Tests the line readers on temporary files: read_line into narrow and wide buffers, covering
 * line-end folding, buffer growth, code-page conversion and error returns; CCommentLineReader,
 * which strips comments and keeps block state between calls; next_text_line over in-memory text;
 * and detect_bom with bom_length. Each read test writes its bytes with temp_file and then reads
 * the same stream again and again, so expected lines follow file order and a return of 0 marks the
 * end.
 */
#include "foundation/line_reading.h"

#include "foundation/debug_assert.h"
#include "foundation/encoding.h"
#include "foundation/file_holder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// A temporary file (no name on disk) holding the bytes, positioned at the start.
file_holder temp_file(const std::string& bytes)
{
    // std::tmpfile can fail; the holder is then empty and the writes are skipped, which is why
    // callers check it before reading.
    file_holder f(std::tmpfile());
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f.get());
        // The write leaves the position at the end, so without the rewind the first read would
        // find end of file.
        std::rewind(f.get());
    }
    return f;
}

template <typename T>
std::basic_string<T> text_of(const dynamic_buffer<T>& b, long n)
{
    // n must lie between 0 and the buffer's size; a -1 error return cast to size_t would read far
    // past the buffer.
    return std::basic_string<T>(b.data(), static_cast<std::size_t>(n));
}

// ---- read_line

struct NarrowCase {
    const char* name;
    std::string file;
    // CRLF and a lone CR both come back as a single "\n", so "a\r\nbc\r\n" yields "a\n" then
    // "bc\n".
    std::vector<std::string> lines; // as returned, line ends as "\n"
};

class ReadLineNarrow : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(ReadLineNarrow, LinesThenEnd)
{
    const NarrowCase& c = GetParam();
    file_holder f = temp_file(c.file);
    ASSERT_TRUE(f);
    dynamic_buffer<char> line;
    for (const std::string& expected : c.lines) {
        // With the flag false and a char buffer, bytes pass through unconverted, embedded NULs
        // included, and the return is the count stored before the terminator.
        const long n = read_line(f.get(), line, false);
        ASSERT_EQ(n, static_cast<long>(expected.size()));
        EXPECT_EQ(text_of(line, n), expected);
        EXPECT_EQ(line[n], '\0') << "terminated";
    }
    // End of file returns 0, and keeps returning 0 on a second call.
    EXPECT_EQ(read_line(f.get(), line, false), 0);
    EXPECT_EQ(read_line(f.get(), line, false), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLineNarrow,
    ::testing::Values(NarrowCase{"empty_file", "", {}}, NarrowCase{"no_line_end", "abc", {"abc"}},
                      NarrowCase{"lf", "a\nbc\n", {"a\n", "bc\n"}},
                      NarrowCase{"crlf", "a\r\nbc\r\n", {"a\n", "bc\n"}},
                      NarrowCase{"lone_cr", "a\rb\r", {"a\n", "b\n"}},
                      NarrowCase{"blank_lines", "\n\r\n\n", {"\n", "\n", "\n"}},
                      NarrowCase{"text_after_nul_kept", "x\0y\nz"s, {"x\0y\n"s, "z"}},
                      NarrowCase{"bytes_as_they_are", "\xF8\xC5\x99\n", {"\xF8\xC5\x99\n"}},
                      NarrowCase{"long_line", std::string(100000, 'q') + "\n", {std::string(100000, 'q') + "\n"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The buffer starts at 64 and doubles: 100 letters, the line end and the terminator need 102
// places, more than 64, so it becomes 128; a 3-place buffer is also raised to 64 even though 4
// places would do.
TEST(ReadLine, GrowsFrom64To128ForALineOf100)
{
    file_holder f = temp_file(std::string(100, 'a') + "\n");
    dynamic_buffer<char> line;
    EXPECT_EQ(read_line(f.get(), line, false), 101);
    EXPECT_EQ(line.size(), 128u);

    file_holder g = temp_file("abc");
    dynamic_buffer<char> small(3);
    EXPECT_EQ(read_line(g.get(), small, false), 3);
    EXPECT_EQ(small.size(), 64u);
}

// With the flag true, a UTF-8 file is converted to the selected code page; a line that cannot be
// represented or is not valid UTF-8 returns -1 and leaves an empty string, and the next call reads
// the next line.
TEST(ReadLine, WideFileIntoNarrowBufferTakesTheSelectedCodePage)
{
    file_holder f = temp_file("P\xC5\x99\xC3\xAD\n\xF0\x9F\x98\x80\n\xC3\x28\nok\n");
    dynamic_buffer<char> line;
    long n = read_line(f.get(), line, true);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(text_of(line, n), "P\xF8\xED\n") << "windows-1250";
    EXPECT_EQ(read_line(f.get(), line, true), -1) << "no emoji in windows-1250: reported, not replaced";
    EXPECT_EQ(line[0], '\0');
    EXPECT_EQ(read_line(f.get(), line, true), -1) << "invalid UTF-8";
    n = read_line(f.get(), line, true);
    EXPECT_EQ(text_of(line, n), "ok\n") << "reading goes on after a bad line";

    file_holder g = temp_file("\xF0\x9F\x98\x80\n\xC3\xA9\xC3\xA9x\n");
    qv::ScopedCodePage utf8(qv::utf8_code_page);
    // Under the UTF-8 code page the return counts characters: one four-byte character plus the
    // line end gives 2.
    n = read_line(g.get(), line, true);
    EXPECT_EQ(n, 2) << "characters read, not bytes";
    EXPECT_STREQ(line.data(), "\xF0\x9F\x98\x80\n");
    n = read_line(g.get(), line, true);
    EXPECT_EQ(n, 4) << "\"\xC3\xA9\xC3\xA9x\" and its line end";
    EXPECT_STREQ(line.data(), "\xC3\xA9\xC3\xA9x\n");
}

TEST(ReadLine, WideBuffer)
{
    // UTF-8 decoded into wchar_t keeps an embedded NUL, and the last line, having no line end,
    // ends at the NUL-free end of file.
    file_holder f = temp_file("P\xC5\x99\xF0\x9F\x98\x80\r\nz\0w"s);
    dynamic_buffer<wchar_t> line;
    long n = read_line(f.get(), line, true);
    EXPECT_EQ(text_of(line, n), L"Př\U0001F600\n");
    n = read_line(f.get(), line, true);
    EXPECT_EQ(text_of(line, n), L"z\0w"s);
    EXPECT_EQ(read_line(f.get(), line, true), 0);

    file_holder g = temp_file("k\xF9\xF2\n\x81\n");
    n = read_line(g.get(), line, false);
    EXPECT_EQ(text_of(line, n), L"kůň\n") << "a narrow file is windows-1250";
    EXPECT_EQ(read_line(g.get(), line, false), -1) << "0x81 is undefined in windows-1250";
}

TEST(ReadLine, ReadErrorIsMinusOne)
{
    // Opened for writing only, so every read fails.
    file_holder f(std::fopen("/dev/null", "w")); // reading a write-only stream fails
    ASSERT_TRUE(f);
    dynamic_buffer<char> line;
    EXPECT_EQ(read_line(f.get(), line, false), -1);
    dynamic_buffer<wchar_t> wline;
    EXPECT_EQ(read_line(f.get(), wline, true), -1);
}

// ---- comment-line reader

TEST(CommentLineReader, LineAndBlockComments)
{
    file_holder f = temp_file("a /* b\r\nc */ d // e\nf\n\nlast");
    // Arguments are the line-comment marker, then the block start and end markers.
    CCommentLineReader reader("//", "/*", "*/");
    dynamic_buffer<char> out;
    // Unlike read_line, the returned text drops its line end, and comment text is removed while
    // the surrounding spaces stay.
    const std::vector<std::string> expected = {"a ", " d ", "f", "", "last"};
    for (const std::string& e : expected) {
        const long n = reader.ReadLine(f.get(), out, false);
        EXPECT_EQ(n, static_cast<long>(e.size()));
        EXPECT_EQ(std::string(out.data()), e);
    }
    EXPECT_EQ(reader.GetLastChar(), 't') << "the last line had no line end";
    EXPECT_EQ(reader.ReadLine(f.get(), out, false), 0);
    EXPECT_EQ(reader.GetLastChar(), '\0') << "end of file";
}

TEST(CommentLineReader, BlockStaysOpenAcrossLinesAndHidesLineMarkers)
{
    file_holder f = temp_file("x/*1\n// 2\n3*/y//z\n");
    CCommentLineReader reader("//", "/*", "*/");
    dynamic_buffer<char> out;
    // The block opened on the first line stays open, so the "//" of the second line is block text
    // and that line reads as empty; GetLastChar of '\n' tells this apart from end of file.
    EXPECT_EQ(reader.ReadLine(f.get(), out, false), 1);
    EXPECT_TRUE(reader.IsInBlock());
    EXPECT_EQ(reader.ReadLine(f.get(), out, false), 0);
    EXPECT_EQ(reader.GetLastChar(), '\n') << "an empty line, not the end";
    EXPECT_EQ(reader.ReadLine(f.get(), out, false), 1);
    EXPECT_STREQ(out.data(), "y");
    EXPECT_FALSE(reader.IsInBlock());
}

TEST(CommentLineReader, AWideLineLongerInBytesThanInCharactersIsReadWhole)
{
    // 70 two-byte letters: 71 characters read, 141 bytes in a UTF-8 buffer.
    std::string letters;
    for (int i = 0; i < 70; ++i)
        letters += "\xC5\xBE";
    file_holder f = temp_file(letters + "//c\n");
    qv::ScopedCodePage utf8(qv::utf8_code_page);
    CCommentLineReader reader("//", "/*", "*/");
    dynamic_buffer<char> out;
    // The return is the byte count in the UTF-8 buffer: 70 letters of two bytes each give 140.
    EXPECT_EQ(reader.ReadLine(f.get(), out, true), 140);
    EXPECT_EQ(std::string(out.data()), letters);
    EXPECT_EQ(reader.GetLastChar(), '\n');
}

TEST(CommentLineReader, EmptyMarkersAreNotUsedAndErrorsAreAsserted)
{
    file_holder f = temp_file("a//b/*c\n");
    // An empty or null marker is not looked for, so all 7 characters before the line end are kept.
    CCommentLineReader plain("", nullptr, "");
    dynamic_buffer<char> out;
    EXPECT_EQ(plain.ReadLine(f.get(), out, false), 7);

    file_holder w(std::fopen("/dev/null", "w"));
    const int asserts = qv::debug_assert_count();
    // On a read error this reader returns 0 with an empty string and raises one debug assertion,
    // where read_line returns -1.
    EXPECT_EQ(plain.ReadLine(w.get(), out, false), 0);
    EXPECT_STREQ(out.data(), "");
    EXPECT_EQ(qv::debug_assert_count() - asserts, 1);
}

// ---- next_text_line

TEST(NextTextLine, Table)
{
    struct Case {
        std::string text;
        std::size_t offset;
        const char* line;
        long next;
    };
    // The return is the offset where the following line starts, 0 when the line found is the last
    // one, and -1 for an offset past the text or null text; "\r\n" counts as a single break, so
    // "a\r\r\nb" read from offset 2 gives "" and 4.
    const Case cases[] = {
        {"ab\r\ncd", 0, "ab", 4}, {"ab\r\ncd", 4, "cd", 0}, {"ab\r\ncd", 6, "", 0},
        {"a\n\nb", 2, "", 3},     {"a\rb", 0, "a", 2},       {"a\r\r\nb", 2, "", 4},
        {"", 0, "", 0},
    };
    for (const Case& c : cases) {
        std::string out = "old";
        EXPECT_EQ(next_text_line(out, c.text, c.offset), c.next) << c.text << " @" << c.offset;
        EXPECT_EQ(out, c.line) << c.text << " @" << c.offset;
    }
    std::string out = "old";
    EXPECT_EQ(next_text_line(out, "ab\r\ncd", 7), -1);
    EXPECT_EQ(next_text_line(out, static_cast<const char*>(nullptr), 0), -1);
    EXPECT_EQ(out, "old") << "left alone on -1";
    // The std::string overload uses the string's length, so a NUL inside a line is kept.
    EXPECT_EQ(next_text_line(out, "x\0y\nz"s, 0), 4);
    EXPECT_EQ(out, "x\0y"s);
}

// ---- detect_bom

TEST(DetectBom, LooksOnlyAtTheGivenLength)
{
    struct Case {
        std::vector<unsigned char> bytes;
        std::size_t length;
        int kind;
    };
    // FF FE 00 00 is UTF-32 LE only when all four bytes lie within the length; with a length of 3
    // it reads as UTF-16 LE.
    const Case cases[] = {
        {{0xEF, 0xBB, 0xBF, 0x41}, 4, bom_utf8},  {{0xFF, 0xFE, 0x41, 0x00}, 4, bom_utf16_le},
        {{0xFF, 0xFE, 0x00, 0x00}, 4, bom_utf32_le}, {{0x00, 0x00, 0xFE, 0xFF}, 4, bom_utf32_be},
        {{0xFE, 0xFF, 0x00, 0x41}, 4, bom_utf16_be}, {{0x41, 0x42, 0x43, 0x44}, 4, bom_none},
        {{0xFF, 0xFE, 0x00, 0x00}, 3, bom_utf16_le}, // the fourth byte is not the file's
        {{0xEF, 0xBB, 0xBF}, 2, bom_none},          {{0xFE, 0xFF}, 2, bom_utf16_be},
        {{0xFF}, 1, bom_none},                      {{}, 0, bom_none},
    };
    for (const Case& c : cases) {
        // An exact-size copy, so reading past the length shows under the address sanitizer.
        std::vector<unsigned char> exact(c.bytes.begin(), c.bytes.begin() + static_cast<long>(c.length));
        EXPECT_EQ(detect_bom(exact.data(), c.length), c.kind) << testing::PrintToString(c.bytes) << " " << c.length;
    }
    // A null pointer gives bom_none whatever the length.
    EXPECT_EQ(detect_bom(nullptr, 4), bom_none);
    EXPECT_EQ(bom_length(bom_utf8), 3u);
    EXPECT_EQ(bom_length(bom_utf16_be), 2u);
    EXPECT_EQ(bom_length(bom_utf32_le), 4u);
    EXPECT_EQ(bom_length(bom_none), 0u);
}

} // namespace
