/*
 * Tests C-style escaping of narrow, UTF-16 and wide strings against a table that pairs each
 * special character with the letter written after its backslash. c_unescape_char decodes one
 * escape at the start of a text and reports how many characters it took. c_unescape decodes a
 * whole text in strict or lenient mode, and c_escape writes the reverse. The round-trip test ties
 * them together: whatever c_escape writes, c_unescape must read back unchanged.
 */
#include "foundation/c_escape.h"
#include "foundation/debug_assert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Each pair is a character followed by its letter, so a newline is written as \n; the three tables
// hold the same pairs in each character type.
const std::string kPairs = "\nn\tt\rr\"\"";
const std::u16string kPairs16 = u"\nn\tt\rr\"\"";
const std::wstring kPairsW = L"\nn\tt\rr\"\"";

// The result is the number of characters consumed, -1 for a malformed escape, or 0 when the text
// does not start with a backslash.
struct CharCase {
    std::string text;
    int result;
    char ch; // when result > 0
};

const CharCase kNarrowChars[] = {
    {"\\\\", 2, '\\'},
    {"\\n", 2, '\n'},
    {"\\\"", 2, '"'},
    {"\\065", 4, 'A'},
    {"\\255", 4, '\xFF'},
    {"\\256", -1, 0},      // three decimal digits must stay below 256
    {"\\000", 4, '\0'},
    {"\\08", -1, 0},       // three digits are needed
    {"\\0", -1, 0},
    {"\\x41", 4, 'A'},
    {"\\xfF", 4, '\xFF'},
    {"\\x4 ", -1, 0},
    {"\\x", -1, 0},
    {"\\u0041", -1, 0},    // narrow texts know no \u
    {"\\q", -1, 0},        // not in the table
    {"\\", -1, 0},         // backslash at the end
    {"a\\n", 0, 0},
    {"", 0, 0},
};

TEST(CEscape, UnescapesOneNarrowCharacter)
{
    for (const CharCase& c : kNarrowChars) {
        char ch = '?';
        EXPECT_EQ(c_unescape_char(c.text, ch, kPairs), c.result) << c.text;
        // When the result is 0 or -1 the character keeps its '?', so a failed decode never writes
        // it.
        EXPECT_EQ(ch, c.result > 0 ? c.ch : '?') << c.text;
    }
}

TEST(CEscape, UnescapesOneWideCharacter)
{
    const struct {
        std::u16string text;
        int result;
        char16_t ch;
    } cases[] = {
        {u"\\u00e9", 6, u'\u00e9'},
        {u"\\u00eZ", -1, 0},
        {u"\\u00e", -1, 0},
        {u"\\uD83D", 6, 0xD83D}, // a UTF-16 unit on its own
        {u"\\x41", 4, u'A'},
        {u"\\t", 2, u'\t'},
        {u"\\065", 4, u'A'},
    };
    for (const auto& c : cases) {
        char16_t ch = u'?';
        EXPECT_EQ(c_unescape_char(c.text, ch, kPairs16), c.result);
        EXPECT_EQ(ch, c.result > 0 ? c.ch : u'?');
    }
    // Code points beyond U+FFFF: the wchar_t twin joins a surrogate pair.
    wchar_t w = L'?';
    EXPECT_EQ(c_unescape_char(L"\\uD83D\\uDE00", w, kPairsW), 12);
    EXPECT_EQ(w, static_cast<wchar_t>(0x1F600));
    EXPECT_EQ(c_unescape_char(L"\\uD83D\\u0041", w, kPairsW), 6);
    EXPECT_EQ(w, static_cast<wchar_t>(0xD83D));
}

