// The items of a text a screen reader moves by, where they meet: a word and
// a sentence reach to the next one's start; a line ends after its line break
// or where the layout breaks it, a paragraph only after its line break; at
// the end the last line is read. And the run of attributes of a text that
// has none: the whole text at every offset, the end included, as a reader
// that speaks a field up to the end of its last run needs it.

#include "foundation/qt/accessible_text.h"
#include "foundation/qt/text_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qv::TextItemPlace;

// The item of a text at, before or after an offset, and where it starts.
struct ItemCase {
    const char* text;
    std::vector<int> lineStarts;
    QAccessible::TextBoundaryType boundary;
    TextItemPlace place;
    int offset;
    const char* item;
    int start;
};

void expect_items(const std::vector<ItemCase>& cases)
{
    for (const ItemCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const qv::TextItem item = qv::text_item(text, c.offset, 0, c.boundary, c.place, c.lineStarts);
        const QString expected = QString::fromUtf8(c.item);
        EXPECT_EQ(item.text.toStdString(), c.item)
            << c.text << " " << c.boundary << " " << static_cast<int>(c.place) << " " << c.offset;
        EXPECT_EQ(item.start, c.start) << c.text << " " << c.offset;
        EXPECT_EQ(item.end, c.start + expected.size()) << c.text << " " << c.offset;
    }
}

TEST(TextItems, LinesEndAfterTheirBreakOrWhereTheLayoutBreaksThem)
{
    expect_items({
        {"ab\ncd", {}, QAccessible::LineBoundary, TextItemPlace::At, 0, "ab\n", 0},
        {"ab\ncd", {}, QAccessible::LineBoundary, TextItemPlace::At, 2, "ab\n", 0},
        {"ab\ncd", {}, QAccessible::LineBoundary, TextItemPlace::At, 3, "cd", 3},
        {"ab\ncd", {}, QAccessible::LineBoundary, TextItemPlace::At, -1, "cd", 3},
        {"ab\ncd", {}, QAccessible::LineBoundary, TextItemPlace::Before, 4, "ab\n", 0},
        {"ab\ncd", {}, QAccessible::LineBoundary, TextItemPlace::Before, 1, "", 0},
        {"ab\ncd", {}, QAccessible::LineBoundary, TextItemPlace::After, 1, "cd", 3},
        {"ab\ncd", {}, QAccessible::LineBoundary, TextItemPlace::After, 4, "", 5},
        {"ab\ncd", {}, QAccessible::ParagraphBoundary, TextItemPlace::At, 4, "cd", 3},
        {"ab\n\ncd", {}, QAccessible::ParagraphBoundary, TextItemPlace::At, 3, "\n", 3},
        {"ab\n", {}, QAccessible::LineBoundary, TextItemPlace::At, 3, "ab\n", 0},
        {"abcd", {0, 2}, QAccessible::LineBoundary, TextItemPlace::At, 1, "ab", 0},
        {"abcd", {0, 2}, QAccessible::LineBoundary, TextItemPlace::At, 2, "cd", 2},
        {"abcd", {0, 2}, QAccessible::LineBoundary, TextItemPlace::After, 0, "cd", 2},
        {"abcd", {0, 2}, QAccessible::ParagraphBoundary, TextItemPlace::At, 1, "abcd", 0},
        {"ab\ncd", {}, QAccessible::NoBoundary, TextItemPlace::At, 4, "ab\ncd", 0},
        {"ab cd", {}, QAccessible::LineBoundary, TextItemPlace::At, 5, "ab cd", 0},
    });
}

