/*
 * Builds a one-line text prompt labelled from its template's dialog text. DoModal loads m_text and
 * m_caption into the controls before the modal run, and accept copies the edit back into m_text.
 */
#include "foundation/widgets/text_dlg.h"

#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/prompt_layout.h"

#include <QLineEdit>

CTextDlg::CTextDlg(QWidget* parent)
    : QDialog(parent)
    , m_edit(new QLineEdit(this))
{
    const std::string section = "dialog " + std::to_string(kTemplateId);
    PromptLayout layout(this, section);
    layout.AddRow(dialog_text(section, std::to_string(kTextEditId)), m_edit);
    layout.AddButtons();
    m_edit->setMinimumWidth(260);
}

int CTextDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CTextDlg::OnInitDialog()
{
    m_edit->setText(QString::fromStdString(m_text));
    setWindowTitle(QString::fromStdString(m_caption));
    m_edit->setFocus();
    m_edit->selectAll();
}

void CTextDlg::accept()
{
    // Copied only on acceptance, so a cancelled run leaves m_text exactly as the caller set it.
    m_text = m_edit->text().toStdString();
    QDialog::accept();
}
