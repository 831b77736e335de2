#include "foundation/qt/data_size_text.h"

#include <QLocale>

namespace {

constexpr qint64 kKibibyte = 1024;

// The byte unit after a whole count, by the language's plural rule; empty
// for a language with no forms here (Qt's text stands).
QString byte_unit(QLocale::Language language, qint64 count)
{
    switch (language) {
    case QLocale::C: // the system's C locale speaks English
    case QLocale::English:
        return count == 1 ? QStringLiteral("byte") : QStringLiteral("bytes");
    case QLocale::Czech:
        // 1 bajt, 2 to 4 bajty, and 0 or 5 and more bajtů.
        if (count == 1)
            return QStringLiteral("bajt");
        if (count >= 2 && count <= 4)
            return QStringLiteral("bajty");
        return QStringLiteral("bajtů");
    default:
        return {};
    }
}

} // namespace

QString data_size_text(const QLocale& locale, qint64 bytes)
{
    // From a kibibyte on, Qt writes an abbreviation that takes no plural.
    if (bytes < 0 || bytes >= kKibibyte)
        return locale.formattedDataSize(bytes);
    const QString unit = byte_unit(locale.language(), bytes);
    if (unit.isEmpty())
        return locale.formattedDataSize(bytes);
    // As Qt writes the count: the locale's digits and grouping.
    return locale.toString(bytes) + QLatin1Char(' ') + unit;
}
