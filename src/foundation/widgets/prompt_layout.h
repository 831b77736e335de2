#pragma once
// The layout the small prompts share: labelled rows above an OK and Cancel
// button box, captions from the dialog's section of the language bundle.

#include <QString>

#include <string>

class QDialog;
class QFormLayout;
class QWidget;

class PromptLayout {
public:
    // Gives the dialog a vertical layout holding a form.
    PromptLayout(QDialog* dialog, std::string section);

    // A labelled row; an empty label spans the field over both columns.
    void AddRow(const QString& label, QWidget* field);
    // OK ("1") and Cancel ("2") from the section, wired to accept and reject,
    // with Enter pressing OK or the focused button; the last step: Tab then
    // walks the rows as they are shown.
    void AddButtons();

private:
    QDialog* m_dialog;
    std::string m_section;
    QFormLayout* m_form;
};
