#pragma once
// The offers of the variables manager after pages' PLC projects failed to
// load, while several pages open together (Recover of the recovery copies,
// the session's restart): while a batch lives, a page's offer waits for it;
// at its end one message names each page whose project could not be loaded.
// Its extra button opens the variables manager of the first page it names.

#include <QPointer>

#include <vector>

class CQuillvaneView;

class CProjectOfferBatch {
public:
    // The offers from now on wait for this batch (for the outermost one,
    // when batches nest).
    CProjectOfferBatch();
    // The offer still waiting is posted, as a page's own offer is: it comes
    // once the event loop runs.
    ~CProjectOfferBatch();
    CProjectOfferBatch(const CProjectOfferBatch&) = delete;
    CProjectOfferBatch& operator=(const CProjectOfferBatch&) = delete;

    // Takes the offer of the view's page when a batch lives; false when none does.
    static bool Take(CQuillvaneView& view);
    // Shows the one offer now (nothing when every project loaded, or every
    // page that failed has closed).
    void Offer();

private:
    static void Offer(const std::vector<QPointer<CQuillvaneView>>& views);

    CProjectOfferBatch* m_outer;
    std::vector<QPointer<CQuillvaneView>> m_views;
};
