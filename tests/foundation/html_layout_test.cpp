#include "foundation/html_drawer.h"
#include "foundation/html_fixed_measurer.h"
#include "foundation/html_text.h"
#include "foundation/word_letters.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// With the default font every character is 8 pixels wide, the ascent is 8 and
// the descent 2, so a run is 10 pixels high. A line's depth becomes 10, so
// every run of it moves 2 pixels down onto the baseline.

namespace {

// One laid-out run as "text[left,top,right,bottom]line".
std::string describe(const CHTMLAtom& atom)
{
    return atom.m_text + "[" + std::to_string(atom.m_rect.left) + "," + std::to_string(atom.m_rect.top) + "," +
           std::to_string(atom.m_rect.right) + "," + std::to_string(atom.m_rect.bottom) + "]" +
           std::to_string(atom.m_line);
}

std::string describe(const std::vector<CHTMLAtom>& atoms)
{
    std::string out;
    for (const CHTMLAtom& atom : atoms)
        out += (out.empty() ? "" : " ") + describe(atom);
    return out;
}

struct LayoutCase {
    const char* text;
    int width;
    const char* atoms;
};

class HtmlLayout : public ::testing::TestWithParam<LayoutCase> {};

// Laid out into a rectangle 0 high, so nothing is centred vertically.
TEST_P(HtmlLayout, PlacesRuns)
{
    HtmlFixedMeasurer measurer;
    CHTMLDrawer drawer;
    drawer.Layout(measurer, GetParam().text, CHTMLFont(), HtmlRect{0, 0, GetParam().width, 0}, kHtmlAlignLeft);
    EXPECT_EQ(describe(drawer.Atoms()), GetParam().atoms) << GetParam().text << " in " << GetParam().width;
}

INSTANTIATE_TEST_SUITE_P(Lines, HtmlLayout, ::testing::Values(
    LayoutCase{"a<b>b</b>c", 200, "a[0,2,8,12]0 b[8,2,16,12]0 c[16,2,24,12]0"},
    LayoutCase{"a<br>b", 200, "a[0,2,8,12]0 b[0,15,8,25]1"},
    LayoutCase{"a\r\nb", 200, "a[0,2,8,12]0 b[0,15,8,25]1"},
    LayoutCase{"a\nb", 200, "a\nb[0,2,24,12]0"},
    // An empty line keeps the height of one blank in the font in force, plus 1.
    LayoutCase{"A<br><br>B", 200, "A[0,2,8,12]0  [0,13,8,23]-1 B[0,26,8,36]2"},
    LayoutCase{"<br>B", 200, " [0,0,8,10]-1 B[0,13,8,23]1"},
    // Words move to the next line; the new line starts with no blanks.
    LayoutCase{"Hello world", 60, "Hello [0,2,48,12]0 world[0,15,40,25]1"},
    LayoutCase{"ab   cd", 32, "ab [0,2,24,12]0 cd[0,15,16,25]1"},
    // Ending exactly at the right edge is too far for a whole fragment...
    LayoutCase{"ab cd", 40, "ab [0,2,24,12]0 cd[0,15,16,25]1"},
    // ...but a word filled in character by character may end there.
    LayoutCase{"abc", 24, "abc[0,2,24,12]0"},
    LayoutCase{"abcdefghij", 36, "abcd[0,2,32,12]0 efgh[0,15,32,25]1 ij[0,28,16,38]2"},
    LayoutCase{"abcdefghij", 32, "abcd[0,2,32,12]0 efgh[0,15,32,25]1 ij[0,28,16,38]2"},
    // A word too long for a line that holds runs moves to a line of its own first.
    LayoutCase{"<b>ab</b>cdefghij", 36, "ab[0,2,16,12]0 cdef[0,15,32,25]1 ghij[0,28,32,38]2"},
    // Digits and other characters break anywhere, letters only between words.
    LayoutCase{"1234567890", 32, "123[0,2,24,12]0 456[0,15,24,25]1 789[0,28,24,38]2 0[0,41,8,51]3"},
    LayoutCase{"a.b.c", 24, "a.[0,2,16,12]0 b.[0,15,16,25]1 c[0,28,8,38]2"},
    // A link spanning a wrap gives two link runs.
    LayoutCase{"<a href=x>aa bb</a>", 32, "aa [0,2,24,12]0 bb[0,15,16,25]1"},
    // Runs of a larger font share the baseline: 8 + 22 = 24 + 6 = 30.
    LayoutCase{"a<font size=7>B</font>c", 200, "a[0,22,8,32]0 B[8,6,32,36]0 c[32,22,40,32]0"},
    // The depth is kept over a wrap and starts again after a line break.
    LayoutCase{"<font size=7>B</font>a b", 48, "B[0,6,24,36]0 a [24,22,40,32]0 b[0,59,8,69]1"},
    LayoutCase{"<font size=7>B</font><br>b", 200, "B[0,6,24,36]0 b[0,39,8,49]1"},
    // Alignment: centre (right - line right) / 2, right (right - line right - 1).
    LayoutCase{"<p align=center>Title</p>Body", 100, "Title[30,2,70,12]0 Body[0,15,32,25]1"},
    LayoutCase{"<p align=right>ab", 100, "ab[83,2,99,12]0"},
    LayoutCase{"<center>a<b>b</b></center>", 101, "a[42,2,50,12]0 b[50,2,58,12]0"},
    LayoutCase{"<center>aa bb", 32, "aa [4,2,28,12]0 bb[8,15,24,25]1"},
    LayoutCase{"<center>a<br><br>b", 100, "a[46,2,54,12]0  [0,13,8,23]-1 b[46,26,54,36]2"},
    LayoutCase{"&nbsp;", 100, ""},
    LayoutCase{"", 100, ""}));

// Letters of every script make words that move to the next line whole, as
// ASCII words do; digits, punctuation, ideographs and stray bytes still break
// after any one of them, and no character's bytes are ever parted.
INSTANTIATE_TEST_SUITE_P(Words, HtmlLayout, ::testing::Values(
    LayoutCase{"ab (tlačítko otevře", 80, "ab ([0,2,32,12]0 tlačítko [0,15,72,25]1 otevře[0,28,48,38]2"},
    LayoutCase{"stránky čerpací-stanice-1.qvb se nepodařilo načíst.", 120,
               "stránky [0,2,64,12]0 čerpací-[0,15,64,25]1 stanice-1.qvb [0,28,112,38]2 se nepodařilo [0,41,112,51]3 "
               "načíst.[0,54,56,64]4"},
    LayoutCase{"Привет мир", 80, "Привет [0,2,56,12]0 мир[0,15,24,25]1"},
    LayoutCase{"Καλή μέρα", 72, "Καλή [0,2,40,12]0 μέρα[0,15,32,25]1"},
    // A combining accent goes with the letter before it.
    LayoutCase{"a cafe\u0301", 50, "a [0,2,16,12]0 cafe\u0301[0,15,40,25]1"},
    // A word too long for a line that holds runs moves to a line of its own
    // first, and is then parted between whole characters.
    LayoutCase{"<b>ab</b>čerpací", 48, "ab[0,2,16,12]0 čerpac[0,15,48,25]1 í[0,28,8,38]2"},
    LayoutCase{"žžž", 16, "žž[0,2,16,12]0 ž[0,15,8,25]1"},
    LayoutCase{"中文字", 16, "中[0,2,8,12]0 文[0,15,8,25]1 字[0,28,8,38]2"},
    LayoutCase{"ř1234", 24, "ř1[0,2,16,12]0 23[0,15,16,25]1 4[0,28,8,38]2"},
    LayoutCase{"ab\xFF" "cd", 32, "ab\xFF[0,2,24,12]0 cd[0,15,16,25]1"}));

TEST(HtmlLayoutBlock, IsCentredVerticallyInTheRectangle)
{
    HtmlFixedMeasurer measurer;
    CHTMLDrawer drawer;
    // 12 high in 40: moved down by 14; the result is the block's bottom.
    EXPECT_EQ(drawer.Layout(measurer, "ab", CHTMLFont(), HtmlRect{0, 0, 100, 40}, kHtmlAlignLeft), 26);
    EXPECT_EQ(describe(drawer.Atoms()), "ab[0,16,16,26]0");
    // Taller than the rectangle: not moved.
    EXPECT_EQ(drawer.Layout(measurer, "a<br>b", CHTMLFont(), HtmlRect{0, 0, 100, 20}, kHtmlAlignLeft), 25);
    EXPECT_EQ(describe(drawer.Atoms()), "a[0,2,8,12]0 b[0,15,8,25]1");
    // An odd difference rounds down: 12 high in 15.
    EXPECT_EQ(drawer.Layout(measurer, "ab", CHTMLFont(), HtmlRect{0, 0, 100, 15}, kHtmlAlignLeft), 13);
    EXPECT_EQ(drawer.Layout(measurer, "", CHTMLFont(), HtmlRect{0, 0, 100, 40}, kHtmlAlignLeft), 0);
    EXPECT_TRUE(drawer.Atoms().empty());
}

TEST(HtmlLayoutBlock, StartsAtTheRectangleButEmptyLinesAtZero)
{
    HtmlFixedMeasurer measurer;
    CHTMLDrawer drawer;
    drawer.Layout(measurer, "A<br><br>B", CHTMLFont(), HtmlRect{10, 5, 110, 5}, kHtmlAlignLeft);
    EXPECT_EQ(describe(drawer.Atoms()), "A[10,7,18,17]0  [0,18,8,28]-1 B[10,31,18,41]2");
}

TEST(HtmlLayoutBlock, DefaultAlignmentApplies)
{
    HtmlFixedMeasurer measurer;
    CHTMLDrawer drawer;
    drawer.Layout(measurer, "ab<p align=left>cd", CHTMLFont(), HtmlRect{0, 0, 100, 0}, kHtmlAlignCenter);
    EXPECT_EQ(describe(drawer.Atoms()), "ab[42,2,58,12]0 cd[0,15,16,25]1");
}

// ---------------------------------------------------------------- links

struct HitCase {
    int x;
    int y;
    const char* link; // "" for none
};

class HtmlHitTest : public ::testing::TestWithParam<HitCase> {};

// "Open" at [0,2,32,12], " here" at [32,2,72,12], "more" at [0,15,32,25].
TEST_P(HtmlHitTest, FindsTheLinkUnderAPoint)
{
    HtmlFixedMeasurer measurer;
    CHTMLDrawer drawer;
    drawer.Layout(measurer, "<a href=target>Open</a> here<br><a href=\"next page\">more</a>", CHTMLFont(),
                  HtmlRect{0, 0, 200, 0}, kHtmlAlignLeft);
    ASSERT_EQ(drawer.GetLinkCount(), 2);
    const CHTMLAtom* atom = drawer.HitTest(HtmlPoint{GetParam().x, GetParam().y});
    EXPECT_EQ(atom ? atom->m_link : std::string(), GetParam().link) << GetParam().x << "," << GetParam().y;
}

INSTANTIATE_TEST_SUITE_P(Points, HtmlHitTest, ::testing::Values(
    HitCase{0, 2, "target"},
    HitCase{31, 11, "target"},
    HitCase{32, 5, ""},
    HitCase{5, 12, ""},
    HitCase{5, 1, ""},
    HitCase{-1, 5, ""},
    HitCase{40, 5, ""},
    HitCase{0, 15, "next page"},
    HitCase{31, 24, "next page"},
    HitCase{5, 14, ""}));

TEST(HtmlHover, MarksOneLinkRunAndReportsWhatChanged)
{
    HtmlFixedMeasurer measurer;
    CHTMLDrawer drawer;
    drawer.Layout(measurer, "<a href=x>aa bb</a>", CHTMLFont(), HtmlRect{0, 0, 32, 0}, kHtmlAlignLeft);
    ASSERT_EQ(drawer.GetLinkCount(), 2);
    const CHTMLAtom& first = drawer.Atoms()[0];
    const CHTMLAtom& second = drawer.Atoms()[1];

    HtmlRect changed;
    EXPECT_TRUE(drawer.SetHoverLink(&second, changed));
    EXPECT_EQ(changed, second.m_rect);
    EXPECT_FALSE(first.m_hover);
    EXPECT_TRUE(second.m_hover);

    changed = HtmlRect{};
    EXPECT_FALSE(drawer.SetHoverLink(&second, changed));
    EXPECT_TRUE(changed.IsEmpty());

    changed = HtmlRect{};
    EXPECT_TRUE(drawer.SetHoverLink(&first, changed));
    EXPECT_EQ(changed, (HtmlRect{0, 2, 24, 25}));

    changed = HtmlRect{};
    EXPECT_TRUE(drawer.SetHoverLink(nullptr, changed));
    EXPECT_EQ(changed, first.m_rect);
    EXPECT_FALSE(first.m_hover || second.m_hover);
}

TEST(HtmlHover, ANewLayoutReplacesRunsAndLinks)
{
    HtmlFixedMeasurer measurer;
    CHTMLDrawer drawer;
    drawer.Layout(measurer, "<a href=x>a</a><a href=y>b</a>", CHTMLFont(), HtmlRect{0, 0, 100, 0}, kHtmlAlignLeft);
    HtmlRect changed;
    drawer.SetHoverLink(&drawer.Atoms()[0], changed);
    EXPECT_EQ(drawer.GetLinkCount(), 2);
    drawer.Layout(measurer, "<a href=x>a</a> b", CHTMLFont(), HtmlRect{0, 0, 100, 0}, kHtmlAlignLeft);
    EXPECT_EQ(drawer.GetLinkCount(), 1);
    EXPECT_FALSE(drawer.Atoms()[0].m_hover);
    EXPECT_EQ(drawer.Layout(measurer, "", CHTMLFont(), HtmlRect{0, 0, 100, 0}, kHtmlAlignLeft), 0);
    EXPECT_EQ(drawer.GetLinkCount(), 0);
    EXPECT_EQ(drawer.HitTest(HtmlPoint{0, 5}), nullptr);
}

// ---------------------------------------------------------------- drawing

struct DrawnRun {
    std::string text;
    std::uint32_t colour;
    bool underline;
    bool bold;
};

class RecordingPainter : public HtmlPainter {
public:
    std::vector<DrawnRun> runs;
    void DrawRun(const CHTMLFont& font, const HtmlRect&, std::string_view text) override
    {
        runs.push_back(DrawnRun{std::string(text), font.m_colour, font.m_underline, font.m_bold});
    }
};

TEST(HtmlDraw, HoveredLinkTakesTheHoverColourAndUnderline)
{
    HtmlFixedMeasurer measurer;
    CHTMLDrawer drawer;
    drawer.Layout(measurer, "<b><a href=x>link</a></b> <font color=#00FF00>text</font>", CHTMLFont(),
                  HtmlRect{0, 0, 200, 0}, kHtmlAlignLeft);
    HtmlRect changed;
    drawer.SetHoverLink(&drawer.Atoms()[0], changed);

    RecordingPainter hovered;
    drawer.Draw(hovered, 0x0000FF, true);
    ASSERT_EQ(hovered.runs.size(), 3u);
    EXPECT_EQ(hovered.runs[0].text, "link");
    EXPECT_EQ(hovered.runs[0].colour, 0x0000FFu);
    EXPECT_TRUE(hovered.runs[0].underline);
    EXPECT_TRUE(hovered.runs[0].bold);
    EXPECT_EQ(hovered.runs[2].colour, 0x00FF00u);
    EXPECT_FALSE(hovered.runs[2].underline);

    // Without hover underline the hovered link only changes colour; the
    // drawer's own runs keep their fonts.
    RecordingPainter plain;
    drawer.Draw(plain, 0xFF0000, false);
    EXPECT_EQ(plain.runs[0].colour, 0xFF0000u);
    EXPECT_FALSE(plain.runs[0].underline);
    EXPECT_EQ(drawer.Atoms()[0].m_font.m_colour, 0u);

    // The one-shot form draws with no run hovered.
    RecordingPainter once;
    CHTMLDrawer::DrawHTML(measurer, once, "<a href=x>link</a>", CHTMLFont(), HtmlRect{0, 0, 200, 0}, kHtmlAlignLeft);
    ASSERT_EQ(once.runs.size(), 1u);
    EXPECT_EQ(once.runs[0].colour, 0u);
    EXPECT_FALSE(once.runs[0].underline);
}

// ---------------------------------------------------------------- wrapping

// The wrapping rule followed to the letter: cut the last word off the whole
// rest until it ends left of the edge, or fill an empty line character by
// character. Returns the texts of each line.
std::vector<std::string> literal_lines(const std::string& text, std::int64_t width, std::int64_t cell)
{
    const auto chars = [](std::string_view s) {
        std::int64_t n = 0;
        for (std::size_t i = 0; i < s.size(); i += html_char_length(s, i))
            ++n;
        return n;
    };
    // The last character of s with the marks after it: its length and what
    // part of a word its first character is (a mark only at the start).
    const auto last_piece = [](std::string_view s) {
        std::size_t size = 0;
        WordPart part = WordPart::Mark;
        while (size < s.size() && part == WordPart::Mark) {
            const std::string_view before = s.substr(0, s.size() - size);
            const std::size_t length = html_last_char_length(before);
            part = word_part(html_code_point(before, before.size() - length));
            size += length;
        }
        return std::pair{size, part};
    };
    std::vector<std::string> lines(1);
    std::int64_t x = 0;
    std::string rest = text;
    while (!rest.empty()) {
        std::string fragment = rest;
        bool wrapped = false;
        while (!fragment.empty() && x + chars(fragment) * cell >= width) {
            wrapped = true;
            bool letters = false;
            while (!fragment.empty()) {
                const auto [size, part] = last_piece(fragment);
                if (part != WordPart::None) {
                    fragment.resize(fragment.size() - size);
                    letters = true;
                    continue;
                }
                if (!letters)
                    fragment.resize(fragment.size() - size);
                break;
            }
        }
        if (fragment.empty() && lines.back().empty()) {
            fragment = rest.substr(0, html_char_length(rest, 0));
            while (fragment.size() < rest.size()) {
                const std::string longer = rest.substr(0, fragment.size() + html_char_length(rest, fragment.size()));
                if (x + chars(longer) * cell > width)
                    break;
                fragment = longer;
            }
        }
        lines.back() += fragment;
        x += chars(fragment) * cell;
        rest.erase(0, fragment.size());
        if (wrapped) {
            lines.emplace_back();
            x = 0;
            while (!rest.empty() && html_is_blank(rest.front()))
                rest.erase(0, 1);
        }
    }
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

TEST(HtmlWrapping, CutsWhereCuttingWordByWordWould)
{
    std::mt19937 random(20240611);
    // Letters ASCII and Czech, a combining accent, an ideograph, a euro
    // sign, a stray byte, blanks, a digit and marks.
    const std::vector<std::string> pieces = {"a", "b", "Z", " ", " ", "1", ".", "-", "\xC3\xA9", "\xC5\x99",
                                             "\xCC\x81", "\xE4\xB8\xAD", "\xE2\x82\xAC", "\xFF", "\t"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(1, 60)(random);
        for (int i = 0; i < length; ++i)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        const std::int64_t width = std::uniform_int_distribution<int>(1, 200)(random);

        HtmlFixedMeasurer measurer;
        CHTMLDrawer drawer;
        drawer.Layout(measurer, text, CHTMLFont(), HtmlRect{0, 0, width, 0}, kHtmlAlignLeft);
        std::vector<std::string> lines;
        for (const CHTMLAtom& atom : drawer.Atoms()) {
            ASSERT_GE(atom.m_line, 0);
            if (static_cast<std::size_t>(atom.m_line) >= lines.size())
                lines.resize(atom.m_line + 1);
            lines[atom.m_line] += atom.m_text;
        }
        ASSERT_EQ(lines, literal_lines(text, width, 8)) << "\"" << text << "\" in " << width;
    }
}

} // namespace
