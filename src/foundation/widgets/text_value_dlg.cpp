/*
 * Builds a prompt with a text row and a value row from its template's dialog text. DoModal loads
 * the members into the controls, and accept writes them back only when the value field yields a
 * number.
 */
#include "foundation/widgets/text_value_dlg.h"

#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/prompt_layout.h"
#include "foundation/widgets/value_field.h"

#include <QLineEdit>

CTextValueDlg::CTextValueDlg(QWidget* parent)
    : QDialog(parent)
    , m_textEdit(new QLineEdit(this))
    , m_valueField(new CValueField(this))
{
    const std::string section = "dialog " + std::to_string(kTemplateId);
    PromptLayout layout(this, section);
    layout.AddRow(dialog_text(section, std::to_string(kTextEditId)), m_textEdit);
    layout.AddRow(dialog_text(section, std::to_string(kValueEditId)), m_valueField);
    layout.AddButtons();
    m_textEdit->setMinimumWidth(260);
}

int CTextValueDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CTextValueDlg::OnInitDialog()
{
    m_textEdit->setText(QString::fromStdString(m_text));
    m_valueField->LoadValue(m_value);
    // Permission is only ever cleared here; when m_noValueAllowed is true the field keeps whatever
    // setting it already has.
    if (!m_noValueAllowed)
        m_valueField->SetNoValueAllowed(false);
    setWindowTitle(QString::fromStdString(m_caption));
    m_textEdit->setFocus();
    m_textEdit->selectAll();
}

void CTextValueDlg::accept()
{
    float value = 0.0f;
    // On failure the dialog stays open and neither member changes.
    if (!m_valueField->SaveValue(value, true))
        return;
    m_text = m_textEdit->text().toStdString();
    m_value = value;
    QDialog::accept();
}
