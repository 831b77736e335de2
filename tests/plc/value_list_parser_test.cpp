/*
 * Tests CValueSpecParser at two levels: NextToken, which reads one token from a C string, and
 * Parse, which reads an optional header and a value list into numbered items. After NextToken,
 * getters give back the token's kind, text, number, error code, line, column and position. After
 * Parse, the items are read with GetCount and GetItem. Table-driven suites give, for each input,
 * the expected error code and what the parser holds afterwards. Single tests trace positions, show
 * that the process locale is ignored, and reuse one parser after a failed parse.
 */
#include "plc/value_list_parser.h"
#include "support/c_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using P = CValueSpecParser;

// ---------------------------------------------------------------- tokens

struct TokenCase {
    const char* text;
    int error;      // 0: a token is read
    int kind;
    const char* tokenText;
    double value;
};

// Error codes as these rows use them: 4 for an integer or hex literal above 4294967295 (a 23-digit
// one too), 3 for a decimal exponent too large for a double, 2 for an exponent with no digits, 5
// for a string with no closing quote, and 1 for anything else the tokenizer cannot read. That
// includes a second dot, letters right after a number, a bare sign or a leading dot.
const TokenCase token_cases[] = {
    {"=", 0, P::tok_equal, "=", 0},
    {">", 0, P::tok_greater, ">", 0},
    {"<", 0, P::tok_less, "<", 0},
    {",", 0, P::tok_comma, ",", 0},
    {"[", 0, P::tok_open, "[", 0},
    {"]", 0, P::tok_close, "]", 0},
    {"!", 0, P::tok_mark, "!", 0},
    {"", 0, P::tok_end, "", 0},
    {" \t\r\n", 0, P::tok_end, "", 0},
    {"_abc9 x", 0, P::tok_ident, "_abc9", 0},
    {"Low=", 0, P::tok_ident, "Low", 0},
    {"12", 0, P::tok_number, "12", 12},
    {"12,", 0, P::tok_number, "12", 12},
    {"-5", 0, P::tok_number, "-5", -5},
    {"+5", 0, P::tok_number, "+5", 5},
    {"-1.5e2>", 0, P::tok_number, "-1.5e2", -150},
    {"1.", 0, P::tok_number, "1.", 1},
    {"2.5E-1", 0, P::tok_number, "2.5E-1", 0.25},
    {"0x1F", 0, P::tok_number, "0x1F", 31},
    {"0XffffFFFF", 0, P::tok_number, "0XffffFFFF", 4294967295.0},
    {"4294967295", 0, P::tok_number, "4294967295", 4294967295.0},
    {"\"a b\"", 0, P::tok_quoted, "a b", 0},
    {"\"\"", 0, P::tok_quoted, "", 0},
    {"\"q\\\"x\\\\y\"", 0, P::tok_quoted, "q\"x\\y", 0},
    {"\"a\\rb\\nc\\td\"", 0, P::tok_quoted, "a\\nb\\nc\\td", 0},
    {"4294967296", 4, 0, "", 0},
    {"0x100000000", 4, 0, "", 0},
    {"99999999999999999999999", 4, 0, "", 0},
    {"1e", 2, 0, "", 0},
    {"1e+", 2, 0, "", 0},
    {"1.2.3", 1, 0, "", 0},
    {"12abc", 1, 0, "", 0},
    {"1e5x", 1, 0, "", 0},
    {"0x", 1, 0, "", 0},
    {"0x1g", 1, 0, "", 0},
    {"-", 1, 0, "", 0},
    {"-x", 1, 0, "", 0},
    {"abc.def", 1, 0, "", 0},
    {"abc#", 1, 0, "", 0},
    {"#", 1, 0, "", 0},
    {"*", 1, 0, "", 0},
    {".5", 1, 0, "", 0},
    {";", 1, 0, "", 0},
    {"@", 1, 0, "", 0},
    {"{", 1, 0, "", 0},
    {"\x01", 1, 0, "", 0},
    {"\xC3\xA1", 1, 0, "", 0},
    {"\"abc", 5, 0, "", 0},
    {"\"abc\\", 1, 0, "", 0},
    {"\"a\\qb\"", 1, 0, "", 0},
    {"1e999", 3, 0, "", 0},
};

