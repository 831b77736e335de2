#include "foundation/widgets/html_message_dialog.h"

#include "foundation/widgets/dialog_owner.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/html_static.h"
#include "foundation/widgets/message_area.h"

#include <QPushButton>
#include <QShowEvent>

CHTMLMessageDialog::CHTMLMessageDialog(int dialog_id, QWidget* parent)
    : COpeningDialog(parent), m_section("dialog " + std::to_string(dialog_id))
{
    m_messageControl = new CHTMLStatic(this);
    m_messageControl->setObjectName(QString::number(kHtmlMessageControl));
    m_messageArea = new qv::MessageArea(m_messageControl, this);
}

CHTMLMessageDialog::~CHTMLMessageDialog() = default;

void CHTMLMessageDialog::showEvent(QShowEvent* event)
{
    // Sized by the rule of message windows, then centred over its owner at
    // that size, and again once framed (its owner, shown during the start-up,
    // may be placed by the window manager only then); unless its caller
    // placed it.
    COpeningDialog::showEvent(event);
    if (event->spontaneous())
        return;
    qv::fit_message_window(*this);
    if (!qv::placed_by_itself(*this))
        qv::centre_on_owner(*this);
}

QPushButton* CHTMLMessageDialog::AddButton(QDialogButtonBox* box, int id, QDialogButtonBox::ButtonRole role)
{
    QPushButton* button = box->addButton(Caption(std::to_string(id)), role);
    button->setObjectName(QString::number(id));
    return button;
}

QString CHTMLMessageDialog::Caption(const std::string& key) const
{
    return dialog_text(m_section, key);
}
