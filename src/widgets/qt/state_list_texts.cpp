/*
 * Formatting, ordering and the duplicate check for the text-and-value list controls, as free
 * functions with no state beyond the cached "..." string.
 */
#include "widgets/qt/state_list_texts.h"

#include <QFontMetrics>

#include <charconv>
#include <cmath>

namespace qv {

namespace {

constexpr int kEllipsisMargin = 12;

const QString& ellipsis()
{
    static const QString text = QStringLiteral("...");
    return text;
}

} // namespace

QString shown_entry_text(const QString& text, int columnWidth, const QFontMetrics& metrics)
{
    QString shown = text;
    const qsizetype dot = shown.lastIndexOf(QLatin1Char('.'));
    // The dot must be neither first nor last: "Pump.BMP" becomes "Pump.bmp", while ".BMP" and
    // "Pump." stay as they are.
    if (dot > 0 && dot < shown.size() - 1)
        shown = shown.left(dot + 1) + shown.mid(dot + 1).toLower();

    const int extra = metrics.horizontalAdvance(ellipsis()) + kEllipsisMargin;
    // Dropping more characters never widens the rest, so the answer can be found by binary search;
    // low starts at 1 because fits(0) has already failed.
    const auto fits = [&](qsizetype dropped) {
        return columnWidth >= metrics.horizontalAdvance(shown.mid(dropped)) + extra;
    };
    if (shown.isEmpty() || fits(0))
        return shown;
    // The fewest leading characters to drop; at most all of them.
    qsizetype low = 1;
    qsizetype high = shown.size();
    // high starts at the full length and is taken even when the empty rest still does not fit,
    // which is how a too-narrow column ends with "..." alone.
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (fits(middle))
            high = middle;
        else
            low = middle + 1;
    }
    // Never split a surrogate pair.
    if (low < shown.size() && shown.at(low).isLowSurrogate())
        ++low;
    return ellipsis() + shown.mid(low);
}

QString shown_value_text(float value)
{
    if (std::isnan(value))
        return QStringLiteral("default");
    char buffer[64];
    // Fixed notation in the C locale: 2.5 gives "2.500000", then "2.", then "2.5"; 10 gives
    // "10.000000", then "10.", then "10", because the point shields the integer digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    std::string text(buffer, result.ptr);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && (text.back() == '.' || text.back() == ','))
        text.pop_back();
    return QString::fromStdString(text);
}

int compare_entry_texts(const std::string& a, const std::string& b)
{
    return QString::compare(QString::fromStdString(a), QString::fromStdString(b), Qt::CaseInsensitive);
}

int compare_entry_values(float a, float b)
{
    const bool aNone = std::isnan(a);
    const bool bNone = std::isnan(b);
    if (aNone || bNone)
        return (aNone ? 1 : 0) - (bNone ? 1 : 0);
    return a < b ? -1 : (a > b ? 1 : 0);
}

int find_repeated_value(const std::vector<STRINGVALUEARRAY::STATE_ITEM>& entries)
{
    // Compares every pair, which is quadratic in size, and returns the later index of the earliest
    // duplicate by scan order.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (compare_entry_values(entries[i].value, entries[j].value) == 0)
                return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace qv
