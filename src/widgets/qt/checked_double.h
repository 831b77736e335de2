#pragma once
// A floating-point value edited in a text field and read back through the
// checked data exchange. The field shows 15 significant digits; until the
// user edits its text, reading gives the filled value bit for bit without
// checking it again, so confirming a page neither rounds nor refuses
// a stored value the user left alone.

#include "foundation/widgets/checked_ddx.h"

#include <QString>

class QLineEdit;

namespace qv {

class CheckedDouble {
public:
    explicit CheckedDouble(QLineEdit* edit) : m_edit(edit) {}

    void Fill(double value);
    // The field's value; false, with the pass failed on the field, when its
    // edited text is no number from -DBL_MAX to DBL_MAX ("Enter a float." or
    // "Float out of range {...}.").
    bool Read(CDataExchange& dx, double& value) const;
    // The same for a float value: shown as the float exchange shows it, read
    // within -FLT_MAX to FLT_MAX once edited.
    void Fill(float value);
    bool Read(CDataExchange& dx, float& value) const;

    QLineEdit* Edit() const { return m_edit; }

private:
    QLineEdit* m_edit;
    double m_filled = 0.0;
    QString m_filledText;
};

// Whether a value read back equals the stored one: bit for bit in effect,
// two NaN values (the "no value" of the lists) counting as equal.
inline bool same_stored_value(float a, float b)
{
    return a == b || (a != a && b != b);
}

} // namespace qv
