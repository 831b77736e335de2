#pragma once
// The properties row of the attribute and operation dialogs: the properties
// in their display form (read only) and the button that opens the property
// list editor.

#include "uml/class_property.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

class CMemberPropertiesRow : public QWidget {
public:
    // Captions from the section "dialog <templateId>": "142" the button.
    CMemberPropertiesRow(int templateId, QWidget* parent);

    // Shows the properties in their display form ("{ key = value, ... }").
    void Show(const CPropertyContainer& properties);
    // Runs the property list editor on a copy of the properties; on OK the
    // copy replaces them and the text is renewed. True on OK.
    bool Edit(CPropertyContainer& properties);

    QLineEdit* Text() const { return m_text; }
    QPushButton* Button() const { return m_button; }

private:
    QLineEdit* m_text;
    QPushButton* m_button;
};
