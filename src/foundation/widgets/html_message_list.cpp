/*
 * Shows the message above a single-choice list with OK and Cancel. OnInitDialog fills the title,
 * message and items from the public fields. accept stores the selected row in m_selection before
 * the dialog closes, while Cancel leaves m_selection untouched.
 */
#include "foundation/widgets/html_message_list.h"

#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/html_static.h"
#include "foundation/widgets/message_area.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CHTMLMessageList::CHTMLMessageList(QWidget* parent)
    : CHTMLMessageDialog(kHtmlMessageListDialog, parent)
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::number(kHtmlMessageList));
    // At most one item is selected, so accept reads only the first.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* buttons = new QDialogButtonBox(this);
    m_okButton = AddButton(buttons, kHtmlMessageOk, QDialogButtonBox::AcceptRole);
    m_cancelButton = AddButton(buttons, kHtmlMessageCancel, QDialogButtonBox::RejectRole);
    // This goes to the overriding accept, so OK, whether clicked or reached by Enter, stores the
    // selection.
    connect(buttons, &QDialogButtonBox::accepted, this, &CHTMLMessageList::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    qv::take_enter_as_ok(this, m_okButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_messageArea);
    // The list takes any extra height.
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
}

CHTMLMessageList::~CHTMLMessageList() = default;

void CHTMLMessageList::OnInitDialog()
{
    setWindowTitle(QString::fromStdString(m_title));
    m_messageControl->SetHTMLText(html_centered(m_message));
    // Items are appended in vector order, so a row number is an index into m_items.
    for (const std::string& item : m_items)
        m_list->addItem(QString::fromStdString(item));
}

void CHTMLMessageList::accept()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // Example: the third item selected gives 2; no selection gives -1.
    m_selection = selected.isEmpty() ? -1 : m_list->row(selected.front());
    QDialog::accept();
}
