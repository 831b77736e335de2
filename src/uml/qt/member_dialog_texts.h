#pragma once
// Texts of the class-diagram member dialogs: captions from the dialog's
// section of the language bundle ("dialog <template id>"), messages by string
// id, and the refusal of characters that a member text cannot hold.

#include <QString>

#include <string>
#include <string_view>

class QLineEdit;

// The caption of key in the section "dialog <templateId>".
QString member_dialog_text(int templateId, const std::string& key);
// The caption of a control by its id.
QString member_dialog_text(int templateId, int controlId);

// Shows the class-diagram string with this id in a message box with an OK button.
void show_member_message(int stringId);

// When the edit is empty: shows the string stringId, gives the edit the focus
// and returns true.
bool refuse_empty(QLineEdit* edit, int stringId);

// When the edit's text holds one of the reserved characters: tells the user
// (the text of messageKey in the section "uml members"), gives the edit the
// focus and returns true.
bool refuse_reserved_chars(QLineEdit* edit, std::string_view reserved, const std::string& messageKey);
