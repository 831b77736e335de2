#pragma once
// A modal dialog that shows a formatted message, centred, above a list of
// texts from which the user may pick one.

#include "foundation/widgets/html_message_dialog.h"

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

class CHTMLMessageList : public CHTMLMessageDialog {
    Q_OBJECT

public:
    explicit CHTMLMessageList(QWidget* parent = nullptr);
    ~CHTMLMessageList() override;

    // Set before the dialog is shown.
    std::vector<std::string> m_items; // listed in this order
    std::string m_title;              // the window title, even when empty
    std::string m_message;            // HTML subset
    // After OK: the index of the chosen item, -1 when none was selected.
    int m_selection = -1;

    QListWidget* List() const { return m_list; }
    QPushButton* OkButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }

    // Takes the list's selection, then closes with OK.
    void accept() override;

private:
    void OnInitDialog() override;

    QListWidget* m_list;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
