#pragma once
// The modal dialog of one operation: name, return type, parameters, access,
// abstract, static, query and the properties (through the property list
// editor).
//
// Use: construct; SetOperation(operation) to edit one, or nothing (or null)
// for a new one; exec(). On QDialog::Accepted a given operation was edited in
// place, or TakeOperation() hands over the new one. On any other result a
// given operation is untouched (the dialog works on its own copies of the
// parameters and properties) and a new one is deleted with the dialog.
//
// The parameter list: "Add parameter" opens the parameter dialog for a new
// one, a double click edits the selected one, the Delete key removes it, and
// dragging a line reorders the parameters. OK refuses an empty name (message
// 132); the flags become static and abstract as checked (other bits are
// cleared), and a checked query gives the property "query" with an empty value.

#include "uml/class_operation.h"

#include <QDialog>

#include <memory>

class CAccessRadioGroup;
class CMemberPropertiesRow;
class CExListBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CClassOperationPropertyDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 115;
    static constexpr int kNameEditId = 165;
    static constexpr int kReturnTypeEditId = 150;
    static constexpr int kParameterListId = 168;
    static constexpr int kAddParameterId = 169;
    static constexpr int kAbstractCheckId = 166;
    static constexpr int kStaticCheckId = 167;
    static constexpr int kQueryCheckId = 173;
    static constexpr int kPropertiesTextId = 172;
    static constexpr int kAccessGroupId = 146;
    static constexpr int kPropertiesButtonId = 142;

    explicit CClassOperationPropertyDialog(QWidget* parent = nullptr);
    ~CClassOperationPropertyDialog() override;

    // The operation to edit (not owned); null: the dialog makes a new one.
    void SetOperation(COperation* operation) { m_operation = operation; }
    // The edited or the new operation; null before the dialog started.
    COperation* GetOperation() const { return m_operation; }
    // The new operation, for the caller to own; null when a given one was edited.
    std::unique_ptr<COperation> TakeOperation() { return std::move(m_created); }

    int exec() override;
    int DoModal() { return exec(); }

    void OnInitDialog();
    // Command 142: the property list editor on a copy of the properties; the
    // query check follows the edited properties.
    void OnProperties();
    // Command 173: the query check adds or removes the property "query".
    void OnQuery();
    // Command 169: a new parameter through the parameter dialog.
    void OnAddParameter();
    // A double click in the list: the selected parameter through the
    // parameter dialog; the list is rebuilt whatever the answer.
    void OnListDblClk();
    // The Delete key in the list: removes the selected parameter without asking.
    void OnListDelete();
    // A press in the list ended: the parameters take the list's order.
    void OnListMoved();
    void accept() override;

    // The dialog's working copies.
    const CParameterContainer& Parameters() const { return m_parameters; }
    const CPropertyContainer& Properties() const { return m_properties; }

    QLineEdit* NameEdit() const { return m_nameEdit; }
    QLineEdit* ReturnTypeEdit() const { return m_returnTypeEdit; }
    CExListBox* ParameterList() const { return m_list; }
    QPushButton* AddParameterButton() const { return m_addParameter; }
    CAccessRadioGroup* AccessGroup() const { return m_access; }
    QCheckBox* AbstractCheck() const { return m_abstract; }
    QCheckBox* StaticCheck() const { return m_static; }
    QCheckBox* QueryCheck() const { return m_query; }
    QLineEdit* PropertiesText() const;
    QPushButton* PropertiesButton() const;

private:
    // One line per working parameter, in order (format 2 text, the parameter as item data).
    void FillParameterList();

    COperation* m_operation = nullptr;
    std::unique_ptr<COperation> m_created;
    CPropertyContainer m_properties;
    CParameterContainer m_parameters;

    QLineEdit* m_nameEdit;
    QLineEdit* m_returnTypeEdit;
    CExListBox* m_list;
    QPushButton* m_addParameter;
    CAccessRadioGroup* m_access;
    QCheckBox* m_abstract;
    QCheckBox* m_static;
    QCheckBox* m_query;
    CMemberPropertiesRow* m_propertiesRow;
};
