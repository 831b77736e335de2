#pragma once
// The buttons of the shell's dialogs: captioned from the dialog's section of
// the language bundle by their ids, and named after the ids.

#include <QDialogButtonBox>

#include <string>

class QDialog;
class QPushButton;

// The bundle section of a dialog's captions: "dialog <id>".
std::string dialog_section(int dialog_id);

// A button of the box with the caption of that id in the section.
QPushButton* add_dialog_button(QDialogButtonBox* box, const std::string& section, int id,
                               QDialogButtonBox::ButtonRole role);

// OK (id 1, the default button: Enter presses it, or the focused button)
// and, when asked, Cancel (id 2), ending the dialog through its accept and
// reject.
QDialogButtonBox* make_ok_cancel_box(QDialog* dialog, const std::string& section, bool cancel);
