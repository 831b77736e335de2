#pragma once
// The characters a word of a wrapped formatted text is made of. A letter of
// any script is one (ASCII's and others' alike); a mark (an accent written
// as a character of its own, a joiner) belongs to the character before it.
// Digits, punctuation, symbols and blanks are neither, nor are the
// characters of scripts written without blanks between words (Chinese,
// Japanese kana, Yi), which break between any two.

enum class WordPart { None, Letter, Mark };

// What the character (a Unicode code point) is to a word.
WordPart word_part(char32_t code);
