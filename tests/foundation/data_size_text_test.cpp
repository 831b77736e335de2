// A file's size as the file dialogs list it: below a kibibyte the byte unit
// in the form its count asks for, in Czech (1 bajt, 2 to 4 bajty, 0 and 5 on
// bajtů) and in English; from a kibibyte on Qt's abbreviation, which takes no
// plural.

#include "foundation/qt/data_size_text.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(DataSizeText, TheByteUnitTakesTheFormOfItsCount)
{
    const QLocale czech(QLocale::Czech, QLocale::Czechia);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale c = QLocale::c();
    const struct {
        const QLocale& locale;
        qint64 bytes;
        const char* text;
    } cases[] = {
        {czech, 0, "0 bajtů"},
        {czech, 1, "1 bajt"},
        {czech, 2, "2 bajty"},
        {czech, 4, "4 bajty"},
        {czech, 5, "5 bajtů"},
        {czech, 21, "21 bajtů"},
        {czech, 593, "593 bajtů"},
        {czech, 1023, "1\u00a0023 bajtů"},
        {czech, 1024, "1,00 KiB"},
        {czech, 7045, "6,88 KiB"},
        {czech, 5000000, "4,77 MiB"},
        {english, 0, "0 bytes"},
        {english, 1, "1 byte"},
        {english, 2, "2 bytes"},
        {english, 593, "593 bytes"},
        {english, 1023, "1,023 bytes"},
        {english, 7045, "6.88 KiB"},
        {c, 1, "1 byte"},
        {c, 1023, "1023 bytes"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString() + " " + std::to_string(k.bytes));
        EXPECT_EQ(data_size_text(k.locale, k.bytes).toStdString(), k.text);
    }
}

} // namespace
