#pragma once
// The access choice of the member dialogs: private, protected and public as
// three radio buttons in a group box (MemberAccess 0, 1, 2).

#include <QGroupBox>

class QRadioButton;

class CAccessRadioGroup : public QGroupBox {
public:
    // Captions from the section "dialog <templateId>": "146" the group,
    // "access_0" to "access_2" the buttons.
    CAccessRadioGroup(int templateId, QWidget* parent = nullptr);

    // 0 private, 1 protected, 2 public; another value checks private.
    void SetAccess(int access);
    int GetAccess() const;
    QRadioButton* Button(int access) const;

private:
    QRadioButton* m_buttons[3];
};
