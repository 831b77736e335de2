#include "foundation/widgets/html_message_list.h"

#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/html_message_box.h"
#include "foundation/widgets/html_static.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const std::string kSection = "dialog " + std::to_string(kHtmlMessageListDialog);

} // namespace

CHTMLMessageList::CHTMLMessageList(QWidget* parent)
    : QDialog(parent)
{
    m_messageControl = new CHTMLStatic(this);
    m_messageControl->setObjectName(QString::number(kHtmlMessageControl));
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kHtmlMessageList));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* buttons = new QDialogButtonBox(this);
    m_okButton = buttons->addButton(dialog_text(kSection, std::to_string(kHtmlMessageOk)),
                                    QDialogButtonBox::AcceptRole);
    m_okButton->setObjectName(QString::number(kHtmlMessageOk));
    m_okButton->setDefault(true);
    m_cancelButton = buttons->addButton(dialog_text(kSection, std::to_string(kHtmlMessageCancel)),
                                        QDialogButtonBox::RejectRole);
    m_cancelButton->setObjectName(QString::number(kHtmlMessageCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &CHTMLMessageList::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_messageControl);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
}

CHTMLMessageList::~CHTMLMessageList() = default;

void CHTMLMessageList::setVisible(bool visible)
{
    if (visible && !m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void CHTMLMessageList::OnInitDialog()
{
    setWindowTitle(QString::fromStdString(m_title));
    m_messageControl->SetHTMLText(html_centered(m_message));
    for (const std::string& item : m_items)
        m_list->addItem(QString::fromStdString(item));
}

void CHTMLMessageList::accept()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    m_selection = selected.isEmpty() ? -1 : m_list->row(selected.front());
    QDialog::accept();
}
