/*
 * Runs the modal dialog of one attribute. OnInitDialog fills the controls and copies the
 * attribute's properties into m_properties. The property editor works only on that copy, and
 * accept writes the controls and the copy back into the attribute. Because nothing reaches the
 * attribute before OK, Cancel leaves it as it was. If no attribute was set, OnInitDialog makes one
 * that m_created owns until TakeAttribute.
 */
#include "uml/qt/class_attribute_property_dialog.h"

#include "foundation/widgets/prompt_layout.h"
#include "uml/member_access.h"
#include "uml/qt/access_radio_group.h"
#include "uml/qt/member_dialog_texts.h"
#include "uml/qt/member_properties_row.h"
#include "uml/text_edit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kStringEnterName = 131;
constexpr int kStringEnterType = 133;

QString caption(int id)
{
    return member_dialog_text(CClassAttributePropertyDialog::kTemplateId, id);
}

} // namespace

CClassAttributePropertyDialog::CClassAttributePropertyDialog(QWidget* parent)
    : QDialog(parent)
    , m_nameEdit(new QLineEdit(this))
    , m_typeEdit(new QLineEdit(this))
    , m_access(new CAccessRadioGroup(kTemplateId, this))
    , m_static(new QCheckBox(caption(kStaticCheckId), this))
    , m_multiplicityEdit(new QLineEdit(this))
    , m_defaultEdit(new QLineEdit(this))
    , m_propertiesRow(new CMemberPropertiesRow(kTemplateId, this))
{
    setWindowTitle(member_dialog_text(kTemplateId, "caption"));

    PromptLayout layout(this, "dialog " + std::to_string(kTemplateId));
    layout.AddRow(caption(kNameEditId), m_nameEdit);
    layout.AddRow(caption(kTypeEditId), m_typeEdit);
    layout.AddRow(caption(kMultiplicityEditId), m_multiplicityEdit);
    layout.AddRow(caption(kDefaultEditId), m_defaultEdit);
    layout.AddRow(QString(), m_access);
    layout.AddRow(QString(), m_static);
    layout.AddRow(caption(kPropertiesTextId), m_propertiesRow);
    layout.AddButtons();
    m_nameEdit->setMinimumWidth(280);

    // The properties row's button is the only way to open the property editor, and it edits the
    // working copy.
    connect(m_propertiesRow->Button(), &QPushButton::clicked, this, [this] { OnProperties(); });
}

CClassAttributePropertyDialog::~CClassAttributePropertyDialog() = default;

int CClassAttributePropertyDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

// Runs on every exec, so reopening the same dialog object reloads the controls from the attribute
// as it stands now.
void CClassAttributePropertyDialog::OnInitDialog()
{
    if (m_attribute == nullptr) {
        m_created = std::make_unique<CAttribute>();
        m_attribute = m_created.get();
    }
    m_nameEdit->setText(QString::fromStdString(m_attribute->name));
    m_typeEdit->setText(QString::fromStdString(m_attribute->type));
    m_static->setChecked((m_attribute->flags & MemberStatic) != 0);
    m_access->SetAccess(m_attribute->access);
    m_multiplicityEdit->setText(QString::fromStdString(m_attribute->multiplicity));
    m_defaultEdit->setText(QString::fromStdString(m_attribute->defaultValue));
    // The row shows the working copy rather than the attribute's own properties, so later edits
    // show up before OK.
    m_properties.Copy(m_attribute->properties);
    m_propertiesRow->Show(m_properties);
    m_nameEdit->setFocus();
}

QLineEdit* CClassAttributePropertyDialog::PropertiesText() const
{
    return m_propertiesRow->Text();
}

QPushButton* CClassAttributePropertyDialog::PropertiesButton() const
{
    return m_propertiesRow->Button();
}

void CClassAttributePropertyDialog::OnProperties()
{
    m_propertiesRow->Edit(m_properties);
}

// Without an attribute, which can happen only if exec never ran, OK does nothing. The || stops at
// the first refused text, so the name is checked before the type.
void CClassAttributePropertyDialog::accept()
{
    if (m_attribute == nullptr)
        return;
    if (refuse_empty(m_nameEdit, kStringEnterName) || refuse_empty(m_typeEdit, kStringEnterType))
        return;
    m_attribute->name = m_nameEdit->text().toStdString();
    m_attribute->type = m_typeEdit->text().toStdString();
    // Only the static bit survives: stored flags of 5 (static and destructor) load as checked and
    // are written back as 1.
    m_attribute->flags = m_static->isChecked() ? MemberStatic : 0;
    m_attribute->access = m_access->GetAccess();
    m_attribute->multiplicity = uml::trim(m_multiplicityEdit->text().toStdString());
    // Every "=" is removed before trimming, so a typed "= 5" becomes " 5" and is stored as "5".
    std::string defaultValue = m_defaultEdit->text().toStdString();
    std::erase(defaultValue, '=');
    m_attribute->defaultValue = uml::trim(defaultValue);
    // Only here does the working copy replace the attribute's properties.
    m_attribute->properties.Copy(m_properties);
    QDialog::accept();
}
