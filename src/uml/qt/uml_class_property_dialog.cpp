/*
 * Builds and runs the class shape's property page. BuildPage lays out the name, stereotype and
 * read-only property rows plus two member groups, each a CExListBox driven by a MemberListLines.
 * LoadValues fills the lists with clones of the class's members, and the add, edit, delete and
 * property commands change only those copies and m_properties. WriteValues copies them into the
 * shape on OK. The display-option, constructor and getter/setter commands write to the shape at
 * once inside a qv::EditStep. CUMLTemplatePropertyDialog only swaps the stereotype hooks.
 */
#include "uml/qt/uml_class_property_dialog.h"

#include "uml/class_dialog_rules.h"
#include "uml/qt/class_display_property_dialog.h"
#include "uml/qt/class_member_editing.h"
#include "uml/qt/getter_setter_dialog.h"
#include "uml/text_edit.h"
#include "uml/uml_entity_class.h"
#include "uml/uml_entity_class_template.h"

#include "canvas/diagram_entity_container.h"
#include "canvas/edit_step.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Message texts by string id.
constexpr int kAskDeleteOperation = 127;
constexpr int kAskDeleteAttribute = 129;
constexpr int kEnterClassName = 130;
constexpr int kAskGetterSetter = 211;
constexpr int kAskConstructor = 214;
constexpr int kAccessorsExist = 217;
constexpr int kSelectAttribute = 218;

// The commands of the dialog's buttons.
constexpr int kCommandDisplayOptions = 140;
constexpr int kCommandProperties = 142;
constexpr int kCommandConstructor = 144;
constexpr int kCommandAddAttribute = 163;
constexpr int kCommandAddOperation = 164;
constexpr int kCommandGetterSetter = 190;

void tell(int stringId)
{
    // A warning with an OK button only.
    qv::message_box(LoadLangString(stringId), qv::MessageButtons::Ok, qv::MessageIcon::Warning);
}

bool ask(int stringId)
{
    // True only for a Yes answer; closing the box counts as No.
    return qv::message_box(LoadLangString(stringId), qv::MessageButtons::YesNo, qv::MessageIcon::Question) ==
           qv::MessageAnswer::Yes;
}

std::string attribute_text(const CAttribute& attribute)
{
    return attribute.GetDisplayString(false);
}

std::string operation_text(const COperation& operation)
{
    return operation.GetDisplayString(false, false);
}

// The list selects the line and takes the focus.
void select_line(CExListBox* list, int index)
{
    list->SetCurSel(index);
    list->setFocus(Qt::OtherFocusReason);
}

} // namespace

CUMLClassPropertyDialog::CUMLClassPropertyDialog(QWidget* parent)
    : CUMLClassPropertyDialog("dialog 114", "193", parent)
{
}

CUMLClassPropertyDialog::CUMLClassPropertyDialog(const char* section, const char* stereotypeKey, QWidget* parent)
    : CUMLShapePropertyDialog(section, parent), m_stereotypeKey(stereotypeKey)
{
}

CUMLClassPropertyDialog::~CUMLClassPropertyDialog() = default;

QPushButton* CUMLClassPropertyDialog::AddButton(QWidget* parent, int command)
{
    // The command number doubles as the caption key in the dialog's section, and the map entry is
    // what Button() looks up; a second button for the same command would replace the first in the
    // map.
    auto* button = new QPushButton(Caption(std::to_string(command)), parent);
    m_buttons[command] = button;
    return button;
}

QPushButton* CUMLClassPropertyDialog::Button(int command) const
{
    const auto found = m_buttons.find(command);
    // nullptr for a command without a button, which holds for every command before BuildPage has
    // run.
    return found != m_buttons.end() ? found->second : nullptr;
}