class ValueSpecToken : public testing::TestWithParam<TokenCase> {};

TEST_P(ValueSpecToken, Reads)
{
    const TokenCase& c = GetParam();
    P p;
    // NextToken returns where reading goes on next; it is null both after an error and at the end
    // of the text, so the error code and kind must be checked to tell the two apart.
    const char* next = p.NextToken(c.text);
    EXPECT_EQ(c.error, p.GetError()) << c.text;
    if (c.error) {
        EXPECT_EQ(nullptr, next);
        return;
    }
    EXPECT_EQ(c.kind, p.GetTokenKind()) << c.text;
    EXPECT_EQ(std::string(c.tokenText), p.GetTokenText());
    EXPECT_DOUBLE_EQ(c.value, p.GetTokenValue());
    // Reaching the end is not an error: the code stays 0, yet the error text reads eol.
    if (c.kind == P::tok_end) {
        EXPECT_EQ(nullptr, next);
        EXPECT_EQ("eol", p.GetErrorText());
    } else {
        EXPECT_NE(nullptr, next);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ValueSpecToken, testing::ValuesIn(token_cases));

TEST(ValueSpecToken, LinesColumnsAndPositions)
{
    P p;
    const char* text = "a \r\n\r\n  bc\n\rd";
    const char* next = p.NextToken(text);
    EXPECT_EQ(0, p.GetLine());
    EXPECT_EQ(0, p.GetColumn());
    next = p.NextToken(next);
    EXPECT_EQ("bc", p.GetTokenText());
    EXPECT_EQ(2, p.GetLine()); // CR LF counts once
    EXPECT_EQ(2, p.GetColumn());
    EXPECT_EQ(8, p.GetPosition());
    next = p.NextToken(next);
    EXPECT_EQ("d", p.GetTokenText());
    EXPECT_EQ(3, p.GetLine()); // LF CR counts once
    EXPECT_EQ(0, p.GetColumn());
    EXPECT_EQ(12, p.GetPosition());
    EXPECT_EQ(nullptr, p.NextToken(next));
    EXPECT_EQ(P::tok_end, p.GetTokenKind());
}

TEST(ValueSpecToken, NumbersIgnoreTheProcessLocale)
{
    const auto locale = qv_test::keep_c_locale();
    // This locale writes decimals with a comma; 2.5 must still read as two and a half, so number
    // reading does not follow the process locale.
    if (!std::setlocale(LC_ALL, "cs_CZ.UTF-8"))
        GTEST_SKIP() << "no Czech locale";
    P p;
    p.NextToken("2.5");
    const int error = p.GetError();
    const double value = p.GetTokenValue();
    EXPECT_EQ(0, error);
    EXPECT_DOUBLE_EQ(2.5, value);
}

// ---------------------------------------------------------------- whole value lists with their headers

struct ItemView {
    const char* text;
    double first;
    double second;
    int flags;
};

TEST(ValueSpecParser, HeaderWithAccessAndValueList)
{
    P p;
    // Parse takes the value text first and the header second, and returns a pointer to its error
    // code. The header becomes item 0 (the number 4096, with the write flag). The range gives
    // first 0 and second 100. A name after '!' gets flag_marked and zeros, and Name=value puts the
    // value in both first and second.
    const int* error = p.Parse("<0,100>,[!Alarm,Low=0,High=100]", "4096, [W]");
    ASSERT_EQ(0, *error);
    const ItemView expected[] = {
        {"", 4096, 4096, VALUESPEC_ITEM::flag_number | VALUESPEC_ITEM::flag_write},
        {"", 0, 100, 0},
        {"Alarm", 0, 0, VALUESPEC_ITEM::flag_marked},
        {"Low", 0, 0, 0},
        {"High", 100, 100, 0},
    };
    ASSERT_EQ(5, p.GetCount());
    for (int i = 0; i < 5; ++i) {
        const VALUESPEC_ITEM& item = p.GetItem(i);
        EXPECT_EQ(expected[i].text, item.text) << i;
        EXPECT_EQ(expected[i].first, item.first) << i;
        EXPECT_EQ(expected[i].second, item.second) << i;
        EXPECT_EQ(expected[i].flags, item.flags) << i;
    }
}

TEST(ValueSpecParser, NamedHeaderTakesTheValueTextWhole)
{
    const char* headers[] = {"Level", "\"Tank level\"", "Level, [R]"};
    for (const char* header : headers) {
        P p;
        // A header that is a name, quoted or not and with or without an access part, makes Parse
        // keep the value text unparsed as item 1, even though "<<" and "#" would be errors in a
        // value list.
        ASSERT_EQ(0, *p.Parse("<<anything ## goes", header)) << header;
        ASSERT_EQ(2, p.GetCount());
        EXPECT_EQ(VALUESPEC_ITEM::flag_name, p.GetItem(0).flags);
        EXPECT_EQ(VALUESPEC_ITEM::flag_raw_values, p.GetItem(1).flags);
        EXPECT_EQ("<<anything ## goes", p.GetItem(1).text);
    }
    P p;
    // With null value text the raw item still exists, with empty text, and the name loses its
    // quotes.
    ASSERT_EQ(0, *p.Parse(nullptr, "\"Tank level\""));
    EXPECT_EQ("Tank level", p.GetItem(0).text);
    EXPECT_EQ("", p.GetItem(1).text);
}

struct ValueListCase {
    const char* header;
    const char* values;
    // Parse's error code: 6, 9, 10, 11 and 12 come from header rows, 5 where an expected token is
    // missing, 7 where a token of the wrong kind stands, and 8 for a header number out of range.
    int error;
    int items;             // items in the list afterwards
    const char* errorText; // null: not checked
};

// Header numbers 0 and 4096 to 8191 pass, while 100, 8192 and -4096 give 8. An empty, blank or
// null header still leaves one item. After a failure in the values the items read so far stay, so
// "<0,1><2,3>" ends with 2 items (header and first range); a header failure leaves none.
const ValueListCase value_list_cases[] = {
    // Headers.
    {"5000", "", 0, 1, nullptr},
    {"0", nullptr, 0, 1, nullptr},
    {"8191", "", 0, 1, nullptr},
    {"100", "", 8, 0, nullptr},
    {"8192", "", 8, 0, nullptr},
    {"-4096", "", 8, 0, nullptr},
    {"", "", 0, 1, nullptr},
    {nullptr, nullptr, 0, 1, nullptr},
    {"  ", "", 0, 1, nullptr},
    {"=", "", 6, 0, nullptr},
    {"#", "", 6, 0, nullptr},
    {"\"open", "", 6, 0, nullptr},
    {"4096 [W]", "", 10, 0, nullptr},
    {"4096, W", "", 11, 0, nullptr},
    {"4096, [X]", "", 9, 0, nullptr},
    {"4096, [w]", "", 9, 0, nullptr},
    {"4096, [W", "", 12, 0, nullptr},
    {"4096, [W] x", "", 10, 0, nullptr},
    {"4096, [W] #", "", 6, 0, nullptr},
    {"4096, [R]", "<1,2>", 0, 2, nullptr},
    // Value lists.
    {"", "<0,1>[a=1]", 0, 3, nullptr},
    {"", "[a=1][b=2],<3,4>", 0, 4, nullptr},
    {"", "<-5,5>", 0, 2, nullptr},
    {"", "[\"Hi there\"=3]", 0, 2, nullptr},
    {"", "  \r\n ", 0, 1, nullptr},
    {"", ",<0,1>", 1, 1, "','"},
    {"", "<0,1><2,3>", 5, 2, "','"},
    {"", "[a=1]<0,1>", 5, 2, "','"},
    {"", "<0,1>,", 5, 2, "'<','['"},
    {"", "<0,1>,x", 5, 2, "'<','['"},
    {"", "<0,1>,,[a=1]", 5, 2, "'<','['"},
    {"", "<0 1>", 5, 1, ","},
    {"", "<0,1", 5, 1, ">"},
    {"", "<a,1>", 7, 1, nullptr},
    {"", "<0,>", 7, 1, nullptr},
    {"", "[a 1]", 5, 1, "="},
    {"", "[a=b]", 7, 1, nullptr},
    {"", "[a=]", 7, 1, nullptr},
    {"", "[a=1 b=2]", 5, 2, "]"},
    {"", "[a=1", 5, 2, "]"},
    {"", "[]", 7, 1, nullptr},
    {"", "[Low=0,!Alarm]", 7, 2, nullptr},
    {"", "[a=1,]", 7, 2, nullptr},
    {"", "[!a][!b]", 1, 2, nullptr},
    {"", "[!a,b=1]", 0, 3, nullptr},
    {"", "[!=1]", 7, 1, nullptr},
    {"", "x", 1, 1, "x"},
    {"", "abc", 7, 1, "abc"},
    {"", "=", 1, 1, nullptr},
    {"", "<1e,2>", 2, 1, nullptr},
    {"", "<0x1g,2>", 1, 1, nullptr},
    {"", "<0,1>,[a=1,b=]", 7, 3, nullptr},
};

class ValueSpecParse : public testing::TestWithParam<ValueListCase> {};

TEST_P(ValueSpecParse, Parses)
{
    const ValueListCase& c = GetParam();
    P p;
    // The message names both inputs, printing "(null)" for a null pointer.
    EXPECT_EQ(c.error, *p.Parse(c.values, c.header))
        << (c.header ? c.header : "(null)") << " / " << (c.values ? c.values : "(null)");
    EXPECT_EQ(c.items, p.GetCount());
    if (c.errorText) {
        EXPECT_EQ(c.errorText, p.GetErrorText());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ValueSpecParse, testing::ValuesIn(value_list_cases));

TEST(ValueSpecParser, NumericHeaderIsKept)
{
    P p;
    // A number header without an access part carries flag_number alone, with the number in first.
    ASSERT_EQ(0, *p.Parse("", "5000"));
    ASSERT_EQ(1, p.GetCount());
    EXPECT_EQ(VALUESPEC_ITEM::flag_number, p.GetItem(0).flags);
    EXPECT_EQ(5000.0, p.GetItem(0).first);
}

TEST(ValueSpecParser, NegativeNumbersInTheValueList)
{
    P p;
    // Signs apply to decimal and hex numbers alike, so -0x10 gives -16. Item 0 is the empty
    // header's item, so the range is item 1 and the named value item 2.
    ASSERT_EQ(0, *p.Parse("<-10,-0x10>,[Minus=-2.5]", nullptr));
    ASSERT_EQ(3, p.GetCount());
    EXPECT_EQ(-10.0, p.GetItem(1).first);
    EXPECT_EQ(-16.0, p.GetItem(1).second);
    EXPECT_EQ(-2.5, p.GetItem(2).first);
}

TEST(ValueSpecParser, FailurePointsAtTheToken)
{
    P p;
    EXPECT_EQ(7, *p.Parse("<0,1>,\n[a=1,\r\n  b=x]", ""));
    EXPECT_EQ(2, p.GetLine());
    EXPECT_EQ(4, p.GetColumn());
    EXPECT_EQ(18, p.GetPosition());
    EXPECT_EQ("x", p.GetErrorText());

    // A new parse starts clean.
    EXPECT_EQ(0, *p.Parse("<0,1>", ""));
    EXPECT_EQ(0, p.GetLine());
    EXPECT_EQ(2, p.GetCount());
    p.Clear();
    EXPECT_EQ(0, p.GetCount());
}

} // namespace
