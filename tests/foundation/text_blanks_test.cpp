/*
 * Checks the blank counters on narrow and wide text. Leading blanks are counted from a
 * NUL-terminated string, and trailing blanks within an explicit length, so an embedded NUL can
 * count as a trailing blank. A null pointer and bytes above 127 give zero.
 */
#include "foundation/text_blanks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextBlanks, CountsLeadingAndTrailing)
{
    const struct {
        std::string text;
        std::size_t leading;
        std::size_t trailing;
    } cases[] = {
        {"   ", 3, 3},
        {"ab ", 0, 1},
        {" \t\nab\r\n", 3, 2},
        {"", 0, 0},
        {"x", 0, 0},
        {"\x7F", 0, 0},
        {"\xA0x\xA0", 0, 0},          // bytes above 127 are no blanks
        {std::string("a\0", 2), 0, 1}, // a NUL counts as a trailing blank
    };
    for (const auto& c : cases) {
        EXPECT_EQ(count_leading_blanks(c.text.c_str()), c.leading) << c.text;
        EXPECT_EQ(count_trailing_blanks(c.text.data(), c.text.size()), c.trailing) << c.text;
        // Widening copies each char into a wchar_t, so the same expected counts also check the
        // wide overloads.
        const std::wstring wide(c.text.begin(), c.text.end());
        // Texts holding the byte 0xA0 are left out of the wide checks, and the wide U+00A0 is
        // checked on its own at the end.
        if (c.text.find('\xA0') == std::string::npos) {
            EXPECT_EQ(count_leading_blanks(wide.c_str()), c.leading) << c.text;
            EXPECT_EQ(count_trailing_blanks(wide.data(), wide.size()), c.trailing) << c.text;
        }
    }
    EXPECT_EQ(count_trailing_blanks("ab  ", 3), 1u); // only the given length counts
    EXPECT_EQ(count_trailing_blanks("   ", 0), 0u);
    // A null pointer counts as no blanks.
    EXPECT_EQ(count_leading_blanks(static_cast<const char*>(nullptr)), 0u);
    EXPECT_EQ(count_leading_blanks(L"\u00a0x"), 0u);
}

} // namespace
