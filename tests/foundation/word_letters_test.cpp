// Which characters make up a word when a formatted text is wrapped: letters
// of every script, marks that belong to the letter before them; digits,
// punctuation, symbols, blanks and ideographs (which break anywhere) are no
// part of a word.

#include "foundation/html_text.h"
#include "foundation/word_letters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case is one UTF-8 character with the word part it must get; its what field serves only to
// label a failure.
TEST(WordLetters, LettersOfEveryScriptAndTheirMarksMakeWords)
{
    const struct {
        const char* character; // UTF-8
        WordPart part;
        const char* what;
    } cases[] = {
        {"a", WordPart::Letter, "ASCII"},
        {"Z", WordPart::Letter, "ASCII"},
        {"\xC4\x8D", WordPart::Letter, "Czech c with caron"},
        {"\xC5\x98", WordPart::Letter, "Czech capital R with caron"},
        {"\xC5\xAF", WordPart::Letter, "Czech u with ring"},
        {"\xC3\x9F", WordPart::Letter, "German sharp s"},
        {"\xC5\x82", WordPart::Letter, "Polish l with stroke"},
        {"\xD0\xB6", WordPart::Letter, "Cyrillic"},
        {"\xCE\xBB", WordPart::Letter, "Greek"},
        {"\xD7\x90", WordPart::Letter, "Hebrew"},
        {"\xD8\xA8", WordPart::Letter, "Arabic"},
        {"\xE0\xA4\x95", WordPart::Letter, "Devanagari"},
        {"\xE0\xB8\x81", WordPart::Letter, "Thai"},
        {"\xEA\xB0\x80", WordPart::Letter, "Hangul (written with blanks between words)"},
        {"\xF0\x90\x90\x80", WordPart::Letter, "Deseret, beyond the first plane"},
        {"\xCC\x81", WordPart::Mark, "combining acute accent"},
        {"\xE0\xA4\xBF", WordPart::Mark, "Devanagari vowel sign"},
        {"\xE2\x80\x8D", WordPart::Mark, "zero-width joiner"},
        {"\xE2\x80\x8C", WordPart::Mark, "zero-width non-joiner"},
        {"0", WordPart::None, "ASCII digit"},
        {"\xD9\xA3", WordPart::None, "Arabic-Indic digit"},
        {"\xC2\xB2", WordPart::None, "superscript two"},
        {"-", WordPart::None, "hyphen"},
        {"\xE2\x80\x93", WordPart::None, "en dash"},
        {"\xE2\x80\x9E", WordPart::None, "Czech opening quote"},
        {"\xC2\xA0", WordPart::None, "no-break space"},
        {"\xC2\xB0", WordPart::None, "degree sign"},
        {"\xE2\x82\xAC", WordPart::None, "euro sign"},
        {"\xE4\xB8\xAD", WordPart::None, "CJK ideograph"},
        {"\xE3\x81\x82", WordPart::None, "Hiragana"},
        {"\xE3\x82\xA2", WordPart::None, "Katakana"},
        {"\xF0\x9F\x98\x80", WordPart::None, "emoji"},
        {"\xEF\xBF\xBD", WordPart::None, "replacement character"},
    };
    // The four-byte cases also exercise decoding of code points beyond 16 bits.
    for (const auto& c : cases) {
        const std::string text = c.character;
        // The length check first proves that the bytes form exactly one character, so the
        // classified code point belongs to the whole case and not to a prefix. ASSERT stops the
        // test instead of going on to classify a wrong code point.
        ASSERT_EQ(html_char_length(text, 0), text.size()) << c.what;
        // html_code_point decodes the code point at byte offset 0, and word_part then sorts it
        // into letter, mark or none.
        EXPECT_EQ(word_part(html_code_point(text, 0)), c.part) << c.what;
    }
    // Code points no character has.
    for (const char32_t code : {char32_t{0xD800}, char32_t{0x10FFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}})
        EXPECT_EQ(word_part(code), WordPart::None) << static_cast<unsigned long>(code);
}

} // namespace
