#pragma once
// What the two HTML message dialogs share: the message control, buttons
// captioned from the dialog's section of the language bundle and named after
// their ids, and filling the controls from the public fields once, before the
// dialog first appears. The message lies in a MessageArea, and the dialog
// takes its size by the rule of message windows (message_area.h).

#include "foundation/widgets/opening_dialog.h"

#include <QDialogButtonBox>

#include <string>

class CHTMLStatic;
class QPushButton;

namespace qv {
class MessageArea;
}

// Ids of the message dialogs' captions and controls (the controls' object names).
inline constexpr int kHtmlMessageBoxDialog = 11052;
inline constexpr int kHtmlMessageListDialog = 11053;
inline constexpr int kHtmlMessageControl = 11246;
inline constexpr int kHtmlMessageExtraButton = 2001;
inline constexpr int kHtmlMessageList = 2003;
inline constexpr int kHtmlMessageOk = 1;
inline constexpr int kHtmlMessageCancel = 2;

class CHTMLMessageDialog : public COpeningDialog {
    Q_OBJECT

public:
    ~CHTMLMessageDialog() override;

    CHTMLStatic* MessageControl() const { return m_messageControl; }

protected:
    CHTMLMessageDialog(int dialog_id, QWidget* parent);

    // A button of the box, captioned from the dialog's section by its id.
    QPushButton* AddButton(QDialogButtonBox* box, int id, QDialogButtonBox::ButtonRole role);
    // A caption of the dialog's section.
    QString Caption(const std::string& key) const;

    void showEvent(QShowEvent* event) override;

    CHTMLStatic* m_messageControl;
    // Holds the message control; the subclass puts it in its layout.
    qv::MessageArea* m_messageArea;

private:
    const std::string m_section;
};
