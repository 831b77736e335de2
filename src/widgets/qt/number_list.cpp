/*
 * Keeps each number as its combo entry's data, so lookups go by data and not by text.
 * select_number appends a missing number before selecting it, and selected_number reads the data
 * back.
 */
#include "widgets/qt/number_list.h"

#include <QComboBox>
#include <QString>

namespace qv {

namespace {

QString number_text(int number, int digits)
{
    // Example: 7 with 2 digits gives "07"; with 0 digits it gives "7".
    return QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
}

} // namespace

void fill_number_list(QComboBox* list, int first, int last, int digits)
{
    for (int n = first; n <= last; ++n)
        add_number_entry(list, number_text(n, digits), n);
}

void add_number_entry(QComboBox* list, const QString& text, int number)
{
    list->addItem(text, number);
}

void select_number(QComboBox* list, int number, int digits)
{
    // Example: for a list of 1..10, selecting 25 appends it as the entry at index 10 and selects
    // it.
    int index = list->findData(number);
    if (index < 0) {
        add_number_entry(list, number_text(number, digits), number);
        index = list->count() - 1;
    }
    list->setCurrentIndex(index);
}

std::optional<int> selected_number(const QComboBox* list)
{
    if (list->currentIndex() < 0)
        return std::nullopt;
    const QVariant data = list->currentData();
    // An entry without data yields nothing rather than 0.
    if (!data.isValid())
        return std::nullopt;
    return data.toInt();
}

} // namespace qv
