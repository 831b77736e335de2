#pragma once
// The modal dialog of one parameter of an operation: name, type, default value
// and the in, out and by-reference checks.
//
// Use: construct; SetParameter(parameter) to edit one, or nothing (or null)
// for a new one; exec(). On QDialog::Accepted a given parameter was edited in
// place, or TakeParameter() hands over the new one. A new parameter starts
// with all three checks cleared. OK refuses an empty name (message 207) and
// an empty type (message 135); any other text is taken as typed (the
// parameter record keeps every character).

#include "uml/class_parameter.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;

class CAddParameterDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 116;
    static constexpr int kNameEditId = 165;
    static constexpr int kTypeEditId = 150;
    static constexpr int kDefaultEditId = 171;
    static constexpr int kInCheckId = 143;
    static constexpr int kOutCheckId = 191;
    static constexpr int kReferenceCheckId = 192;

    explicit CAddParameterDialog(QWidget* parent = nullptr);
    ~CAddParameterDialog() override;

    // The parameter to edit (not owned); null: the dialog makes a new one.
    void SetParameter(CParameter* parameter) { m_parameter = parameter; }
    // The edited or the new parameter; null before the dialog started.
    CParameter* GetParameter() const { return m_parameter; }
    // The new parameter, for the caller to own; null when a given one was edited.
    std::unique_ptr<CParameter> TakeParameter() { return std::move(m_created); }

    int exec() override;
    int DoModal() { return exec(); }

    void OnInitDialog();
    void accept() override;

    QLineEdit* NameEdit() const { return m_nameEdit; }
    QLineEdit* TypeEdit() const { return m_typeEdit; }
    QLineEdit* DefaultEdit() const { return m_defaultEdit; }
    QCheckBox* InCheck() const { return m_in; }
    QCheckBox* OutCheck() const { return m_out; }
    QCheckBox* ReferenceCheck() const { return m_reference; }

private:
    CParameter* m_parameter = nullptr;
    std::unique_ptr<CParameter> m_created;

    QLineEdit* m_nameEdit;
    QLineEdit* m_typeEdit;
    QLineEdit* m_defaultEdit;
    QCheckBox* m_in;
    QCheckBox* m_out;
    QCheckBox* m_reference;
};
