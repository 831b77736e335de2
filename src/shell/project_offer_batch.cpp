/*
 * Gathers the page views taken while a batch is open and, once the outermost batch ends, queues
 * one message that names every page still open whose project was not loaded and offers the
 * variables manager. The open batch is kept in one shared pointer that Take reads. Take returns
 * false when no batch is open.
 */
#include "shell/project_offer_batch.h"

#include "shell/html_message_box.h"
#include "shell/quillvane_doc.h"
#include "shell/quillvane_view.h"
#include "shell/shell_texts.h"

#include "foundation/lang_strings.h"

#include <QMetaObject>
#include <QString>

#include <string>
#include <utility>

namespace {

CProjectOfferBatch*& current_batch()
{
    static CProjectOfferBatch* batch = nullptr;
    return batch;
}

} // namespace

// A batch made while another is open keeps that one in m_outer and leaves the pointer alone, so
// every view goes to the outermost batch.
CProjectOfferBatch::CProjectOfferBatch() : m_outer(current_batch())
{
    if (m_outer == nullptr)
        current_batch() = this;
}

CProjectOfferBatch::~CProjectOfferBatch()
{
    // Only the outermost batch clears the pointer and offers.
    if (m_outer != nullptr)
        return;
    current_batch() = nullptr;
    if (m_views.empty())
        return;
    // Queued on the first page's view: the offer goes with it should every
    // page close first.
    QPointer<CQuillvaneView> first = m_views.front();
    if (first)
        QMetaObject::invokeMethod(
            first.data(), [views = std::move(m_views)] { Offer(views); }, Qt::QueuedConnection);
}

bool CProjectOfferBatch::Take(CQuillvaneView& view)
{
    CProjectOfferBatch* batch = current_batch();
    if (batch == nullptr)
        return false;
    batch->m_views.emplace_back(&view);
    return true;
}

void CProjectOfferBatch::Offer()
{
    Offer(std::exchange(m_views, {}));
}

void CProjectOfferBatch::Offer(const std::vector<QPointer<CQuillvaneView>>& views)
{
    std::vector<CQuillvaneView*> open;
    for (const QPointer<CQuillvaneView>& view : views)
        if (view)
            open.push_back(view.data());
    // Views closed since they were taken are dropped; with none left, nothing is shown.
    if (open.empty())
        return;
    const auto title = [](CQuillvaneView* view) {
        return QString::fromStdString(view->GetPageDocument()->GetTitle()).toHtmlEscaped().toStdString();
    };
    std::string pages;
    for (CQuillvaneView* view : open)
        pages += "<br>" + title(view);
    QPointer<CQuillvaneView> first = open.front();
    CMessageBoxDlg offer(first->window());
    // One page is named in the singular text; several are listed one per line, each title
    // HTML-escaped.
    offer.m_message = open.size() == 1 ? format_text(shell_text("project_not_loaded_named"), {title(first)})
                                       : format_text(shell_text("projects_not_loaded"), {pages});
    offer.exec();
    // first is checked again because its page may close while the modal box runs.
    if (offer.m_extraChosen && first)
        first->OnVariablesManager();
}
