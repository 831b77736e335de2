/*
 * Builds the calendar's property dialog with its own page first, then the item pages. After an
 * accepted apply the second variable is bound, and OK, when the apply wrote an edit, also applies
 * the mode's size.
 */
#include "widgets/qt/uml_entity_kalendar_property_dialog.h"

#include "foundation/debug_assert.h"
#include "foundation/widgets/dialog_text.h"
#include "widgets/qt/uml_entity_kalendar_page.h"
#include "widgets/uml_entity_kalendar.h"

#include <QTabWidget>

CUMLEntityKalendarPropertyDialog::CUMLEntityKalendarPropertyDialog(QWidget* parent) : CUMLEntityPropertyDialog(parent)
{
}

bool CUMLEntityKalendarPropertyDialog::CreatePages()
{
    m_page = new CUMLEntityKalendarPage(GetTabControl());
    AddItemPage(m_page, lang_qtext(CUMLEntityKalendarPage::kTitleId));
    return CUMLEntityPropertyDialog::CreatePages();
}

bool CUMLEntityKalendarPropertyDialog::WriteValues()
{
    // Every page must be accepted first; a refused apply returns false and leaves the second
    // variable unbound.
    if (!CUMLEntityPropertyDialog::WriteValues())
        return false;
    if (auto* calendar = dynamic_cast<CUMLEntityKalendar*>(GetWidget())) {
        QV_ASSERT(calendar->GetMemItem1()->active_user == 1);
        calendar->BindSecondVariable();
    }
    return true;
}

void CUMLEntityKalendarPropertyDialog::OnOkApplied()
{
    if (auto* calendar = dynamic_cast<CUMLEntityKalendar*>(GetWidget()))
        calendar->ApplyModeSize();
}
