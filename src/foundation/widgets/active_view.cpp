/*
 * Finds the main window's active view and the documents its views show. Each lookup first takes
 * the central widget, either as a QMdiArea of child windows or as the one view. It then asks that
 * view for its document through the CView mixin, so a widget that is not a CView counts as having
 * no document.
 */
#include "foundation/widgets/active_view.h"

#include "foundation/debug_assert.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace qv {
namespace {

QMdiArea* mdi_area_of(QMainWindow* frame) { return qobject_cast<QMdiArea*>(frame->centralWidget()); }

CDocument* document_of(QWidget* view)
{
    // A null view, or a QWidget that does not also derive from CView, gives null here, and so the
    // document is null too.
    const auto* shown = dynamic_cast<const CView*>(view);
    return shown != nullptr ? shown->GetDocument() : nullptr;
}

} // namespace

QWidget* GetMainActiveView(QWidget* mainWindow)
{
    if (mainWindow == nullptr)
        return nullptr;
    auto* frame = qobject_cast<QMainWindow*>(mainWindow);
    if (!QV_ASSERT(frame != nullptr))
        return nullptr;
    QMdiArea* area = mdi_area_of(frame);
    // Without an MDI area the central widget itself is the one view; it may be null.
    if (area == nullptr)
        return frame->centralWidget();
    // The current child stays known while another application has the focus.
    QMdiSubWindow* child = area->currentSubWindow();
    return child != nullptr ? child->widget() : nullptr;
}

CDocument* GetMainActiveDocument(QWidget* mainWindow) { return document_of(GetMainActiveView(mainWindow)); }

void GetAllDocuments(QWidget* mainWindow, std::vector<CDocument*>& documents)
{
    documents.clear();
    if (!QV_ASSERT(mainWindow != nullptr))
        return;
    auto* frame = qobject_cast<QMainWindow*>(mainWindow);
    if (!QV_ASSERT(frame != nullptr))
        return;
    std::vector<QWidget*> views;
    if (QMdiArea* area = mdi_area_of(frame)) {
        for (QMdiSubWindow* child : area->subWindowList(QMdiArea::CreationOrder))
            views.push_back(child->widget());
    } else {
        views.push_back(frame->centralWidget());
    }
    for (QWidget* view : views) {
        CDocument* document = document_of(view);
        // The linear search keeps a document once when several child windows show it, placed where
        // its first view comes in creation order; a child whose widget is no CView adds nothing.
        if (document != nullptr && std::find(documents.begin(), documents.end(), document) == documents.end())
            documents.push_back(document);
    }
}

} // namespace qv
