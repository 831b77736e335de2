/*
 * Runs the modal dialog of one operation. OnInitDialog copies the operation's properties and
 * parameters into m_properties and m_parameters. The parameter list, its add button, the query
 * check and the property editor change only those copies, and accept writes the controls and both
 * copies back into the operation. Each list line carries, as item data, a pointer to its parameter
 * in m_parameters, so any step that replaces that container must refill the list. The query check
 * and the kPropertyQuery property are kept in step in both directions.
 */
#include "uml/qt/class_operation_property_dialog.h"

#include "foundation/widgets/prompt_layout.h"
#include "uml/member_access.h"
#include "uml/qt/access_radio_group.h"
#include "uml/qt/add_parameter_dialog.h"
#include "uml/qt/ex_list_box.h"
#include "uml/qt/member_dialog_texts.h"
#include "uml/qt/member_properties_row.h"
#include "uml/qt/widget_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kStringEnterName = 132;

QString caption(const std::string& key)
{
    return member_dialog_text(CClassOperationPropertyDialog::kTemplateId, key);
}

QString caption(int id)
{
    return member_dialog_text(CClassOperationPropertyDialog::kTemplateId, id);
}

} // namespace

CClassOperationPropertyDialog::CClassOperationPropertyDialog(QWidget* parent)
    : QDialog(parent)
    , m_nameEdit(new QLineEdit(this))
    , m_returnTypeEdit(new QLineEdit(this))
    , m_list(new CExListBox(this))
    , m_addParameter(new QPushButton(caption(kAddParameterId), this))
    , m_access(new CAccessRadioGroup(kTemplateId, this))
    , m_abstract(new QCheckBox(caption(kAbstractCheckId), this))
    , m_static(new QCheckBox(caption(kStaticCheckId), this))
    , m_query(new QCheckBox(caption(kQueryCheckId), this))
    , m_propertiesRow(new CMemberPropertiesRow(kTemplateId, this))
{
    setWindowTitle(caption("caption"));
    PromptLayout layout(this, "dialog " + std::to_string(kTemplateId));
    layout.AddRow(caption(kNameEditId), m_nameEdit);
    layout.AddRow(caption(kReturnTypeEditId), m_returnTypeEdit);

    // The list takes the spare width, and the stretch keeps the add button at the top of the
    // column to its right.
    auto* parameters = new QWidget(this);
    auto* parameterRow = new QHBoxLayout(parameters);
    parameterRow->setContentsMargins(0, 0, 0, 0);
    parameterRow->addWidget(m_list, 1);
    auto* parameterButtons = new QVBoxLayout;
    parameterButtons->addWidget(m_addParameter);
    parameterButtons->addStretch(1);
    parameterRow->addLayout(parameterButtons);
    m_list->setToolTip(caption("168_tip"));
    m_list->setMinimumSize(300, 110);
    layout.AddRow(caption(kParameterListId), parameters);

    layout.AddRow(QString(), m_access);
    layout.AddRow(QString(), widget_row(this, {m_abstract, m_static, m_query}));
    layout.AddRow(caption(kPropertiesTextId), m_propertiesRow);
    layout.AddButtons();

    connect(m_propertiesRow->Button(), &QPushButton::clicked, this, [this] { OnProperties(); });
    connect(m_query, &QCheckBox::clicked, this, [this] { OnQuery(); });
    connect(m_addParameter, &QPushButton::clicked, this, [this] { OnAddParameter(); });
    connect(m_list, &CExListBox::listDoubleClicked, this, [this] { OnListDblClk(); });
    connect(m_list, &CExListBox::deletePressed, this, [this] { OnListDelete(); });
    connect(m_list, &CExListBox::moved, this, [this] { OnListMoved(); });
}

CClassOperationPropertyDialog::~CClassOperationPropertyDialog() = default;

QLineEdit* CClassOperationPropertyDialog::PropertiesText() const
{
    return m_propertiesRow->Text();
}

QPushButton* CClassOperationPropertyDialog::PropertiesButton() const
{
    return m_propertiesRow->Button();
}

int CClassOperationPropertyDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

// If no operation was set, a new one is made and m_created owns it until TakeOperation. The query
// check is set when the property's value is "true".
void CClassOperationPropertyDialog::OnInitDialog()
{
    if (m_operation == nullptr) {
        m_created = std::make_unique<COperation>();
        m_operation = m_created.get();
    }
    m_nameEdit->setText(QString::fromStdString(m_operation->name));
    m_returnTypeEdit->setText(QString::fromStdString(m_operation->returnType));
    m_static->setChecked((m_operation->flags & MemberStatic) != 0);
    m_abstract->setChecked((m_operation->flags & MemberAbstract) != 0);
    m_access->SetAccess(m_operation->access);
    m_query->setChecked(m_operation->properties.GetPropertyValue(kPropertyQuery) == "true");
    m_properties.Copy(m_operation->properties);
    m_propertiesRow->Show(m_properties);
    m_parameters.Copy(m_operation->parameters);
    FillParameterList();
    m_nameEdit->setFocus();
}

