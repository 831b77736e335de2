#pragma once
// The property dialog of a class shape: name, stereotype, properties, the
// attribute and operation lists (through the member dialogs; lines dragged
// into another order keep that order), font and fill colour, and the
// commands that change the class at once: display options, a constructor
// and destructor pair, a getter and a setter for an attribute. Those three
// write to the shape before OK, each as an undo step of its own, and Cancel
// does not undo them; the rest (name, stereotype, properties, members,
// font, colour) waits for OK.
//
// CUMLTemplatePropertyDialog is the same dialog for a class template, with
// the template's parameter type in place of the stereotype and without the
// stereotype's member rules.

#include "uml/class_attribute.h"
#include "uml/class_operation.h"
#include "uml/class_property.h"
#include "uml/qt/member_list_lines.h"
#include "uml/qt/uml_shape_property_dialog.h"

#include <map>
#include <memory>

class CUMLEntityClass;
class QLineEdit;

class CUMLClassPropertyDialog : public CUMLShapePropertyDialog {
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 114;

    explicit CUMLClassPropertyDialog(QWidget* parent = nullptr);
    ~CUMLClassPropertyDialog() override;

    // Name, font, colour, stereotype and properties from the shape; with the
    // window made, the member lists filled with copies of the shape's members.
    void LoadValues() override;
    // An empty name: message 130, the focus on the name and false. Else
    // everything into the shape, the stereotype's member rule, redraw.
    bool WriteValues() override;
    // ApplyValues; when it took the edits, the dialog hidden. A name refused
    // keeps the dialog open.
    void OnOK() override;
    // The lists' copies dropped, nothing written.
    void OnCancel() override;

    // The commands of the dialog's buttons and lists.
    void OnAddAttribute();                 // 163
    void OnAddOperation();                 // 164
    void OnListDblClk(CExListBox* list);   // a double click on a member
    void OnListDelete(CExListBox* list);   // Delete in a list (asks first)
    void OnProperties();                   // 142
    void OnDisplayOptions();               // 140
    void OnAddConstructorDestructor();     // 144
    void OnGetterSetter();                 // 190

    QLineEdit* NameEdit() const { return m_nameEdit; }
    QLineEdit* StereotypeEdit() const { return m_stereotypeEdit; }
    QLineEdit* PropertiesText() const { return m_propertiesText; }
    CExListBox* AttributeList() const { return m_attributeList; }
    CExListBox* OperationList() const { return m_operationList; }
    QPushButton* Button(int command) const;
    const CPropertyContainer& Properties() const { return m_properties; }

protected:
    // section: the bundle section; stereotypeKey: the key of the stereotype
    // (or parameter type) row's caption.
    CUMLClassPropertyDialog(const char* section, const char* stereotypeKey, QWidget* parent);

    void BuildPage(QWidget* page, QBoxLayout* layout) override;
    CUMLEntityClass* Class() const;

    // The text of the stereotype row from the shape, and back into it.
    virtual std::string StereotypeFromShape() const;
    virtual void StereotypeIntoShape(const std::string& text);
    // After the members are written on OK: the stereotype's member flags.
    virtual void AfterMembersWritten();

private:
    void FillLists();
    void ClearLists();
    // The lists' members into the shape, in the order of the lines.
    void WriteListsBack();
    void ShowProperties();
    void MarkPageModified();
    QPushButton* AddButton(QWidget* parent, int command);

    const char* m_stereotypeKey;
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_stereotypeEdit = nullptr;
    QLineEdit* m_propertiesText = nullptr;
    CExListBox* m_attributeList = nullptr;
    CExListBox* m_operationList = nullptr;
    std::unique_ptr<MemberListLines<CAttribute>> m_attributes;
    std::unique_ptr<MemberListLines<COperation>> m_operations;
    CPropertyContainer m_properties;
    std::map<int, QPushButton*> m_buttons;
};

class CUMLTemplatePropertyDialog : public CUMLClassPropertyDialog {
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 121;

    explicit CUMLTemplatePropertyDialog(QWidget* parent = nullptr);

protected:
    // The parameter type, trimmed on OK.
    std::string StereotypeFromShape() const override;
    void StereotypeIntoShape(const std::string& text) override;
    void AfterMembersWritten() override {}
};
