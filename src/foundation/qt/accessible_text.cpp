/*
 * Answers Qt's text queries for a control from the text it shows. text and characterCount read
 * Shown directly, and the three offset queries all go through read_item, which hands the text, the
 * cursor and, for line queries only, the laid-out line starts to text_item. attributes reports one
 * run that covers the whole text. A secret text gives empty answers, with -1 limits from the
 * offset queries, while characterCount still reports its length.
 */
#include "foundation/qt/accessible_text.h"

#include "foundation/qt/text_items.h"

#include <algorithm>

namespace {

// Shared by the at, before and after queries: place picks which item, relative to offset, is
// returned, and start and end receive its limits.
QString read_item(const qv::AccessibleText& shown, int offset, QAccessible::TextBoundaryType boundary,
                  qv::TextItemPlace place, int* start, int* end)
{
    if (shown.Secret()) {
        *start = *end = -1;
        return {};
    }
    // Only line queries need the laid-out line starts; every other boundary passes an empty list.
    const std::vector<int> lineStarts =
        boundary == QAccessible::LineBoundary ? shown.LineStarts() : std::vector<int>{};
    const qv::TextItem item = qv::text_item(shown.Shown(), offset, shown.cursorPosition(), boundary, place, lineStarts);
    *start = item.start;
    *end = item.end;
    return item.text;
}

} // namespace

QString qv::AccessibleText::text(int start, int end) const
{
    if (Secret())
        return {};
    const QString all = Shown();
    const int length = static_cast<int>(all.size());
    // An end of -1 stands for the end of the text.
    if (end == -1)
        end = length;
    // Start is clamped into the text and end to between start and the length, so out-of-range or
    // reversed limits give a shorter or empty piece. For "hello", text(3, -1) gives "lo" and
    // text(4, 2) gives "".
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    return all.mid(start, end - start);
}

int qv::AccessibleText::characterCount() const
{
    return static_cast<int>(Shown().size());
}

QString qv::AccessibleText::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                         int* end) const
{
    return read_item(*this, offset, boundary, TextItemPlace::At, start, end);
}

QString qv::AccessibleText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                             int* end) const
{
    return read_item(*this, offset, boundary, TextItemPlace::Before, start, end);
}

QString qv::AccessibleText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                            int* end) const
{
    return read_item(*this, offset, boundary, TextItemPlace::After, start, end);
}

QString qv::AccessibleText::attributes(int offset, int* start, int* end) const
{
    // -1 is the end and -2 the cursor, both inside the text; Qt's bridge
    // hands the limits to the reader as they are.
    const int length = characterCount();
    // For a 5-character text, offsets -2 through 5 all report the run 0 to 5, while 6 or -3 report
    // -1 and -1.
    if (offset < -2 || offset > length) {
        *start = *end = -1;
        return {};
    }
    *start = 0;
    *end = length;
    return {};
}

// There is never a selection, so both limits are 0 whatever index is asked.
void qv::AccessibleText::selection(int /*selectionIndex*/, int* start, int* end) const
{
    *start = *end = 0;
}
