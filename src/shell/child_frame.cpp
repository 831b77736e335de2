/*
 * Builds the child window around the page document it takes over. The view becomes the window's
 * widget, and a listener keeps the window title equal to the document's title. A close goes ahead
 * only when already confirmed or when the document allows it.
 */
#include "shell/child_frame.h"

#include "shell/command_icons.h"
#include "shell/quillvane_doc.h"
#include "shell/quillvane_view.h"

#include <QCloseEvent>

CChildFrame::CChildFrame(std::unique_ptr<CQuillvaneDoc> document, QWidget* parent)
    : QMdiSubWindow(parent), m_document(std::move(document))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(page_icon());
    m_view = new CQuillvaneView(m_document.get(), this);
    setWidget(m_view);
    m_document->SetTitleListener([this] { UpdateTitle(); });
    UpdateTitle();
}

CChildFrame::~CChildFrame()
{
    // Cleared first because the listener captures this, and the document lives on until the member
    // is destroyed after this body.
    m_document->SetTitleListener({});
    // The view and its canvas go before the document and its page.
    delete m_view;
    m_view = nullptr;
}

void CChildFrame::UpdateTitle()
{
    setWindowTitle(QString::fromStdString(m_document->GetTitle()));
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    // A confirmed close skips CanCloseFrame's questions; an ignored event keeps the window open.
    if (!m_closeConfirmed && !m_document->CanCloseFrame()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
