/*
 * Runs the modal dialog of one parameter. exec loads the controls from the given parameter, or
 * creates a new one that m_created owns until TakeParameter. accept checks the two required texts
 * and then writes every control back into that parameter. A parameter that was given is edited in
 * place, so its caller sees the change without copying anything.
 */
#include "uml/qt/add_parameter_dialog.h"

#include "foundation/widgets/prompt_layout.h"
#include "uml/qt/widget_row.h"
#include "uml/qt/member_dialog_texts.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

constexpr int kStringEnterName = 207;
constexpr int kStringEnterType = 135;

QString caption(int id)
{
    return member_dialog_text(CAddParameterDialog::kTemplateId, id);
}

} // namespace

CAddParameterDialog::CAddParameterDialog(QWidget* parent)
    : QDialog(parent)
    , m_nameEdit(new QLineEdit(this))
    , m_typeEdit(new QLineEdit(this))
    , m_defaultEdit(new QLineEdit(this))
    , m_in(new QCheckBox(caption(kInCheckId), this))
    , m_out(new QCheckBox(caption(kOutCheckId), this))
    , m_reference(new QCheckBox(caption(kReferenceCheckId), this))
{
    setWindowTitle(member_dialog_text(kTemplateId, "caption"));
    PromptLayout layout(this, "dialog " + std::to_string(kTemplateId));
    layout.AddRow(caption(kNameEditId), m_nameEdit);
    layout.AddRow(caption(kTypeEditId), m_typeEdit);
    layout.AddRow(caption(kDefaultEditId), m_defaultEdit);
    layout.AddRow(QString(), widget_row(this, {m_in, m_out, m_reference}));
    layout.AddButtons();
    m_nameEdit->setMinimumWidth(260);
}

CAddParameterDialog::~CAddParameterDialog() = default;

// exec is overridden so the controls are loaded on each run, and DoModal goes through the same
// path.
int CAddParameterDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CAddParameterDialog::OnInitDialog()
{
    // For a new parameter the three texts keep what the constructor gave them, so only the checks
    // need setting.
    if (m_parameter == nullptr) {
        // A new parameter starts with every check cleared.
        m_created = std::make_unique<CParameter>();
        m_parameter = m_created.get();
        m_in->setChecked(false);
        m_out->setChecked(false);
        m_reference->setChecked(false);
    } else {
        // The checks read any nonzero in, out or reference as set.
        m_nameEdit->setText(QString::fromStdString(m_parameter->name));
        m_typeEdit->setText(QString::fromStdString(m_parameter->type));
        m_defaultEdit->setText(QString::fromStdString(m_parameter->defaultValue));
        m_in->setChecked(m_parameter->in != 0);
        m_out->setChecked(m_parameter->out != 0);
        m_reference->setChecked(m_parameter->reference != 0);
    }
    m_nameEdit->setFocus();
}

void CAddParameterDialog::accept()
{
    // Before exec has run OnInitDialog there is no parameter to store into, so OK does nothing.
    if (m_parameter == nullptr)
        return;
    // The || stops at the first refusal, so with both texts empty only the name message appears
    // and the dialog stays open.
    if (refuse_empty(m_nameEdit, kStringEnterName) || refuse_empty(m_typeEdit, kStringEnterType))
        return;
    m_parameter->name = m_nameEdit->text().toStdString();
    m_parameter->type = m_typeEdit->text().toStdString();
    m_parameter->defaultValue = m_defaultEdit->text().toStdString();
    // The checks are stored as 1 or 0, the form that OnInitDialog reads back.
    m_parameter->in = m_in->isChecked() ? 1 : 0;
    m_parameter->out = m_out->isChecked() ? 1 : 0;
    m_parameter->reference = m_reference->isChecked() ? 1 : 0;
    QDialog::accept();
}
