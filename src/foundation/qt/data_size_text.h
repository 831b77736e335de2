#pragma once
// A file's size as the listings show it, in a locale: Qt's own text
// ("6,88 KiB"), but below a kibibyte, where Qt writes the byte count with a
// single form of the unit for every count ("1 bytes", "593 bajty"), the
// unit takes the form the count asks for in English and Czech ("1 byte",
// "3 bajty", "593 bajtů").

#include <QString>
#include <QtGlobal>

class QLocale;

QString data_size_text(const QLocale& locale, qint64 bytes);
