/*
 * Helpers shared by the member dialogs; the refuse_ functions return true when they refused, so a
 * caller stops its accept on true.
 */
#include "uml/qt/member_dialog_texts.h"

#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/dialog_text.h"
#include "uml/member_text_rules.h"

#include <QLineEdit>

QString member_dialog_text(int templateId, const std::string& key)
{
    // Example: template 115 and key "165" read the key "165" in the section "dialog 115".
    return dialog_text("dialog " + std::to_string(templateId), key);
}

QString member_dialog_text(int templateId, int controlId)
{
    return member_dialog_text(templateId, std::to_string(controlId));
}

void show_member_message(int stringId)
{
    qv::message_box(LoadLangString(stringId), qv::MessageButtons::Ok, qv::MessageIcon::Warning);
}

bool refuse_empty(QLineEdit* edit, int stringId)
{
    if (!edit->text().isEmpty())
        return false;
    show_member_message(stringId);
    // The focus goes back to the edit so the user can correct it at once.
    edit->setFocus();
    return true;
}

bool refuse_reserved_chars(QLineEdit* edit, std::string_view reserved, const std::string& messageKey)
{
    // '\0' from first_reserved_char means no reserved character was found.
    if (first_reserved_char(edit->text().toStdString(), reserved) == '\0')
        return false;
    qv::message_box(dialog_text("uml members", messageKey).toStdString(), qv::MessageButtons::Ok,
                    qv::MessageIcon::Warning);
    edit->setFocus();
    return true;
}
