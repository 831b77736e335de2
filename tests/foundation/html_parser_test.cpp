/*
 * Tests html_parse, which turns a small HTML subset into a flat list of CHTMLAtom runs, each
 * carrying text, font, alignment and link target. It also tests the helpers the parser exposes for
 * entities, attributes and decimal numbers. The describe helpers flatten runs into a compact
 * string, so each parameterised case states its expected runs on one line. The cases cover tag
 * recognition, breaks and paragraphs, alignment, links, font nesting, size scaling with
 * saturation, and entity and attribute edge cases.
 */
#include "foundation/html_parser.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

// One run as "flags:text": B bold, I italic, U underline, C/R centre/right,
// @target for a link; a line break shows as "\n".
std::string describe(const CHTMLAtom& atom)
{
    // Flags come in a fixed order: bold, italic and underline, then alignment, then link.
    std::string out;
    out += atom.m_font.m_bold ? "B" : "";
    out += atom.m_font.m_italic ? "I" : "";
    out += atom.m_font.m_underline ? "U" : "";
    out += atom.m_alignment == kHtmlAlignCenter ? "C" : atom.m_alignment == kHtmlAlignRight ? "R" : "";
    out += atom.m_link.empty() ? "" : "@" + atom.m_link;
    out += ":";
    // A run whose whole text is "\r\n" is a line break and prints as \n. This keeps breaks apart
    // from newlines embedded in text, such as "line\nfeed".
    out += atom.m_text == "\r\n" ? "\\n" : atom.m_text;
    return out;
}

std::string describe(const std::vector<CHTMLAtom>& atoms)
{
    std::string out;
    for (const CHTMLAtom& atom : atoms)
        out += (out.empty() ? "" : " | ") + describe(atom);
    return out;
}

std::vector<CHTMLAtom> parse(const std::string& text, std::uint16_t alignment = kHtmlAlignLeft)
{
    // Parsing starts from a default CHTMLFont and the given alignment, left unless a test passes
    // another.
    return html_parse(text, CHTMLFont(), alignment);
}

struct RunsCase {
    const char* text;
    const char* runs;
};

class HtmlRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(HtmlRuns, ParsesIntoRuns)
{
    EXPECT_EQ(describe(parse(GetParam().text)), GetParam().runs) << GetParam().text;
}

// Tag names ignore case and spaces inside the brackets. The self-closing forms <br/> and <br />
// give no break. A <p> breaks only after text and keeps the current alignment, while </p> or
// </center> breaks back to the default. Of two hrefs the last one wins. <a name> keeps the link,
// but </abbr> ends it just as </a> would. A lone < or > stays text. &nbsp; and empty tag pairs
// leave no run.
INSTANTIATE_TEST_SUITE_P(Tags, HtmlRuns, ::testing::Values(
    RunsCase{"a<b>b</b>c", ":a | B:b | :c"},
    RunsCase{"<strong>s</strong><em>e</em><i>i</i><u>u</u>x", "B:s | I:e | I:i | U:u | :x"},
    RunsCase{"<B>x</B><I>y</STRONG>", "B:x | I:y"},
    RunsCase{"< b >x", "B:x"},
    RunsCase{"a<br>b", ":a | :\\n | :b"},
    RunsCase{"A<br><br>B", ":A | :\\n | :\\n | :B"},
    RunsCase{"a<br/>b<br />c", ":a | :b | :c"},
    RunsCase{"<p>x", ":x"},
    RunsCase{"x<p>y", ":x | :\\n | :y"},
    RunsCase{"a<PRE>b", ":a | :\\n | :b"},
    RunsCase{"<p align=center>Title</p>Body", "C:Title | :\\n | :Body"},
    RunsCase{"<p align=\"RIGHT\">a<p>b", "R:a | R:\\n | R:b"},
    RunsCase{"<p align=justify>a", ":a"},
    RunsCase{"<center>a</center>b", "C:a | :\\n | :b"},
    RunsCase{"<center>a</p>b", "C:a | :\\n | :b"},
    RunsCase{"<a href=x>Open</a> rest", "@x:Open | : rest"},
    RunsCase{"<a href=\"a b\" href=c>x", "@c:x"},
    RunsCase{"<a href=x>a<a name=top>b", "@x:a | @x:b"},
    RunsCase{"<a href=x>a</abbr>b", "@x:a | :b"},
    RunsCase{"<a href=x><b>a</a>b", "B@x:a | B:b"},
    RunsCase{"<unknown>x<>y", ":x | :y"},
    RunsCase{"a<b", ":a<b"},
    RunsCase{"a>b<i>c", ":a>b | I:c"},
    RunsCase{"<b>a<i>b</b>c", "B:a | BI:b | I:c"},
    RunsCase{"line\nfeed", ":line\nfeed"},
    RunsCase{"&lt;b&gt;", ":<b>"},
    RunsCase{"&nbsp;", ":"},
    RunsCase{"", ""},
    RunsCase{"<b></b>", ""}));

