/*
 * Builds the access choice as three radio buttons whose index is the MemberAccess value, so button
 * i stands for access i in every method.
 */
#include "uml/qt/access_radio_group.h"

#include "uml/qt/member_dialog_texts.h"

#include <QHBoxLayout>
#include <QRadioButton>

CAccessRadioGroup::CAccessRadioGroup(int templateId, QWidget* parent)
    : QGroupBox(member_dialog_text(templateId, "146"), parent)
{
    auto* layout = new QHBoxLayout(this);
    // The button keys are built from the loop index, "access_0" to "access_2", so the captions
    // follow the same order as the values.
    for (int access = 0; access < 3; ++access) {
        m_buttons[access] = new QRadioButton(member_dialog_text(templateId, "access_" + std::to_string(access)), this);
        layout->addWidget(m_buttons[access]);
    }
    layout->addStretch(1);
    // Private is checked from the start, so GetAccess has an answer before SetAccess is ever
    // called.
    m_buttons[0]->setChecked(true);
}

void CAccessRadioGroup::SetAccess(int access)
{
    m_buttons[access >= 0 && access < 3 ? access : 0]->setChecked(true);
}

// The buttons share one parent, so Qt lets only one be checked; 0 comes back only if none is.
int CAccessRadioGroup::GetAccess() const
{
    for (int access = 0; access < 3; ++access) {
        if (m_buttons[access]->isChecked())
            return access;
    }
    return 0;
}

QRadioButton* CAccessRadioGroup::Button(int access) const
{
    return access >= 0 && access < 3 ? m_buttons[access] : nullptr;
}
