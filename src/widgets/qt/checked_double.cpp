#include "widgets/qt/checked_double.h"

#include <QLineEdit>

namespace qv {

void CheckedDouble::Fill(double value)
{
    CDataExchange load(false);
    DDX_TextChecked(load, m_edit, value);
    m_filled = value;
    m_filledText = m_edit->text();
}

bool CheckedDouble::Read(CDataExchange& dx, double& value) const
{
    if (dx.HasFailed())
        return false;
    if (!m_edit->isModified() && m_edit->text() == m_filledText) {
        value = m_filled;
        return true;
    }
    double read = 0.0;
    if (!DDX_TextChecked(dx, m_edit, read))
        return false;
    value = read;
    return true;
}

void CheckedDouble::Fill(float value)
{
    CDataExchange load(false);
    DDX_TextChecked(load, m_edit, value);
    m_filled = value;
    m_filledText = m_edit->text();
}

bool CheckedDouble::Read(CDataExchange& dx, float& value) const
{
    if (dx.HasFailed())
        return false;
    if (!m_edit->isModified() && m_edit->text() == m_filledText) {
        value = static_cast<float>(m_filled); // filled from a float: exact
        return true;
    }
    float read = 0.0f;
    if (!DDX_TextChecked(dx, m_edit, read))
        return false;
    value = read;
    return true;
}

} // namespace qv