TEST(HtmlParse, DefaultAlignmentIsWhereParagraphsReturnTo)
{
    // The alignment argument is where closing a paragraph returns to: b's break takes left from
    // its <p>, while the break from </p> and the text c go back to right.
    EXPECT_EQ(describe(parse("a<p align=left>b</p>c", kHtmlAlignRight)), "R:a | :\\n | :b | R:\\n | R:c");
    EXPECT_EQ(describe(parse("<center>a</center>b", kHtmlAlignRight)), "C:a | R:\\n | R:b");
}

TEST(HtmlParse, FontTagsNestAndRestoreTheWholeFont)
{
    const auto atoms = parse("<font color=blue>a<font color=red>b</font>c</font>d");
    ASSERT_EQ(atoms.size(), 4u);
    // Colour values hold red in the low byte, so blue reads 0xFF0000 and red 0x0000FF. Each
    // </font> restores the enclosing font whole, ending at the default 0.
    EXPECT_EQ(atoms[0].m_font.m_colour, 0xFF0000u);
    EXPECT_EQ(atoms[1].m_font.m_colour, 0x0000FFu);
    EXPECT_EQ(atoms[2].m_font.m_colour, 0xFF0000u);
    EXPECT_EQ(atoms[3].m_font.m_colour, 0u);

    // Bold is not stacked: the closing font tag brings back the bold of its opening.
    EXPECT_EQ(describe(parse("<b><font size=5>a</b>b</font>c")), "B:a | :b | B:c");
    // Closing font tags with nothing open are ignored.
    EXPECT_EQ(describe(parse("</font>x</FONT>")), ":x");
}

TEST(HtmlParse, FontFaceAndEmptyValues)
{
    auto atoms = parse("<font face=\"Times New Roman\" size=5>x");
    ASSERT_EQ(atoms.size(), 1u);
    EXPECT_EQ(atoms[0].m_font.m_face, "Times New Roman");
    EXPECT_EQ(atoms[0].m_font.m_htmlSize, 5);

    atoms = parse("<font face=\"\" size=\"\" color=\"\">x");
    ASSERT_EQ(atoms.size(), 1u);
    // Empty face, size and colour values leave every part of the default font untouched.
    EXPECT_EQ(atoms[0].m_font, CHTMLFont());
}

struct SizeCase {
    const char* tags;
    int html_size;
    double points;
};

class HtmlFontSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(HtmlFontSize, ScalesFromTheDefaults)
{
    const auto atoms = parse(std::string(GetParam().tags) + "x");
    ASSERT_EQ(atoms.size(), 1u);
    EXPECT_EQ(atoms[0].m_font.m_htmlSize, GetParam().html_size) << GetParam().tags;
    EXPECT_DOUBLE_EQ(atoms[0].m_font.m_pointSize, GetParam().points) << GetParam().tags;
}

// The size starts at 3 (8 points). Absolute sizes 1 to 7 map to 5, 6.4, 8, 9, 12, 16 and 24
// points, and 14 gives 48. A size of 0, or a negative size, stays at 8 points. Signed values add
// to the current size: +1 then -1 gives 3, and 3-5 gives -2. "12px" reads as an absolute 0, while
// "+x" leaves the size at 3.
INSTANTIATE_TEST_SUITE_P(Sizes, HtmlFontSize, ::testing::Values(
    SizeCase{"<font size=+2>", 5, 12.0},
    SizeCase{"<font size=7>", 7, 24.0},
    SizeCase{"<font size=1>", 1, 5.0},
    SizeCase{"<font size=2>", 2, 6.4},
    SizeCase{"<font size=4>", 4, 9.0},
    SizeCase{"<font size=6>", 6, 16.0},
    SizeCase{"<font size=0>", 0, 8.0},
    SizeCase{"<font size=14>", 14, 48.0},
    SizeCase{"<font size=-5>", -2, 8.0},
    SizeCase{"<font size=+1><font size=-1>", 3, 8.0},
    SizeCase{"<font size=1><font size=+4>", 5, 12.0},
    SizeCase{"<font size=12px>", 0, 8.0},
    SizeCase{"<font size=\" 5 \">", 5, 12.0},
    SizeCase{"<font size=+x>", 3, 8.0}));

