#include "canvas/widgets/diagram_property_page.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

CDiagramPropertyPage::CDiagramPropertyPage(std::string key, QWidget* parent)
    : QWidget(parent), m_key(std::move(key))
{
}

bool CDiagramPropertyPage::UpdateData(bool /*save*/)
{
    return true;
}

void CDiagramPropertyPage::SetModified(bool modified)
{
    emit pageModified(modified);
}

void CDiagramPropertyPage::ReportEditsOf(QWidget* control)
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

void CDiagramPropertyPage::ReportEditsOfControls()
{
    for (QWidget* control : findChildren<QWidget*>()) {
        // The field inside a drop-down list or a spin box is reported as its owner.
        QWidget* owner = control->parentWidget();
        if (qobject_cast<QLineEdit*>(control) != nullptr
            && (qobject_cast<QComboBox*>(owner) != nullptr || qobject_cast<QAbstractSpinBox*>(owner) != nullptr))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control); button != nullptr && !button->isCheckable())
            continue;
        if (qobject_cast<QListWidget*>(control) != nullptr)
            continue;
        ReportEditsOf(control);
    }
}
