/*
 * Builds a small prompt's layout. The constructor gives the dialog a vertical box holding a form,
 * and AddRow fills that form. AddButtons appends OK and Cancel captioned from the section, and it
 * comes last because it orders the tab chain over whatever is already in place.
 */
#include "foundation/widgets/prompt_layout.h"

#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/enter_as_ok.h"
#include "foundation/widgets/tab_chain.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

PromptLayout::PromptLayout(QDialog* dialog, std::string section)
    : m_dialog(dialog)
    , m_section(std::move(section))
    , m_form(new QFormLayout)
{
    auto* outer = new QVBoxLayout(dialog);
    outer->addLayout(m_form);
    // SetMinimumSize keeps the dialog from shrinking below what its rows need.
    outer->setSizeConstraint(QLayout::SetMinimumSize);
}

void PromptLayout::AddRow(const QString& label, QWidget* field)
{
    // An empty label makes the field span both form columns instead of leaving an empty label
    // cell.
    if (label.isEmpty())
        m_form->addRow(field);
    else
        m_form->addRow(label, field);
}

void PromptLayout::AddButtons()
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(dialog_text(m_section, "1"));
    buttons->button(QDialogButtonBox::Cancel)->setText(dialog_text(m_section, "2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, m_dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, m_dialog, &QDialog::reject);
    // The cast holds because the constructor gave the dialog this vertical box; the buttons go
    // below the form.
    static_cast<QVBoxLayout*>(m_dialog->layout())->addWidget(buttons);
    qv::take_enter_as_ok(m_dialog, buttons->button(QDialogButtonBox::Ok));
    qv::order_tab_chain(m_dialog);
}