void CUMLClassPropertyDialog::BuildPage(QWidget* page, QBoxLayout* layout)
{
    auto* grid = new QGridLayout;
    m_nameEdit = new QLineEdit(page);
    m_stereotypeEdit = new QLineEdit(page);
    m_propertiesText = new QLineEdit(page);
    // Read-only: the properties change only through the property list editor, and this field shows
    // the result.
    m_propertiesText->setReadOnly(true);
    // Each field with its label, linked so a screen reader names the field by it.
    const auto field_row = [&](int row, const std::string& key, QLineEdit* field) {
        auto* label = new QLabel(Caption(key), page);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    field_row(0, "165", m_nameEdit);
    field_row(1, m_stereotypeKey, m_stereotypeEdit);
    field_row(2, "172", m_propertiesText);
    grid->addWidget(AddButton(page, kCommandProperties), 2, 2);
    grid->addWidget(AddButton(page, kCommandDisplayOptions), 0, 2);
    // Only the field column grows when the dialog widens.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    // A member list with its buttons on the right.
    const auto member_group = [&](const std::string& key, CExListBox*& list, int addCommand, int moreCommand) {
        auto* group = new QGroupBox(Caption(key), page);
        auto* row = new QHBoxLayout(group);
        list = new CExListBox(group);
        list->setMinimumSize(360, 110);
        row->addWidget(list, 1);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(AddButton(group, addCommand));
        buttons->addWidget(AddButton(group, moreCommand));
        buttons->addStretch(1);
        row->addLayout(buttons);
        // Stretch 1 lets the two member groups share the extra height.
        layout->addWidget(group, 1);
    };
    member_group("161", m_attributeList, kCommandAddAttribute, kCommandGetterSetter);
    member_group("162", m_operationList, kCommandAddOperation, kCommandConstructor);

    // The line helpers need the list widgets made above, and they hold the member copies whose
    // texts fill the lines.
    m_attributes = std::make_unique<MemberListLines<CAttribute>>(m_attributeList, &attribute_text);
    m_operations = std::make_unique<MemberListLines<COperation>>(m_operationList, &operation_text);

    // These connections depend on AddButton having registered each command above; a command added
    // without a button would connect a null sender.
    connect(Button(kCommandAddAttribute), &QPushButton::clicked, this, [this] { OnAddAttribute(); });
    connect(Button(kCommandAddOperation), &QPushButton::clicked, this, [this] { OnAddOperation(); });
    connect(Button(kCommandProperties), &QPushButton::clicked, this, [this] { OnProperties(); });
    connect(Button(kCommandDisplayOptions), &QPushButton::clicked, this, [this] { OnDisplayOptions(); });
    connect(Button(kCommandConstructor), &QPushButton::clicked, this, [this] { OnAddConstructorDestructor(); });
    connect(Button(kCommandGetterSetter), &QPushButton::clicked, this, [this] { OnGetterSetter(); });
    for (CExListBox* list : {m_attributeList, m_operationList}) {
        // Each handler captures its own list, so one handler body serves both groups.
        connect(list, &CExListBox::listDoubleClicked, this, [this, list] { OnListDblClk(list); });
        connect(list, &CExListBox::deletePressed, this, [this, list] { OnListDelete(list); });
        // A drag changes only the line order, which is still a pending edit: WriteListsBack writes
        // the members in line order on OK.
        connect(list, &CExListBox::entryDragged, this, [this] { NoteEdit(); });
    }
}

CUMLEntityClass* CUMLClassPropertyDialog::Class() const
{
    // Null when the edited entity is not a CUMLEntityClass, so every method below checks before
    // using it.
    return dynamic_cast<CUMLEntityClass*>(GetEntity());
}

std::string CUMLClassPropertyDialog::StereotypeFromShape() const
{
    return Class() != nullptr ? Class()->GetStereotype() : std::string();
}

void CUMLClassPropertyDialog::StereotypeIntoShape(const std::string& text)
{
    if (CUMLEntityClass* cls = Class())
        cls->SetStereotype(uml::clean_stereotype(text));
}

void CUMLClassPropertyDialog::AfterMembersWritten()
{
    if (CUMLEntityClass* cls = Class())
        uml::add_member_flags(*cls, uml::stereotype_member_flags(cls->GetStereotype()));
}

// ------------------------------------------------------------------ values

void CUMLClassPropertyDialog::LoadValues()
{
    const CUMLEntityClass* cls = Class();
    if (cls == nullptr)
        return;
    TakeFontAndColor();
    // Copied before the window check, so the pending properties exist even when no widgets are
    // filled.
    m_properties.Copy(*cls->GetProperties());
    if (!HasWindow())
        return;
    m_nameEdit->setText(QString::fromStdString(cls->GetStoredTitle()));
    m_stereotypeEdit->setText(QString::fromStdString(StereotypeFromShape()));
    FillLists();
    ShowProperties();
}

void CUMLClassPropertyDialog::FillLists()
{
    // Cleared first, so a reload does not append a second copy of each member.
    ClearLists();
    const CUMLEntityClass* cls = Class();
    if (cls == nullptr)
        return;
    for (int i = 0; i < cls->GetAttributeCount(); ++i)
        m_attributes->Add(cls->GetAttribute(i)->Clone());
    for (int i = 0; i < cls->GetOperationCount(); ++i)
        m_operations->Add(cls->GetOperation(i)->Clone());
}

void CUMLClassPropertyDialog::ClearLists()
{
    if (m_attributes != nullptr)
        m_attributes->Clear();
    if (m_operations != nullptr)
        m_operations->Clear();
}

void CUMLClassPropertyDialog::WriteListsBack()
{
    CUMLEntityClass* cls = Class();
    // m_attributes is null until BuildPage has run, and both helpers are made together there.
    if (cls == nullptr || m_attributes == nullptr)
        return;
    // The class's members are replaced wholesale by the lists' members, in line order.
    cls->ClearAttributes();
    m_attributes->CopyInto([cls](std::unique_ptr<CAttribute> a) { cls->AddAttribute(std::move(a)); });
    cls->ClearOperations();
    m_operations->CopyInto([cls](std::unique_ptr<COperation> o) { cls->AddOperation(std::move(o)); });
}

void CUMLClassPropertyDialog::ShowProperties()
{
    if (m_propertiesText != nullptr)
        m_propertiesText->setText(QString::fromStdString(m_properties.GetString(2)));
}

void CUMLClassPropertyDialog::MarkPageModified()
{
    if (CUMLEntityClass* cls = Class())
        if (CDiagramEntityContainer* page = cls->GetParent())
            page->SetModified(true);
}

bool CUMLClassPropertyDialog::WriteValues()
{
    CUMLEntityClass* cls = Class();
    if (cls == nullptr)
        return CUMLShapePropertyDialog::WriteValues();
    // The name and the stereotype as the class holds them unless the user
    // changed them.
    if (IsControlEdited(m_nameEdit)) {
        const std::string name = m_nameEdit->text().toStdString();
        // A name of blanks alone would be stored empty (the title loses its blanks).
        if (uml::trim(name).empty()) {
            tell(kEnterClassName);
            m_nameEdit->setFocus(Qt::OtherFocusReason);
            return false;
        }
        cls->SetTitle(name);
    }
    WriteFontAndColor();
    // An untouched stereotype field is not written back, so the stored value keeps its form.
    if (IsControlEdited(m_stereotypeEdit))
        StereotypeIntoShape(m_stereotypeEdit->text().toStdString());
    cls->GetProperties()->Copy(m_properties);
    WriteListsBack();
    // Runs after the title and members are in, so the minimum size is worked out from the new
    // contents.
    cls->UpdateMinimumSize();
    // Runs after WriteListsBack, so the stereotype's flags reach the new members; the template
    // override does nothing.
    AfterMembersWritten();
    MarkPageModified();
    Redraw();
    return CUMLShapePropertyDialog::WriteValues();
}

void CUMLClassPropertyDialog::OnOK()
{
    if (Class() == nullptr) {
        // Without a class there is nothing to write, and the dialog closes as on Cancel.
        Close(false);
        return;
    }
    // A refused edit, such as an empty name, leaves the dialog open with its lists intact.
    if (!ApplyValues())
        return;
    ClearLists();
    Close(true);
}

void CUMLClassPropertyDialog::OnCancel()
{
    // Commands already written at once (display options, constructor, accessors) stay in the
    // shape.
    ClearLists();
    Close(false);
}

// ------------------------------------------------------------------ members

void CUMLClassPropertyDialog::OnAddAttribute()
{
    // A null result means the new-member dialog gave nothing, and then the lists stay unchanged.
    if (std::unique_ptr<CAttribute> attribute = run_new_attribute_dialog(this)) {
        // Add returns the new line's index, which is selected and focused.
        select_line(m_attributeList, m_attributes->Add(std::move(attribute)));
        NoteEdit();
    }
}

void CUMLClassPropertyDialog::OnAddOperation()
{
    if (std::unique_ptr<COperation> operation = run_new_operation_dialog(this)) {
        select_line(m_operationList, m_operations->Add(std::move(operation)));
        NoteEdit();
    }
}

void CUMLClassPropertyDialog::OnListDblClk(CExListBox* list)
{
    const int index = list->GetCurSel();
    bool edited = false;
    if (list == m_attributeList) {
        // At gives no member for an invalid index, such as no selection, and then nothing opens.
        if (CAttribute* attribute = m_attributes->At(index))
            edited = run_attribute_dialog(*attribute, this);
    } else if (list == m_operationList) {
        if (COperation* operation = m_operations->At(index))
            edited = run_operation_dialog(*operation, this);
    }
    if (!edited)
        return;
    m_attributes->RenewTexts();
    m_operations->RenewTexts();
    // The edited line is selected again after the texts are rebuilt.
    select_line(list, index);
    NoteEdit();
}

void CUMLClassPropertyDialog::OnListDelete(CExListBox* list)
{
    const int index = list->GetCurSel();
    // With no selection, the user is not asked.
    if (index < 0)
        return;
    const bool attributes = list == m_attributeList;
    if (!ask(attributes ? kAskDeleteAttribute : kAskDeleteOperation))
        return;
    if (attributes)
        m_attributes->Remove(index);
    else
        m_operations->Remove(index);
    // Selecting the same index selects the line that moved up into the removed line's place.
    select_line(list, index);
    NoteEdit();
}

// ------------------------------------------------------------------ commands

void CUMLClassPropertyDialog::OnProperties()
{
    // Only m_properties changes; the shape receives it on OK.
    if (run_property_list_editor(m_properties, this)) {
        ShowProperties();
        NoteEdit();
    }
}

void CUMLClassPropertyDialog::OnDisplayOptions()
{
    CUMLEntityClass* cls = Class();
    if (cls == nullptr)
        return;
    CClassDisplayPropertyDialog dialog(this);
    dialog.SetOptions(cls->GetDisplayOptions());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Kept alive to the end of the method, so the display-option change forms one undo step.
    const qv::EditStep step(EditedDocument());
    // Only the dialog's five bits change.
    constexpr int kDialogBits = CUMLEntityClass::ShowPublicOnly | CUMLEntityClass::HideAccessSigns |
                                CUMLEntityClass::HideAttributes | CUMLEntityClass::HideOperations |
                                CUMLEntityClass::ParameterTypesOnly;
    // Bits outside the dialog's five keep their value. For example, an unrelated bit plus
    // HideAttributes, with the dialog returning ShowPublicOnly, gives that unrelated bit plus
    // ShowPublicOnly.
    cls->SetDisplayOptions((cls->GetDisplayOptions() & ~kDialogBits) | dialog.GetOptions());
    MarkPageModified();
    Redraw();
}

void CUMLClassPropertyDialog::OnAddConstructorDestructor()
{
    CUMLEntityClass* cls = Class();
    if (cls == nullptr || !ask(kAskConstructor))
        return;
    const qv::EditStep step(EditedDocument());
    // FillLists below reloads from the shape, so the pending list edits are written first to keep
    // them; they become part of this undo step.
    WriteListsBack();
    // Uses the name as typed in the field, even if it has not been written yet.
    uml::add_constructor_and_destructor(*cls, m_nameEdit->text().toStdString());
    FillLists();
    MarkPageModified();
    Redraw();
}

void CUMLClassPropertyDialog::OnGetterSetter()
{
    CUMLEntityClass* cls = Class();
    const int index = m_attributeList->GetCurSel();
    if (index < 0) {
        tell(kSelectAttribute);
        return;
    }
    const CAttribute* selected = m_attributes->At(index);
    if (cls != nullptr && selected != nullptr && ask(kAskGetterSetter)) {
        // The lists are filled again below: keep the attribute itself.
        const CAttribute attribute = *selected;
        const uml::AccessorNames names = uml::accessor_names(attribute.name);
        // The lists written back and the accessors added: one undo step.
        const qv::EditStep step(EditedDocument());
        // Written back first, so the checks below also see accessors that exist only in the
        // pending operation list.
        WriteListsBack();
        const bool getterExists = uml::has_getter(*cls, attribute.name);
        const bool setterExists = uml::has_setter(*cls, attribute.name);
        if (getterExists && setterExists) {
            tell(kAccessorsExist);
        } else {
            CGetterSetterDialog dialog(this);
            // The dialog is told which accessors already exist.
            dialog.SetGetter(names.getter, getterExists);
            dialog.SetSetter(names.setter, setterExists);
            if (dialog.exec() == QDialog::Accepted) {
                bool added = false;
                // An empty name skips that accessor even when it is missing.
                if (!getterExists && !dialog.GetGetterName().empty()) {
                    cls->AddOperation(uml::make_getter(attribute, dialog.GetGetterName()));
                    added = true;
                }
                if (!setterExists && !dialog.GetSetterName().empty()) {
                    cls->AddOperation(uml::make_setter(attribute, dialog.GetSetterName()));
                    added = true;
                }
                // The lists are reloaded only when something was added; otherwise the copies kept
                // in the lists stay.
                if (added) {
                    FillLists();
                    MarkPageModified();
                    Redraw();
                }
            }
        }
    }
    // The attribute line is selected again in every case, including a refusal or cancel.
    select_line(m_attributeList, index);
}

// ------------------------------------------------------------------ template

CUMLTemplatePropertyDialog::CUMLTemplatePropertyDialog(QWidget* parent)
    : CUMLClassPropertyDialog("dialog 121", "201", parent)
{
}

std::string CUMLTemplatePropertyDialog::StereotypeFromShape() const
{
    const auto* shape = dynamic_cast<const CUMLEntityClassTemplate*>(GetEntity());
    // The template keeps its parameter type in the row that the class uses for the stereotype.
    return shape != nullptr ? shape->GetParameterType() : std::string();
}

void CUMLTemplatePropertyDialog::StereotypeIntoShape(const std::string& text)
{
    if (auto* shape = dynamic_cast<CUMLEntityClassTemplate*>(GetEntity()))
        shape->SetParameterType(uml::trim(text));
}
