// The items of a text a screen reader moves by, where lines and paragraphs
// meet: a line ends after its line break or where the layout breaks it, a
// paragraph only after its line break; at the end the last line is read. And
// the run of attributes of a text that has none: the whole text at every
// offset, the end included, as a reader that speaks a field up to the end of
// its last run needs it.

#include "foundation/qt/accessible_text.h"
#include "foundation/qt/text_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qv::TextItemPlace;

TEST(TextItems, LinesEndAfterTheirBreakOrWhereTheLayoutBreaksThem)
{
    const struct {
        const char* text;
        std::vector<int> lineStarts;
        QAccessible::TextBoundaryType boundary;
        TextItemPlace place;
        int offset;
        const char* item;
        int start;
    } cases[] = {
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
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const qv::TextItem item = qv::text_item(text, c.offset, 0, c.boundary, c.place, c.lineStarts);
        const QString expected = QString::fromUtf8(c.item);
        EXPECT_EQ(item.text.toStdString(), c.item)
            << c.text << " " << c.boundary << " " << static_cast<int>(c.place) << " " << c.offset;
        EXPECT_EQ(item.start, c.start) << c.text << " " << c.offset;
        EXPECT_EQ(item.end, c.start + expected.size()) << c.text << " " << c.offset;
    }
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
