#include "widgets/qt/item_page.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

CItemPage::CItemPage(std::string key, QWidget* parent) : CDiagramPropertyPage(std::move(key), parent) {}

bool CItemPage::IsPageKey(const std::string& key) const
{
    return key == GetPageKey();
}

bool CItemPage::UpdateData(bool save)
{
    return !save || Validate();
}

void CItemPage::ReportEditsOf(QWidget* control)
{
    const auto edited = [this] { SetModified(true); };
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        connect(edit, &QLineEdit::textEdited, this, edited);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        connect(button, &QAbstractButton::clicked, this, edited);
    else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        connect(combo, qOverload<int>(&QComboBox::activated), this, edited);
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, this, edited);
    } else if (auto* list = qobject_cast<QListWidget*>(control))
        connect(list, &QListWidget::itemClicked, this, edited);
    else if (auto* spin = qobject_cast<QSpinBox*>(control))
        connect(spin, &QSpinBox::valueChanged, this, edited);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        connect(plain, &QPlainTextEdit::textChanged, this, edited);
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        connect(text, &QTextEdit::textChanged, this, edited);
}