// A word runs from its start to the next word's start, the blanks and marks
// after it its own (as a reader asks for a word by its start), and so does a
// sentence; text before the first word is an item of its own.
TEST(TextItems, WordsAndSentencesRunFromTheirStartToTheNextOnesStart)
{
    expect_items({
        {"Teplota vody", {}, QAccessible::WordBoundary, TextItemPlace::At, 0, "Teplota ", 0},
        {"Teplota vody", {}, QAccessible::WordBoundary, TextItemPlace::At, 7, "Teplota ", 0},
        {"Teplota vody", {}, QAccessible::WordBoundary, TextItemPlace::At, 8, "vody", 8},
        {"Teplota vody", {}, QAccessible::WordBoundary, TextItemPlace::At, -1, "vody", 8},
        {"Teplota vody", {}, QAccessible::WordBoundary, TextItemPlace::Before, 8, "Teplota ", 0},
        {"Teplota vody", {}, QAccessible::WordBoundary, TextItemPlace::Before, 7, "", 0},
        {"Teplota vody", {}, QAccessible::WordBoundary, TextItemPlace::After, 7, "vody", 8},
        {"Teplota vody", {}, QAccessible::WordBoundary, TextItemPlace::After, 8, "", 12},
        {"  vody", {}, QAccessible::WordBoundary, TextItemPlace::At, 1, "  ", 0},
        {"  vody", {}, QAccessible::WordBoundary, TextItemPlace::After, 0, "vody", 2},
        {"Žluťoučký kůň  úpěl, ďábelské", {}, QAccessible::WordBoundary, TextItemPlace::At, 13, "kůň  ", 10},
        {"Žluťoučký kůň  úpěl, ďábelské", {}, QAccessible::WordBoundary, TextItemPlace::At, 19, "úpěl, ", 15},
        {"Žluťoučký kůň  úpěl, ďábelské", {}, QAccessible::WordBoundary, TextItemPlace::Before, 21, "úpěl, ", 15},
        {"/home/user", {}, QAccessible::WordBoundary, TextItemPlace::At, 0, "/", 0},
        {"/home/user", {}, QAccessible::WordBoundary, TextItemPlace::At, 5, "home/", 1},
        {"12,5 °C", {}, QAccessible::WordBoundary, TextItemPlace::At, 4, "12,5 °", 0},
        {"ab\ncd", {}, QAccessible::WordBoundary, TextItemPlace::At, 2, "ab\n", 0},
        {"...", {}, QAccessible::WordBoundary, TextItemPlace::At, 1, "...", 0},
        {"Ano. Ne?", {}, QAccessible::SentenceBoundary, TextItemPlace::At, 4, "Ano. ", 0},
        {"Ano. Ne?", {}, QAccessible::SentenceBoundary, TextItemPlace::At, 5, "Ne?", 5},
        {"Ano. Ne?", {}, QAccessible::SentenceBoundary, TextItemPlace::After, 0, "Ne?", 5},
    });
}

class FixedText : public qv::AccessibleText {
public:
    explicit FixedText(const char* text) : m_text(QString::fromUtf8(text)) {}
    QString Shown() const override { return m_text; }

private:
    QString m_text;
};

TEST(AccessibleText, TheRunOfAttributesIsTheWholeTextAtEveryOffsetInsideIt)
{
    const struct {
        const char* text;
        int offset;
        int start;
        int end;
    } cases[] = {
        {"Teplota vody", 0, 0, 12}, {"Teplota vody", 11, 0, 12}, {"Teplota vody", 12, 0, 12},
        {"Teplota vody", -1, 0, 12}, {"Teplota vody", -2, 0, 12}, {"Teplota vody", 13, -1, -1},
        {"Teplota vody", -3, -1, -1}, {"", 0, 0, 0}, {"", -1, 0, 0}, {"", 1, -1, -1},
    };
    for (const auto& c : cases) {
        const FixedText text(c.text);
        int start = -7;
        int end = -7;
        EXPECT_TRUE(text.attributes(c.offset, &start, &end).isEmpty());
        EXPECT_EQ(start, c.start) << "\"" << c.text << "\" at " << c.offset;
        EXPECT_EQ(end, c.end) << "\"" << c.text << "\" at " << c.offset;
    }
}

} // namespace
