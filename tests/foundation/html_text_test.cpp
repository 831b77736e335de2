// A character of a UTF-8 text read as its code point; a byte that starts no
// valid sequence, and the end, read as the replacement character.

#include "foundation/html_text.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlCodePoint, ReadsEachCharacterAndNoneOfAStrayByte)
{
    const struct {
        const char* text;
        std::size_t at;
        char32_t code;
    } cases[] = {
        {"A", 0, 0x41},
        {"a\xC4\x8D", 1, 0x10D},
        {"\xE2\x82\xAC", 0, 0x20AC},
        {"\xF0\x9F\x98\x80", 0, 0x1F600},
        {"\xFF", 0, 0xFFFD},         // starts no sequence
        {"\xC4", 0, 0xFFFD},         // cut short
        {"\xC4" "a", 0, 0xFFFD},     // its continuation missing
        {"\x8D", 0, 0xFFFD},         // a continuation on its own
        {"\xE2\x82\xAC", 1, 0xFFFD}, // inside a character
        {"ab", 2, 0xFFFD},           // past the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(html_code_point(c.text, c.at), c.code) << "\"" << c.text << "\" at " << c.at;
}

} // namespace
