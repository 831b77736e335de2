#pragma once
// What the list controls of text-and-value lists show and how they order and
// check their rows, apart from the controls themselves.

#include "plc/items/string_value_array.h"

#include <QString>

#include <string>
#include <vector>

class QFontMetrics;

namespace qv {

// The text column. A file-name extension is shown in lower case (when the
// last "." is neither the first nor the last character). Then, while the
// column is narrower than the text plus "..." plus 12 pixels, the first
// character is dropped, and "..." is put in front when any was. The dropping
// ends with the text: a column too narrow even for "..." shows "...".
QString shown_entry_text(const QString& text, int columnWidth, const QFontMetrics& metrics);

// The value column: "default" for an entry without a value (NaN), otherwise
// the number in fixed notation with six decimals, trailing zeros and then a
// trailing decimal point removed ("2.5", "3", "-0.125").
QString shown_value_text(float value);

// The header sort's comparisons (negative, 0 or positive): texts without
// regard to case; values by their order, an entry without a value after
// every number and equal to another without one.
int compare_entry_texts(const std::string& a, const std::string& b);
int compare_entry_values(float a, float b);

// The first entry whose value an earlier entry has already (two entries
// without a value count as equal); -1 when every value differs.
int find_repeated_value(const std::vector<STRINGVALUEARRAY::STATE_ITEM>& entries);

} // namespace qv
