#pragma once
// A float value that the user may leave out: a value edit and a "no value"
// check box beside it. A checked box stands for the no-value NaN (all bits
// set); the edit is enabled exactly when the box is clear. The value prompt
// and the picture dialog share it.

#include <QWidget>

class QCheckBox;
class QLineEdit;

class CValueField : public QWidget {
    Q_OBJECT
public:
    explicit CValueField(QWidget* parent = nullptr);

    // Shows the value: a NaN shows "0" with the box checked (edit disabled),
    // any other value its shortest exact text.
    void LoadValue(float value);

    // Reads the value: the no-value NaN when the box is checked, else the
    // edit's number ("." or "," as the decimal point). With `edit_always_read`
    // the edit must hold a number even when the box is checked. False, with a
    // message to the user and the edit focused, when the text is no number.
    bool SaveValue(float& value, bool edit_always_read = false);

    // While not allowed, the box is cleared and disabled and the edit enabled.
    void SetNoValueAllowed(bool allowed);

    // Enables the edit exactly when the box is clear.
    void UpdateValueEdit();

    QLineEdit* ValueEdit() const { return m_edit; }
    QCheckBox* NoValueCheck() const { return m_check; }

    // The text as a float: surrounding blanks allowed, "." or "," as the
    // decimal point, nothing else; false for no number or one outside the
    // float range.
    static bool ParseValue(const QString& text, float& value);
    // The shortest text that reads back as the same float.
    static QString FormatValue(float value);

protected:
    // Focus given to the field goes on to its edit, or to the box while the
    // edit is disabled. The field is no stop of Tab itself (nor a focus proxy,
    // which Tab would take for a stop wherever the field's own place in the
    // chain is once a dialog reorders its controls).
    void focusInEvent(QFocusEvent* event) override;

private:
    QLineEdit* m_edit;
    QCheckBox* m_check;
};
