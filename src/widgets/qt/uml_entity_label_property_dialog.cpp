/*
 * Builds the label's dialog with its text page first, then the item pages; Cancel returns focus to
 * the canvas.
 */
#include "widgets/qt/uml_entity_label_property_dialog.h"

#include "foundation/widgets/dialog_text.h"
#include "widgets/qt/uml_entity_label_page.h"

#include <QTabWidget>

CUMLEntityLabelPropertyDialog::CUMLEntityLabelPropertyDialog(QWidget* parent) : CUMLEntityPropertyDialog(parent) {}

bool CUMLEntityLabelPropertyDialog::CreatePages()
{
    m_page = new CUMLEntityLabelPage(GetTabControl());
    AddItemPage(m_page, dialog_text("dialog 104", "title"));
    return CUMLEntityPropertyDialog::CreatePages();
}

void CUMLEntityLabelPropertyDialog::OnCancel()
{
    CUMLEntityPropertyDialog::OnCancel();
    // The focus moves only when there is a canvas window.
    if (QWidget* canvas = GetRedrawWnd())
        canvas->setFocus(Qt::OtherFocusReason);
}
