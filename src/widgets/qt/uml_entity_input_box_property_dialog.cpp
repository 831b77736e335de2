/*
 * Builds the input box's property dialog, with the text page as its first tab.
 */
#include "widgets/qt/uml_entity_input_box_property_dialog.h"

#include "foundation/widgets/dialog_text.h"
#include "widgets/qt/uml_entity_input_box_page.h"

#include <QTabWidget>

CUMLEntityInputBoxPropertyDialog::CUMLEntityInputBoxPropertyDialog(QWidget* parent)
    : CanvasFocusOnCancel<CUMLEntityPropertyDialog>(parent)
{
}

bool CUMLEntityInputBoxPropertyDialog::CreatePages()
{
    // The text page is added before the base adds its item pages, which makes it the first tab.
    m_page = new CUMLEntityInputBoxPage(GetTabControl());
    AddItemPage(m_page, lang_qtext(CUMLEntityInputBoxPage::kTitleId));
    return CUMLEntityPropertyDialog::CreatePages();
}
