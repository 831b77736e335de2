#pragma once
// A parser for command-line-like texts of keywords and values that calls a
// function for every match.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// Called per match with: the entry's user value, its keyword, the value, the
// value's length, the entry's extra value and how often this entry matched
// before in the same text (0 the first time).
using keyword_arg_callback =
    std::function<void(std::int32_t user, const char* keyword, std::string value, int length, std::int32_t extra,
                       int matches_before)>;

// One entry of the table. Every entry but the last needs a keyword; the last
// may have none (null or empty) when it takes a value: it catches free values.
struct keyword_arg {
    std::int32_t user = 0;
    const char* keyword = nullptr;
    bool takes_value = false;
    keyword_arg_callback callback;
    std::int32_t extra = 0;
};

// Walks the text: at each word the entries are tried in order. A keyword
// matches ignoring ASCII case when a blank (code 0 to 32) follows it; an entry
// taking a value reads the next word, or a text in double quotes that ends
// with a quote followed by a blank or the end ("a b" gives a b; a value with
// more quotes inside, or one the text ends in, is dropped). A word that no
// entry matches is skipped. Bytes above 127 are ordinary characters.
// A table breaking the keyword rule raises a debug assertion; parsing goes on.
void parse_keyword_args(const char* text, std::span<const keyword_arg> table);
