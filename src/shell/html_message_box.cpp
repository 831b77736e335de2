/*
 * Builds the shell's message box: the message area above a centred row of extra, OK and Cancel
 * buttons. The caller's HTML message is put into the control only when the dialog initialises.
 * Because the extra button also accepts, m_extraChosen is what sets it apart from OK.
 */
#include "shell/html_message_box.h"

#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/html_static.h"
#include "foundation/widgets/message_area.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

CMessageBoxDlg::CMessageBoxDlg(QWidget* parent) : CHTMLMessageDialog(kDialogId, parent)
{
    setWindowTitle(Caption("title"));
    m_messageControl->setObjectName(QString::number(kMessageControl));
    m_messageControl->setMinimumWidth(360);

    auto* buttons = new QDialogButtonBox(this);
    buttons->setCenterButtons(true);
    m_extraButton = AddButton(buttons, kExtraButton, QDialogButtonBox::ActionRole);
    m_okButton = AddButton(buttons, kHtmlMessageOk, QDialogButtonBox::AcceptRole);
    m_cancelButton = AddButton(buttons, kHtmlMessageCancel, QDialogButtonBox::RejectRole);
    qv::take_enter_as_ok(this, m_okButton);
    connect(m_extraButton, &QPushButton::clicked, this, &CMessageBoxDlg::OnExtraButton);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives the message area all the extra height, and the buttons keep theirs.
    layout->addWidget(m_messageArea, 1);
    layout->addWidget(buttons);
}

CMessageBoxDlg::~CMessageBoxDlg() = default;

void CMessageBoxDlg::OnInitDialog()
{
    // m_message is read only here, so it must be set before the dialog runs.
    m_messageControl->SetHTMLText(html_centered(m_message));
}

void CMessageBoxDlg::OnExtraButton()
{
    // This is set before accept(), so it is already true when exec() returns an accepted result.
    m_extraChosen = true;
    accept();
}
