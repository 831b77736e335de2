#pragma once
// Lists of numbers on the item pages: each entry carries its number, so a
// stored number the list does not offer is shown as an entry of its own and
// read back unchanged unless the user picks another.

#include <optional>

class QComboBox;
class QString;

namespace qv {

// Appends first to last, each written with at least that many digits
// (leading zeros; 0 or 1 for plain numbers).
void fill_number_list(QComboBox* list, int first, int last, int digits = 0);
// Appends one entry with its own text.
void add_number_entry(QComboBox* list, const QString& text, int number);
// Selects the entry of the number; when there is none, appends one written
// with that many digits and selects it.
void select_number(QComboBox* list, int number, int digits = 0);
// The selected entry's number; nothing without a selection.
std::optional<int> selected_number(const QComboBox* list);

} // namespace qv
