/*
 * Adds the state page ahead of the item pages and shows the widget's state flag on the script
 * page's check button. Loading reads the flag before the pages load. Writing sets the flag only
 * after the pages are accepted, and only when the user touched the button.
 */
#include "widgets/qt/uml_entity_nstate_property_dialog.h"

#include "canvas/diagram_entity_container.h"
#include "foundation/debug_assert.h"
#include "foundation/widgets/dialog_text.h"
#include "widgets/qt/script_page.h"
#include "widgets/qt/uml_entity_nstate_page.h"
#include "widgets/uml_entity_nstate.h"

#include <QCheckBox>
#include <QTabWidget>

namespace {

constexpr int kStateFlagTextId = 22185;

} // namespace

CUMLEntityNStatePropertyDialog::CUMLEntityNStatePropertyDialog(QWidget* parent)
    : CanvasFocusOnCancel<CUMLEntityPropertyDialog>(parent)
{
}

bool CUMLEntityNStatePropertyDialog::CreatePages()
{
    m_page = new CUMLEntityNStatePage(GetTabControl());
    AddItemPage(m_page, lang_qtext(CUMLEntityNStatePage::kTitleId));
    return CUMLEntityPropertyDialog::CreatePages();
}

idlgCElemSpecials* CUMLEntityNStatePropertyDialog::GetScriptPage() const
{
    return qobject_cast<idlgCElemSpecials*>(FindItemPage(idlgCElemSpecials::kPageKey));
}

void CUMLEntityNStatePropertyDialog::LoadValues()
{
    const auto* widget = dynamic_cast<const CUMLEntityNState*>(GetWidget());
    idlgCElemSpecials* script = GetScriptPage();
    if (QV_ASSERT(widget != nullptr && script != nullptr)) {
        // m_filledFlag keeps the loaded flag so that WriteValues can tell whether an apply changed
        // it.
        m_filledFlag = widget->GetStateFlag();
        script->CheckButton()->setText(lang_qtext(kStateFlagTextId));
        script->CheckButton()->setChecked(m_filledFlag != 0);
        script->CheckButton()->show();
    }
    CUMLEntityPropertyDialog::LoadValues();
}

bool CUMLEntityNStatePropertyDialog::WriteValues()
{
    if (!CUMLEntityPropertyDialog::WriteValues())
        return false;
    auto* widget = dynamic_cast<CUMLEntityNState*>(GetWidget());
    idlgCElemSpecials* script = GetScriptPage();
    if (!QV_ASSERT(widget != nullptr && script != nullptr))
        return true;
    // Left alone, the flag stays as the widget holds it (one other than 0 or 1 too).
    if (!IsControlEdited(script->CheckButton()))
        return true;
    // The button maps only to 0 or 1. A stored 2 shows as checked and becomes 1 once the button is
    // edited.
    const int flag = script->CheckButton()->isChecked() ? 1 : 0;
    widget->SetStateFlag(flag);
    if (flag != m_filledFlag) {
        // m_filledFlag follows the written flag, so a later apply compares against the value it
        // wrote.
        m_filledFlag = flag;
        if (CDiagramEntityContainer* container = widget->GetParent())
            container->SetModified(true);
    }
    return true;
}
