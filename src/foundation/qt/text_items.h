#pragma once
// The items of a text that a screen reader moves by (characters, words,
// sentences, lines, paragraphs, the whole text), each found at, before or
// after an offset. Every query answers at once: an offset is a position
// between characters, 0 to the text's length (-1 the end, -2 the cursor's
// position); the item at the end is the last one (the character at the end
// is none), the item before the first and after the last is empty. Items
// run from one start to the next, as the accessibility bus counts them from
// their starts, which is what readers ask for: a word (as Qt finds words, in
// any script) takes the blanks and marks after it, and the text before the
// first word is an item of its own; a sentence takes its blanks; a paragraph
// ends after its line break; a line too, or where the text's layout breaks
// it (its lines' starts, where it has them). An offset outside the text
// gives an empty item at -1.

#include <QAccessible>
#include <QString>

#include <vector>

namespace qv {

struct TextItem {
    QString text;
    int start = -1;
    int end = -1;
};

enum class TextItemPlace { At, Before, After };

TextItem text_item(const QString& text, int offset, int cursor, QAccessible::TextBoundaryType boundary,
                   TextItemPlace place, const std::vector<int>& lineStarts = {});

} // namespace qv
