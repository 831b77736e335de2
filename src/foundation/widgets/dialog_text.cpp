/*
 * Looks texts up in the language bundle and hands them to Qt as QStrings, converted from
 * std::string as UTF-8.
 */
#include "foundation/widgets/dialog_text.h"

#include "foundation/lang_strings.h"

QString dialog_text(const std::string& section, const std::string& key)
{
    std::string text;
    if (!lang_section_text(section, key, text))
        return QStringLiteral("???");
    return QString::fromStdString(text);
}

QString lang_qtext(int id)
{
    return QString::fromStdString(lang_text(id));
}
