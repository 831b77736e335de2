#pragma once
// The modal dialog of one attribute: name, type, access, static, multiplicity,
// default value and the properties (through the property list editor).
//
// Use: construct; SetAttribute(attribute) to edit one, or nothing (or null)
// for a new one; exec(). On QDialog::Accepted the given attribute was edited
// in place, or TakeAttribute() hands over the new one (GetAttribute() shows
// it either way). On any other result a given attribute is untouched and a
// new one is deleted with the dialog.
//
// OK refuses an empty name (message 131) and an empty type (message 133),
// trims the multiplicity, removes every "=" from the default value and trims
// it, and sets the flags to static or nothing (other flag bits are cleared).

#include "uml/class_attribute.h"

#include <QDialog>

#include <memory>

class CAccessRadioGroup;
class CMemberPropertiesRow;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CClassAttributePropertyDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 112;
    static constexpr int kNameEditId = 165;
    static constexpr int kTypeEditId = 150;
    static constexpr int kAccessGroupId = 146;
    static constexpr int kStaticCheckId = 167;
    static constexpr int kMultiplicityEditId = 170;
    static constexpr int kDefaultEditId = 171;
    static constexpr int kPropertiesTextId = 172;
    static constexpr int kPropertiesButtonId = 142;

    explicit CClassAttributePropertyDialog(QWidget* parent = nullptr);
    ~CClassAttributePropertyDialog() override;

    // The attribute to edit (not owned); null: the dialog makes a new one.
    void SetAttribute(CAttribute* attribute) { m_attribute = attribute; }
    // The edited or the new attribute; null before the dialog started.
    CAttribute* GetAttribute() const { return m_attribute; }
    // The new attribute, for the caller to own; null when a given one was edited.
    std::unique_ptr<CAttribute> TakeAttribute() { return std::move(m_created); }

    // Loads the controls, then runs the dialog.
    int exec() override;
    int DoModal() { return exec(); }

    void OnInitDialog();
    // Command 142: the property list editor on a copy of the properties.
    void OnProperties();
    // Checks and stores; closes with QDialog::Accepted.
    void accept() override;

    // The dialog's working copy of the properties.
    const CPropertyContainer& Properties() const { return m_properties; }

    QLineEdit* NameEdit() const { return m_nameEdit; }
    QLineEdit* TypeEdit() const { return m_typeEdit; }
    CAccessRadioGroup* AccessGroup() const { return m_access; }
    QCheckBox* StaticCheck() const { return m_static; }
    QLineEdit* MultiplicityEdit() const { return m_multiplicityEdit; }
    QLineEdit* DefaultEdit() const { return m_defaultEdit; }
    QLineEdit* PropertiesText() const;
    QPushButton* PropertiesButton() const;

private:

    CAttribute* m_attribute = nullptr;
    std::unique_ptr<CAttribute> m_created;
    CPropertyContainer m_properties;

    QLineEdit* m_nameEdit;
    QLineEdit* m_typeEdit;
    CAccessRadioGroup* m_access;
    QCheckBox* m_static;
    QLineEdit* m_multiplicityEdit;
    QLineEdit* m_defaultEdit;
    CMemberPropertiesRow* m_propertiesRow;
};
