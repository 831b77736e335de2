/*
 * Creates the dialog's own page through the stored maker during CreatePages and adds it as a tab
 * ahead of the base dialog's pages. After a cancel it can return the focus to the canvas.
 */
#include "widgets/qt/own_page_dialog.h"

#include "widgets/qt/item_page.h"

#include <QTabWidget>

CUMLEntityOwnPageDialog::CUMLEntityOwnPageDialog(PageMaker makePage, QString title, bool cancelFocusesCanvas,
                                                 QWidget* parent)
    : CUMLEntityPropertyDialog(parent)
    , m_makePage(std::move(makePage))
    , m_title(std::move(title))
    , m_cancelFocusesCanvas(cancelFocusesCanvas)
{
}

bool CUMLEntityOwnPageDialog::CreatePages()
{
    // A maker that returns null ends page creation with false; the base pages are then not
    // created.
    m_page = m_makePage(GetTabControl());
    if (m_page == nullptr)
        return false;
    AddItemPage(m_page, m_title);
    // The base pages are added after the own page, so the own page is the first tab.
    return CUMLEntityPropertyDialog::CreatePages();
}

void CUMLEntityOwnPageDialog::OnCancel()
{
    CUMLEntityPropertyDialog::OnCancel();
    if (!m_cancelFocusesCanvas)
        return;
    // The focus moves only when the flag is set and a redraw window exists.
    if (QWidget* canvas = GetRedrawWnd())
        canvas->setFocus(Qt::OtherFocusReason);
}
