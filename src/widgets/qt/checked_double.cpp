#include "widgets/qt/checked_double.h"

#include <QLineEdit>

namespace qv {

namespace {

// The untouched field gives back the filled value (converted to T, exact for
// a field filled from a T); an edited one goes through the checked exchange.
template <class T>
bool read_field(CDataExchange& dx, QLineEdit* edit, const QString& filledText, double filled, T& value)
{
    if (dx.HasFailed())
        return false;
    if (!edit->isModified() && edit->text() == filledText) {
        value = static_cast<T>(filled);
        return true;
    }
    T read{};
    if (!DDX_TextChecked(dx, edit, read))
        return false;
    value = read;
    return true;
}

} // namespace

void CheckedDouble::Fill(double value)
{
    CDataExchange load(false);
    DDX_TextChecked(load, m_edit, value);
    m_filled = value;
    m_filledText = m_edit->text();
}

void CheckedDouble::Fill(float value)
{
    CDataExchange load(false);
    DDX_TextChecked(load, m_edit, value);
    m_filled = value;
    m_filledText = m_edit->text();
}

bool CheckedDouble::Read(CDataExchange& dx, double& value) const
{
    return read_field(dx, m_edit, m_filledText, m_filled, value);
}

bool CheckedDouble::Read(CDataExchange& dx, float& value) const
{
    return read_field(dx, m_edit, m_filledText, m_filled, value);
}

} // namespace qv
