#pragma once
// The shell's message box: one formatted message, centred, with OK, Cancel and
// one extra button. The caller sets the message before running it and reads
// afterwards whether the user left it with the extra button (the view offers
// the variables manager with it after a page's PLC project failed to load).

#include "foundation/widgets/html_message_dialog.h"

#include <string>

class QPushButton;

class CMessageBoxDlg : public CHTMLMessageDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 253;
    static constexpr int kMessageControl = 302;
    static constexpr int kExtraButton = 301;

    explicit CMessageBoxDlg(QWidget* parent = nullptr);
    ~CMessageBoxDlg() override;

    // Set before the dialog is shown (HTML subset).
    std::string m_message;
    // True when the dialog was closed with the extra button; OK and Cancel
    // leave it false.
    bool m_extraChosen = false;

    QPushButton* ExtraButton() const { return m_extraButton; }
    QPushButton* OkButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }

private:
    void OnInitDialog() override;
    void OnExtraButton();

    QPushButton* m_extraButton;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
