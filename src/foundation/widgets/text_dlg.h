#pragma once
// A modal prompt for one line of text. The caller sets the caption and the
// text, runs DoModal and reads the text after QDialog::Accepted.

#include <QDialog>

#include <string>

class QLineEdit;

class CTextDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 19103;
    static constexpr int kTextEditId = 19056;

    explicit CTextDlg(QWidget* parent = nullptr);

    // OnInitDialog, then the modal run; QDialog::Accepted or Rejected.
    int DoModal();
    // Fills the edit, sets the caption, focuses the edit with its text selected.
    void OnInitDialog();
    // Takes the text and closes with Accepted.
    void accept() override;

    QLineEdit* TextEdit() const { return m_edit; }

    std::string m_text;
    std::string m_caption;

private:
    QLineEdit* m_edit;
};
