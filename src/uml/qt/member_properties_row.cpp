/*
 * Pairs a read-only text with a button. Show puts format 2 of the container into the text; Edit
 * runs the property list editor modally and copies its result back only on OK, so a cancel leaves
 * the caller's container unchanged.
 */
#include "uml/qt/member_properties_row.h"

#include "uml/qt/member_dialog_texts.h"
#include "uml/qt/property_list_editor_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CMemberPropertiesRow::CMemberPropertiesRow(int templateId, QWidget* parent)
    : QWidget(parent)
    , m_text(new QLineEdit(this))
    , m_button(new QPushButton(member_dialog_text(templateId, "142"), this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_text->setReadOnly(true);
    row->addWidget(m_text, 1);
    row->addWidget(m_button);
}

void CMemberPropertiesRow::Show(const CPropertyContainer& properties)
{
    m_text->setText(QString::fromStdString(properties.GetString(2)));
    // Cursor at 0 keeps the start of a long text in view.
    m_text->setCursorPosition(0);
}

bool CMemberPropertiesRow::Edit(CPropertyContainer& properties)
{
    // The top-level window, not this row, is the editor's parent.
    CPropertyListEditorDialog editor(window());
    editor.SetProperties(properties);
    if (editor.exec() != QDialog::Accepted)
        return false;
    properties.Copy(editor.GetProperties());
    Show(properties);
    return true;
}