// Each line's item data points at an element owned by m_parameters. Those pointers stay valid only
// until that container is copied over or the element is removed.
void CClassOperationPropertyDialog::FillParameterList()
{
    m_list->ResetContent();
    for (const auto& parameter : m_parameters) {
        const int index = m_list->AddString(QString::fromStdString(parameter->GetString(2)));
        m_list->SetItemDataPtr(index, parameter.get());
    }
}

// The editor may add or drop the query property, so the check follows the copy, but only when the
// editor returned true.
void CClassOperationPropertyDialog::OnProperties()
{
    if (m_propertiesRow->Edit(m_properties))
        m_query->setChecked(m_properties.GetPropertyValue(kPropertyQuery) == "true");
}

// Ticking or clearing the check adds or removes the property in the working copy, and the row is
// redrawn so its text agrees with the check.
void CClassOperationPropertyDialog::OnQuery()
{
    if (m_query->isChecked())
        m_properties.Add(kPropertyQuery, "");
    else
        m_properties.RemoveProperty(kPropertyQuery);
    m_propertiesRow->Show(m_properties);
}

// A parameter dialog with no parameter makes a new one. Its pointer is stored as item data before
// the unique_ptr moves into m_parameters, and the move does not change that address.
void CClassOperationPropertyDialog::OnAddParameter()
{
    CAddParameterDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::unique_ptr<CParameter> parameter = dialog.TakeParameter();
    const int index = m_list->AddString(QString::fromStdString(parameter->GetString(2)));
    m_list->SetItemDataPtr(index, parameter.get());
    m_parameters.Add(std::move(parameter));
}

// The parameter is edited in place through its pointer. Refilling updates its line text, and
// reselecting the same index keeps the line selected.
void CClassOperationPropertyDialog::OnListDblClk()
{
    const int index = m_list->GetCurSel();
    auto* parameter = static_cast<CParameter*>(m_list->GetItemDataPtr(index));
    if (index < 0 || parameter == nullptr)
        return;
    CAddParameterDialog dialog(this);
    dialog.SetParameter(parameter);
    dialog.exec();
    FillParameterList();
    m_list->SetCurSel(index);
}

void CClassOperationPropertyDialog::OnListDelete()
{
    const int index = m_list->GetCurSel();
    if (index < 0)
        return;
    m_parameters.Remove(static_cast<CParameter*>(m_list->GetItemDataPtr(index)));
    m_list->DeleteString(index);
    m_list->SetCurSel(index);
    m_list->setFocus();
}

void CClassOperationPropertyDialog::OnListMoved()
{
    // A dragged line moves its parameter: the working parameters take the
    // list's order, which the operation receives on OK.
    bool sameOrder = m_list->GetCount() == m_parameters.GetSize();
    // If the pointers are already in container order, the drop changed nothing and there is
    // nothing to rebuild.
    for (int i = 0; sameOrder && i < m_list->GetCount(); ++i)
        sameOrder = m_list->GetItemDataPtr(i) == m_parameters.GetAt(i);
    if (sameOrder)
        return;
    // The copies are taken in list order. A line without item data is skipped, which leaves the
    // counts unequal, and the order is then left as it was.
    CParameterContainer ordered;
    for (int i = 0; i < m_list->GetCount(); ++i) {
        if (const auto* parameter = static_cast<const CParameter*>(m_list->GetItemDataPtr(i)))
            ordered.Add(std::make_unique<CParameter>(*parameter));
    }
    if (ordered.GetSize() != m_parameters.GetSize())
        return;
    // The selection is saved here because FillParameterList resets the list.
    const int selected = m_list->GetCurSel();
    // Copy deletes the old elements, so the pointers in the list go stale; refilling at once
    // points the lines at the new elements.
    m_parameters.Copy(ordered);
    FillParameterList();
    m_list->SetCurSel(selected);
}

// Only the name is required, so an empty return type is stored as typed. Flags keep only static
// and abstract, so a stored destructor bit 4 is cleared.
void CClassOperationPropertyDialog::accept()
{
    if (m_operation == nullptr)
        return;
    if (refuse_empty(m_nameEdit, kStringEnterName))
        return;
    m_operation->name = m_nameEdit->text().toStdString();
    m_operation->returnType = m_returnTypeEdit->text().toStdString();
    m_operation->flags = (m_static->isChecked() ? MemberStatic : 0) | (m_abstract->isChecked() ? MemberAbstract : 0);
    m_operation->access = m_access->GetAccess();
    // The properties are copied first and the check is applied afterwards, so the check decides
    // whether the query property is present.
    m_operation->properties.Copy(m_properties);
    m_operation->parameters.Copy(m_parameters);
    if (m_query->isChecked())
        m_operation->properties.Add(kPropertyQuery, "");
    else
        m_operation->properties.RemoveProperty(kPropertyQuery);
    QDialog::accept();
}
