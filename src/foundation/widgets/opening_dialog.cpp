/*
 * Calls OnInitDialog once, on the first request to show the dialog, before Qt makes it visible.
 */
#include "foundation/widgets/opening_dialog.h"

COpeningDialog::COpeningDialog(QWidget* parent) : QDialog(parent) {}

COpeningDialog::~COpeningDialog() = default;

void COpeningDialog::setVisible(bool visible)
{
    if (visible && !m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}
