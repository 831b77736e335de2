/*
 * Checks parse_keyword_args, which splits a text into words and, for each word that matches a
 * table entry's keyword, calls that entry's callback with the word's value; words that match no
 * keyword go to the entry with an empty keyword. The fixture routes every callback into one
 * recorder, so each test compares the ordered list of calls that one text produced. A debug
 * assertion counter shows which tables break the table's rules.
 */
#include "foundation/debug_assert.h"
#include "foundation/keyword_args.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One recorded callback: the entry's user number and keyword, the value and its length, the
// entry's last table field, and how many times that same entry was called earlier in the parse.
// For example, the second -v in one text gets 1.
struct Call {
    int user;
    std::string keyword;
    std::string value;
    int length;
    int extra;
    int before;
    bool operator==(const Call&) const = default;
};

void PrintTo(const Call& c, std::ostream* os)
{
    *os << "{" << c.user << ", \"" << c.keyword << "\", \"" << c.value << "\", " << c.length << ", " << c.extra
        << ", " << c.before << "}";
}

// A table of -o (takes a value), -v (a flag) and a catch-all that records every call.
class KeywordArgs : public ::testing::Test {
protected:
    std::vector<Call> calls;
    std::vector<keyword_arg> table;

    void SetUp() override
    {
        // Copies the keyword into a std::string, so the record does not depend on the table's text
        // after the call.
        auto record = [this](std::int32_t user, const char* keyword, std::string value, int length,
                             std::int32_t extra, int before) {
            calls.push_back({user, keyword, std::move(value), length, extra, before});
        };
        // The catch-all with the empty keyword comes last and takes a value. TableRuleIsChecked
        // shows that tables breaking either rule raise an assertion.
        table = {
            {1, "-o", true, record, 10},
            {2, "-v", false, record, 20},
            {3, "", true, record, 30},
        };
    }

    std::vector<Call> parse(const char* text)
    {
        // Cleared first, so each parse returns only the calls made for its own text.
        calls.clear();
        parse_keyword_args(text, table);
        return calls;
    }
};

TEST_F(KeywordArgs, MatchesKeywordsValuesAndFreeWords)
{
    // Keywords match regardless of case, so -O finds -o, and a quoted value loses its quotes. -ox
    // is not -o followed by a value, so the catch-all gets the whole word.
    EXPECT_EQ(parse("-O \"a b\" c"),
              (std::vector<Call>{{1, "-o", "a b", 3, 10, 0}, {3, "", "c", 1, 30, 0}}));
    EXPECT_EQ(parse("-ox"), (std::vector<Call>{{3, "", "-ox", 3, 30, 0}}));
    EXPECT_EQ(parse("  -v  -o   out.txt  -v "),
              (std::vector<Call>{{2, "-v", "", 0, 20, 0}, {1, "-o", "out.txt", 7, 10, 0}, {2, "-v", "", 0, 20, 1}}));
    EXPECT_EQ(parse("-o"), (std::vector<Call>{{1, "-o", "", 0, 10, 0}}));           // the text ends: empty value
    EXPECT_EQ(parse("-o \"\" x"), (std::vector<Call>{{1, "-o", "", 0, 10, 0}, {3, "", "x", 1, 30, 0}}));
    EXPECT_EQ(parse("\xC3\xA9t\xC3\xA9"), (std::vector<Call>{{3, "", "\xC3\xA9t\xC3\xA9", 5, 30, 0}}));
    // Tabs and line ends separate words just as blanks do, and the catch-all's before count rises
    // 0, 1, 2.
    EXPECT_EQ(parse("a\tb\nc"),
              (std::vector<Call>{{3, "", "a", 1, 30, 0}, {3, "", "b", 1, 30, 1}, {3, "", "c", 1, 30, 2}}));
}

TEST_F(KeywordArgs, QuotedValues)
{
    // A quote inside a word is kept; more than two quotes drop the value.
    EXPECT_EQ(parse("-o \"say \"hi\"\" z"), (std::vector<Call>{{3, "", "z", 1, 30, 0}}));
    EXPECT_EQ(parse("-o \"a\"b\" z"), (std::vector<Call>{{3, "", "z", 1, 30, 0}}));
    EXPECT_EQ(parse("-o \"x\"y z\" w"), (std::vector<Call>{{3, "", "w", 1, 30, 0}}));
    EXPECT_EQ(parse("\"free value\""), (std::vector<Call>{{3, "", "free value", 10, 30, 0}}));
    // The text ends inside quotes: that value is dropped and parsing ends.
    EXPECT_EQ(parse("x -o \"never closed"), (std::vector<Call>{{3, "", "x", 1, 30, 0}}));
    // An unquoted value keeps its quotes.
    EXPECT_EQ(parse("-o a\"b"), (std::vector<Call>{{1, "-o", "a\"b", 3, 10, 0}}));
}

TEST_F(KeywordArgs, WordsNoEntryMatchesAreSkipped)
{
    // Without the catch-all, the words stray and more are dropped. A null text, or a text of
    // blanks alone, gives no call.
    table.pop_back(); // no catch-all
    EXPECT_EQ(parse("stray -o v more"), (std::vector<Call>{{1, "-o", "v", 1, 10, 0}}));
    EXPECT_TRUE(parse(nullptr).empty());
    EXPECT_TRUE(parse("   ").empty());
}

TEST_F(KeywordArgs, TableRuleIsChecked)
{
    const int asserts = qv::debug_assert_count();
    parse_keyword_args("a", std::span<const keyword_arg>());
    EXPECT_EQ(qv::debug_assert_count() - asserts, 0);

    // A catch-all placed before a keyword entry raises one assertion. A null-keyword catch-all
    // that takes no value raises the next.
    std::vector<keyword_arg> bad = {{0, "", true, nullptr, 0}, {0, "-x", false, nullptr, 0}};
    parse_keyword_args("-x", bad);
    EXPECT_EQ(qv::debug_assert_count() - asserts, 1);
    std::vector<keyword_arg> no_value_catch_all = {{0, "-x", false, nullptr, 0}, {0, nullptr, false, nullptr, 0}};
    parse_keyword_args("-x y", no_value_catch_all);
    EXPECT_EQ(qv::debug_assert_count() - asserts, 2);
}

} // namespace
