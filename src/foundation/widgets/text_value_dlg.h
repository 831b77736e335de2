#pragma once
// A modal prompt for a text and a float value that may be left out (stored as
// the no-value NaN, all bits set). The caller sets the members, runs DoModal
// and reads them after QDialog::Accepted.

#include <QDialog>

#include <string>

class CValueField;
class QLineEdit;

class CTextValueDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 19009;
    static constexpr int kTextEditId = 19056;
    static constexpr int kValueEditId = 19057;
    static constexpr int kNoValueCheckId = 19058;

    explicit CTextValueDlg(QWidget* parent = nullptr);

    int DoModal();
    // Loads the controls: a NaN value shows "0" with the no-value box checked;
    // while no value is not allowed the box is cleared and disabled. Sets the
    // caption and focuses the text with its whole text selected.
    void OnInitDialog();
    // Takes the text and the value; the value edit must hold a number (also
    // behind a checked box); a checked box gives the no-value NaN. Stays open
    // after telling the user when the value is no number.
    void accept() override;

    QLineEdit* TextEdit() const { return m_textEdit; }
    CValueField* ValueField() const { return m_valueField; }

    std::string m_text;
    float m_value = 0.0f;
    bool m_noValueAllowed = false;
    std::string m_caption;

private:
    QLineEdit* m_textEdit;
    CValueField* m_valueField;
};
