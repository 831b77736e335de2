#pragma once
// Asks for the names of the getter and the setter that the class dialog
// creates for an attribute. An accessor that exists already shows an empty,
// read-only name; a name left empty creates no accessor of that kind.

#include <QDialog>

#include <string>

class QDialogButtonBox;
class QLineEdit;

class CGetterSetterDialog : public QDialog {
    Q_OBJECT

public:
    explicit CGetterSetterDialog(QWidget* parent = nullptr);

    // The proposed name; when the accessor exists the edit stays empty and
    // read-only instead.
    void SetGetter(const std::string& name, bool exists);
    void SetSetter(const std::string& name, bool exists);

    std::string GetGetterName() const;
    std::string GetSetterName() const;

    QLineEdit* GetterEdit() const { return m_getter; }
    QLineEdit* SetterEdit() const { return m_setter; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

private:
    QLineEdit* m_getter = nullptr;
    QLineEdit* m_setter = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