TEST(HtmlParse, HugeSizesSaturate)
{
    // Offsets are added with saturation: 3 plus INT_MAX stops at INT_MAX, and two offsets of
    // -INT_MAX from 3 stop at INT_MIN instead of wrapping. Such sizes still draw at the default 8
    // points.
    auto atoms = parse("<font size=+2147483647>x");
    ASSERT_EQ(atoms.size(), 1u);
    EXPECT_EQ(atoms[0].m_font.m_htmlSize, INT_MAX);
    atoms = parse("<font size=-99999999999>x");
    ASSERT_EQ(atoms.size(), 1u);
    EXPECT_EQ(atoms[0].m_font.m_htmlSize, 3 - INT_MAX);
    atoms = parse("<font size=-2147483647><font size=-2147483647>x");
    ASSERT_EQ(atoms.size(), 1u);
    EXPECT_EQ(atoms[0].m_font.m_htmlSize, INT_MIN);
    EXPECT_DOUBLE_EQ(atoms[0].m_font.m_pointSize, 8.0);
}

struct EntityCase {
    const char* text;
    const char* decoded;
};

class HtmlEntities : public ::testing::TestWithParam<EntityCase> {};

TEST_P(HtmlEntities, Decode)
{
    EXPECT_EQ(html_decode_entities(GetParam().text), GetParam().decoded) << GetParam().text;
}

// Entity names ignore case, and decoding is a single pass, so &amp;lt; yields &lt; and not <. An
// unknown name runs from & to the next semicolon and is dropped whole, as in "x & y; z" giving "x
// z". An & with no semicolon after it is kept as written.
INSTANTIATE_TEST_SUITE_P(Entities, HtmlEntities, ::testing::Values(
    EntityCase{"&lt;b&gt;", "<b>"},
    EntityCase{"&QUOT;", "\""},
    EntityCase{"&nbsp;", ""},
    EntityCase{"A &amp; B", "A & B"},
    EntityCase{"&amp;lt;", "&lt;"},
    EntityCase{"&amp;amp;", "&amp;"},
    EntityCase{"x & y; z", "x  z"},
    EntityCase{"&;", ""},
    EntityCase{"&&lt;", ""},
    EntityCase{"a & b", "a & b"},
    EntityCase{"&lt", "&lt"},
    EntityCase{"; &Gt;&", "; >&"},
    EntityCase{"plain", "plain"}));

struct AttributeCase {
    const char* text;
    std::vector<std::pair<std::string, std::string>> pairs;
};

class HtmlAttributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(HtmlAttributes, ReadPairs)
{
    EXPECT_EQ(html_read_attributes(GetParam().text), GetParam().pairs) << GetParam().text;
}

// Pairs are split on blanks, and blanks around = are skipped. Double quotes let a value hold
// spaces, while single quotes are ordinary characters. A tab after = stays in the value, and text
// without = gives no pair.
INSTANTIATE_TEST_SUITE_P(Attributes, HtmlAttributes, ::testing::Values(
    AttributeCase{"align=center", {{"align", "center"}}},
    AttributeCase{"a=1 b=2", {{"a", "1"}, {"b", "2"}}},
    AttributeCase{"face=\"Times New Roman\" size=5", {{"face", "Times New Roman"}, {"size", "5"}}},
    AttributeCase{" color =  red", {{"color", "red"}}},
    AttributeCase{"href='a b'", {{"href", "'a"}}},
    AttributeCase{"face=\"open size=5", {{"face", ""}, {"\"open size", "5"}}},
    AttributeCase{"a=", {{"a", ""}}},
    AttributeCase{"a=\t1", {{"a", "\t1"}}},
    AttributeCase{"noequals", {}},
    AttributeCase{"", {}}));

struct DecimalCase {
    const char* text;
    int value;
};

class HtmlDecimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(HtmlDecimal, Reads)
{
    EXPECT_EQ(html_read_decimal(GetParam().text), GetParam().value) << GetParam().text;
}

// Blanks and tabs around the number are trimmed. At most one sign is allowed, and everything else
// must be digits, or the result is 0. Values out of int range saturate to INT_MAX or INT_MIN.
INSTANTIATE_TEST_SUITE_P(Numbers, HtmlDecimal, ::testing::Values(
    DecimalCase{"12", 12},
    DecimalCase{" \t12 \t", 12},
    DecimalCase{"-7", -7},
    DecimalCase{"+5", 5},
    DecimalCase{"12px", 0},
    DecimalCase{"1 2", 0},
    DecimalCase{"0x10", 0},
    DecimalCase{"", 0},
    DecimalCase{"-", 0},
    DecimalCase{"+-3", 0},
    DecimalCase{"2147483647", INT_MAX},
    DecimalCase{"99999999999999999999", INT_MAX},
    DecimalCase{"-2147483648", INT_MIN},
    DecimalCase{"-99999999999", INT_MIN}));

} // namespace