TEST(CEscape, UnescapesTextsAndKeepsWhatFollowsANul)
{
    const struct {
        std::string text;
        bool strict_result;
        std::string out;
    } cases[] = {
        {"a\\tb\\\\c", true, "a\tb\\c"},
        {"a\\000b", true, "a\0b"s},         // the text after a decoded NUL stays
        {"\\x00\\x00z", true, "\0\0z"s},
        {"bad \\q and \\x4 end", false, "bad \\q and \\x4 end"},
        {"end\\", false, "end\\"},
        {"\\\\q", true, "\\q"},
        {"", true, ""},
        {"\xC3\xA9", true, "\xC3\xA9"},     // UTF-8 bytes pass as they are
    };
    for (const auto& c : cases) {
        std::string out = "old";
        // A strict call fails on any malformed escape, yet the output still replaces "old" and
        // keeps the malformed escapes literally.
        EXPECT_EQ(c_unescape(out, c.text, kPairs), c.strict_result) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
        out = "old";
        EXPECT_TRUE(c_unescape(out, c.text, kPairs, true)) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
    }
    std::string out = "kept";
    // A null text fails even in lenient mode and leaves the output as it was.
    EXPECT_FALSE(c_unescape(out, static_cast<const char*>(nullptr), kPairs, true));
    EXPECT_EQ(out, "kept");
}

TEST(CEscape, Escapes)
{
    const struct {
        std::string text;
        std::string out;
    } cases[] = {
        {"\xE9", "\\xE9"},
        {"\\", "\\\\"},
        {"a\nb\t\"", "a\\nb\\t\\\""},
        {"\x01\x1F\x7F", "\\x01\\x1F\x7F"},
        {"a\0b"s, "a\\x00b"},
        {"", ""},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        std::string out = "old";
        int count = -1;
        // Return value and count both equal the escaped length; bytes from 0x80 up and controls
        // below 0x20 become \x with two upper-case digits, while 0x7F passes raw.
        EXPECT_EQ(c_escape(out, c.text, kPairs, &count), static_cast<int>(c.out.size()));
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(count, static_cast<int>(c.out.size()));
    }
    std::string out = "old";
    // A null text gives 0 and empties the output.
    EXPECT_EQ(c_escape(out, static_cast<const char*>(nullptr), kPairs), 0);
    EXPECT_EQ(out, "");
}

TEST(CEscape, WideEscapes)
{
    std::u16string out;
    EXPECT_EQ(c_escape(out, u"\u00e9\u20ac\n\\", kPairs16), 14);
    EXPECT_EQ(out, u"\\xE9\\u20AC\\n\\\\");
    std::wstring wout;
    c_escape(wout, std::wstring(L"x") + static_cast<wchar_t>(0x1F600), kPairsW);
    EXPECT_EQ(wout, L"x\\uD83D\\uDE00");
}

TEST(CEscape, EveryByteAndCodePointRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string escaped, back;
    c_escape(escaped, all, kPairs);
    EXPECT_TRUE(c_unescape(back, escaped, kPairs));
    EXPECT_EQ(back, all);

    std::wstring wide;
    for (wchar_t c : {0x0, 0x1F, 0x41, 0xE9, 0x100, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF})
        wide += c;
    std::wstring wescaped, wback;
    c_escape(wescaped, wide, kPairsW);
    EXPECT_TRUE(c_unescape(wback, wescaped, kPairsW));
    EXPECT_EQ(wback, wide);

    // A valid surrogate pair followed by a lone low surrogate; UTF-16 units are read back one at a
    // time, so the unpaired unit must survive too.
    std::u16string units = u"\u00e9\xD83D\xDE00\xDC00";
    std::u16string uescaped, uback;
    c_escape(uescaped, units, kPairs16);
    EXPECT_TRUE(c_unescape(uback, uescaped, kPairs16));
    EXPECT_EQ(uback, units);
}

TEST(CEscape, OddPairTableIsReported)
{
    const int asserts = qv::debug_assert_count();
    std::string out;
    // The table's odd length leaves its last character without a partner; the complete pair still
    // escapes the newline, and one debug assertion is counted.
    c_escape(out, "a\nb", "\nnx");
    EXPECT_EQ(out, "a\\nb");
    EXPECT_GE(qv::debug_assert_count() - asserts, 1);
}

} // namespace
