#pragma once
// Checked data exchange between a dialog's number fields and its variables.
// A pass either loads (fills each field from its variable) or saves (reads
// each field back, checked against the variable type's range). The first field
// that fails a check tells the user why in an error message box, gets the
// focus with its text selected, and ends the pass: later exchanges of the same
// pass do nothing, and every variable not yet stored keeps its value.

#include <cstdint>

class QLineEdit;

namespace qv {

class CDataExchange {
public:
    // saveAndValidate: true to read the fields into the variables, false to fill them.
    explicit CDataExchange(bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate) {}

    bool IsSaving() const { return m_bSaveAndValidate; }
    bool HasFailed() const { return m_failed; }
    // The field that ended the pass; null while none did.
    QLineEdit* GetFailedControl() const { return m_failedControl; }

    // Ends the pass on the field: it gets the focus with its whole text selected.
    void Fail(QLineEdit* control);

private:
    bool m_bSaveAndValidate;
    bool m_failed = false;
    QLineEdit* m_failedControl = nullptr;
};

// One overload per variable type; false once the pass has failed. The integer
// types are those of the former platform by size: BYTE, UINT and DWORD,
// short, int and long (32 bits there), and the 64-bit signed integer.
bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, std::uint8_t& value);
bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, std::uint32_t& value);
bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, std::int16_t& value);
bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, std::int32_t& value);
bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, std::int64_t& value);
bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, float& value);
bool DDX_TextChecked(CDataExchange& dx, QLineEdit* control, double& value);

// The field's value when saving, or 0 (loading, or a failed check, which has
// failed the pass; see foundation/framework_checks.h for what is accepted).
std::int64_t ParseCheckedInteger(CDataExchange& dx, QLineEdit* control, std::int64_t min, std::int64_t max);
double ParseCheckedFloat(CDataExchange& dx, QLineEdit* control, double min, double max);

} // namespace qv
