#include "foundation/qt/text_items.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

bool breaks_paragraph(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
}

// The positions where the text's items of that kind meet, 0 and the length
// among them, in order.
std::vector<int> item_limits(const QString& text, QAccessible::TextBoundaryType boundary,
                             const std::vector<int>& lineStarts)
{
    const int length = static_cast<int>(text.size());
    std::vector<int> limits{0};
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary) {
        for (int at = 1; at < length; ++at)
            if (breaks_paragraph(text[at - 1])
                || (boundary == QAccessible::LineBoundary && text[at - 1] == QChar::LineSeparator))
                limits.push_back(at);
        if (boundary == QAccessible::LineBoundary)
            for (const int start : lineStarts)
                if (start > 0 && start < length)
                    limits.push_back(start);
        std::sort(limits.begin(), limits.end());
        limits.erase(std::unique(limits.begin(), limits.end()), limits.end());
    }
    if (boundary == QAccessible::CharBoundary || boundary == QAccessible::WordBoundary
        || boundary == QAccessible::SentenceBoundary) {
        const auto kind = boundary == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                          : boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                  : QTextBoundaryFinder::Sentence;
        // A word reaches to the next word's start: the blanks and marks
        // after it are no item of their own (a reader that moves by words
        // asks for the word before the cursor by its start and hears
        // nothing in the blank). Characters and sentences meet where one
        // ends and the next starts, a sentence's blanks already its own.
        const QTextBoundaryFinder::BoundaryReasons meet =
            boundary == QAccessible::WordBoundary
                ? QTextBoundaryFinder::BoundaryReasons(QTextBoundaryFinder::StartOfItem)
                : QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        QTextBoundaryFinder finder(kind, text);
        // toNextBoundary() gives -1 past the end: the loop ends there too.
        for (int at = static_cast<int>(finder.toNextBoundary()); at > 0 && at < length;
             at = static_cast<int>(finder.toNextBoundary()))
            if (finder.boundaryReasons() & meet)
                limits.push_back(at);
    }
    if (length > 0)
        limits.push_back(length);
    return limits;
}

qv::TextItem item(const QString& text, int start, int end)
{
    return {text.mid(start, end - start), start, end};
}

} // namespace

qv::TextItem qv::text_item(const QString& text, int offset, int cursor, QAccessible::TextBoundaryType boundary,
                           TextItemPlace place, const std::vector<int>& lineStarts)
{
    const int length = static_cast<int>(text.size());
    if (offset == -1)
        offset = length;
    else if (offset == -2)
        offset = std::clamp(cursor, 0, length);
    if (offset < 0 || offset > length)
        return {};
    const std::vector<int> limits = item_limits(text, boundary, lineStarts);
    // The item that holds the offset: [limits[index], limits[index + 1]);
    // at the end, the last item, or none for a character.
    auto next = std::upper_bound(limits.begin(), limits.end(), offset);
    int start = offset;
    int end = offset;
    if (next != limits.end()) {
        start = *(next - 1);
        end = *next;
    } else if (boundary != QAccessible::CharBoundary && limits.size() > 1) {
        start = *(limits.end() - 2);
        end = length;
    }
    switch (place) {
    case TextItemPlace::At:
        return item(text, start, end);
    case TextItemPlace::Before: {
        const auto at = std::lower_bound(limits.begin(), limits.end(), start);
        return at == limits.begin() ? item(text, start, start) : item(text, *(at - 1), start);
    }
    case TextItemPlace::After: {
        const auto at = std::upper_bound(limits.begin(), limits.end(), end);
        return at == limits.end() ? item(text, end, end) : item(text, end, *at);
    }
    }
    return {};
}
