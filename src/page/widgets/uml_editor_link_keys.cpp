// Finishing the page canvas's insert commands by keys: an element is placed
// as on any canvas; a link is drawn between two elements the user picks by
// keys (Tab to one, Enter; Tab to the other, Enter), the way link_route.h
// finds between them, as one undo step.

#include "page/widgets/uml_editor.h"

#include "canvas/widgets/canvas_texts.h"
#include "canvas/widgets/element_faces.h"
#include "canvas/widgets/element_note.h"
#include "foundation/lang_strings.h"
#include "page/link_route.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

QString link_keys_text(const char* key, std::initializer_list<std::string_view> values)
{
    return QString::fromStdString(format_text(qv::canvas_text(key).toStdString(), values));
}

// The element (not a link segment) selected alone, or null.
CUMLEntity* link_keys_picked(const CDiagramEditor& canvas)
{
    if (canvas.GetSelectCount() != 1)
        return nullptr;
    CDiagramEntity* selected = canvas.GetSelectedObject();
    if (selected == nullptr || !selected->IsSelected() || dynamic_cast<CUMLLineSegment*>(selected) != nullptr)
        return nullptr;
    return dynamic_cast<CUMLEntity*>(selected);
}

} // namespace

bool CUMLEditor::PlaceDrawingObjectInView()
{
    if (!IsDrawingObject())
        return false;
    if (dynamic_cast<const CUMLLineSegment*>(GetDrawingObject()) == nullptr) {
        if (!CDiagramEditor::PlaceDrawingObjectInView())
            return false;
        // As a click places it: a new element, not a copy for a paste to re-link.
        if (auto* placed = dynamic_cast<CUMLEntity*>(GetSelectedObject()))
            placed->SetSourceName("");
        return true;
    }
    CUMLEntity* picked = link_keys_picked(*this);
    if (picked == nullptr) {
        TellReader(qv::canvas_text("link_pick"));
    } else if (m_keyLinkStart == nullptr) {
        m_keyLinkStart = picked;
        // The next step, told; it stays the canvas's hint.
        TellReader(DrawingToolHint());
    } else if (picked == m_keyLinkStart) {
        TellReader(qv::canvas_text("link_same"));
    } else {
        DrawLinkByKeys(picked);
    }
    return true;
}

bool CUMLEditor::DrawLinkByKeys(CUMLEntity* end)
{
    CUMLEntityContainer* page = Page();
    CUMLEntity* start = m_keyLinkStart;
    if (page == nullptr || start == nullptr || end == nullptr)
        return false;
    const std::optional<qv::LinkRoute> route = qv::link_route(start->GetRect(), end->GetRect());
    if (!route) {
        TellReader(qv::canvas_text("link_overlap"));
        return false;
    }
    page->Snapshot();
    UnselectAll();
    std::vector<CUMLLineSegment*> chain;
    for (const qv::Rect& leg : route->legs) {
        std::unique_ptr<CDiagramEntity> clone = GetDrawingObject()->Clone();
        auto* segment = static_cast<CUMLLineSegment*>(clone.get());
        segment->SetRect(leg.left, leg.top, leg.right, leg.bottom);
        segment->SetSourceName("");
        chain.push_back(segment);
        page->Add(std::move(clone));
    }
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        chain[i]->SetLink(LinkEnd, chain[i + 1]->GetName());
        chain[i]->SetLinkType(LinkEnd, LinkStart);
        chain[i + 1]->SetLink(LinkStart, chain[i]->GetName());
        chain[i + 1]->SetLinkType(LinkStart, LinkEnd);
    }
    const qv::Rect& first = route->legs.front();
    const qv::Rect& last = route->legs.back();
    AttachEnd(chain.front(), LinkStart, start, route->startSide, {first.left, first.top});
    AttachEnd(chain.back(), LinkEnd, end, route->endSide, {last.right, last.bottom});
    for (CUMLLineSegment* segment : chain)
        page->ApplyLinkStyle(segment);
    // The link selected by its first segment: one segment alone is what the
    // keys and the link's dialog work on.
    chain.front()->Select(true);
    page->SetModified(true);
    const QString added = link_keys_text("link_added", {qv::element_accessible_name(*this, *start).toStdString(),
                                              qv::element_accessible_name(*this, *end).toStdString()});
    m_keyLinkStart = nullptr;
    if (!GetPlaceRepeatedly())
        StartDrawingObject(nullptr);
    ScrollIntoView(*chain.front());
    qv::set_element_note(*this, *chain.front(), added);
    Redraw();
    SyncPropertyDialog();
    TellReader(added);
    return true;
}

QString CUMLEditor::DrawingToolHint() const
{
    if (!IsDrawingObject() || dynamic_cast<const CUMLLineSegment*>(GetDrawingObject()) == nullptr)
        return CDiagramEditor::DrawingToolHint();
    if (m_keyLinkStart != nullptr)
        return link_keys_text("link_from", {qv::element_accessible_name(*this, *m_keyLinkStart).toStdString()});
    return qv::canvas_text("link_armed");
}
