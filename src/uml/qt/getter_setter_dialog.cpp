/*
 * Builds a small dialog of two name edits with captions from the section "dialog 120". SetGetter
 * and SetSetter fill one edit each; for an accessor that exists already the edit is emptied, made
 * read-only and disabled, and the matching getter then returns an empty name. The caller therefore
 * reads an empty name both when the user cleared it and when the accessor exists, and creates
 * nothing in either case.
 */
#include "uml/qt/getter_setter_dialog.h"

#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/enter_as_ok.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kSection = "dialog 120";

void set_name(QLineEdit* edit, const std::string& name, bool exists)
{
    // An existing accessor also clears any text set earlier.
    edit->setText(exists ? QString() : QString::fromStdString(name));
    edit->setReadOnly(exists);
    // Greyed as well, so the user sees there is nothing to name.
    edit->setEnabled(!exists);
}

} // namespace

CGetterSetterDialog::CGetterSetterDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(dialog_text(kSection, "caption"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_getter = new QLineEdit(this);
    m_setter = new QLineEdit(this);
    m_getter->setMinimumWidth(220);
    // The row captions are read by control id, "195" and "196".
    form->addRow(dialog_text(kSection, "195"), m_getter);
    form->addRow(dialog_text(kSection, "196"), m_setter);
    layout->addLayout(form);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(dialog_text(kSection, "1"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(dialog_text(kSection, "2"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    qv::take_enter_as_ok(this, m_buttons->button(QDialogButtonBox::Ok));
}

void CGetterSetterDialog::SetGetter(const std::string& name, bool exists)
{
    set_name(m_getter, name, exists);
}

void CGetterSetterDialog::SetSetter(const std::string& name, bool exists)
{
    set_name(m_setter, name, exists);
}

std::string CGetterSetterDialog::GetGetterName() const
{
    // A read-only edit marks an existing accessor, so an empty name is reported whatever the edit
    // holds.
    return m_getter->isReadOnly() ? std::string() : m_getter->text().toStdString();
}

std::string CGetterSetterDialog::GetSetterName() const
{
    return m_setter->isReadOnly() ? std::string() : m_setter->text().toStdString();
}
