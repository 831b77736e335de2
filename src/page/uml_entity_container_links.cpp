// Finding elements by name and walking the link chains that join them.

#include "page/uml_entity_container.h"
#include "page/uml_entity.h"
#include "page/uml_line_segment.h"

#include <utility>
#include <vector>

CUMLEntity* CUMLEntityContainer::GetUMLEntity(int index) const
{
    return dynamic_cast<CUMLEntity*>(GetAt(index));
}

// Every object that is not a CUMLEntity counts as shown; an element counts only when all packages
// are shown or its package equals the current one exactly.
bool CUMLEntityContainer::IsShown(const CDiagramEntity* obj) const
{
    if (m_currentPackage == kAllPackages)
        return true;
    const auto* element = dynamic_cast<const CUMLEntity*>(obj);
    return element == nullptr || element->GetPackage() == m_currentPackage;
}

std::vector<CUMLLineSegment*> CUMLEntityContainer::ShownSegments() const
{
    std::vector<CUMLLineSegment*> shown;
    // Segments come in the order m_segments.InOrder gives for the page's data, and then only the
    // shown ones are kept.
    for (const qv::PageSegments::Entry& entry : m_segments.InOrder(GetData())) {
        if (IsShown(entry.segment))
            shown.push_back(entry.segment);
    }
    return shown;
}

std::vector<CUMLLineSegment*> CUMLEntityContainer::SegmentsAttachedTo(const std::string& name,
                                                                     const qv::LinkEndMap* map) const
{
    // A prebuilt map answers directly, without the IsShown test the walk below applies.
    if (map != nullptr)
        return map->Attached(name);
    std::vector<CUMLLineSegment*> attached;
    for (const qv::PageSegments::Entry& entry : m_segments.InOrder(GetData())) {
        CUMLLineSegment* segment = entry.segment;
        // A segment whose start and end both name the element is added once.
        if ((segment->GetLink(LinkStart) == name || segment->GetLink(LinkEnd) == name) && IsShown(segment))
            attached.push_back(segment);
    }
    return attached;
}

// Finds the neighbour a segment does not name itself: the first shown segment, in segment order,
// whose given end names `name`, skipping `except` so a segment never finds itself.
CUMLLineSegment* CUMLEntityContainer::FirstSegmentLinkedAt(int end, const std::string& name,
                                                           const CUMLLineSegment* except) const
{
    for (const qv::PageSegments::Entry& entry : m_segments.InOrder(GetData())) {
        CUMLLineSegment* segment = entry.segment;
        if (segment != except && segment->GetLink(end) == name && IsShown(segment))
            return segment;
    }
    return nullptr;
}

CUMLEntity* CUMLEntityContainer::FindEntityByName(const std::string& name) const
{
    // The name index answers at once when one element holds the name and it
    // is shown. Anything else (several holders, none, one in another package,
    // the placeholder's own name) takes the walk in index order, which also
    // covers an element renamed without the page knowing.
    const std::vector<const CDiagramEntity*>* holders = m_names.Holders(name);
    if (holders != nullptr && holders->size() == 1 && name != m_placeholder.GetName()) {
        const CDiagramEntity* holder = holders->front();
        // The index holds the page's own objects, which the page may change.
        if (holder->GetName() == name && IsShown(holder))
            return dynamic_cast<CUMLEntity*>(const_cast<CDiagramEntity*>(holder));
    }
    // The walk checks neither IsShown nor type, and stops at the first object holding the name, so
    // it returns null when that object is not a CUMLEntity even if a later one is.
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        if (obj->GetName() == name)
            return dynamic_cast<CUMLEntity*>(obj);
    }
    return nullptr;
}

// A non-empty end link names the next segment directly, and gives null when it names an element
// instead. An empty end link falls back to a shown segment whose start link names this one.
CUMLLineSegment* CUMLEntityContainer::GetNextSegment(const CUMLLineSegment* segment) const
{
    if (segment == nullptr)
        return nullptr;
    const std::string link = segment->GetLink(LinkEnd);
    if (!link.empty())
        return dynamic_cast<CUMLLineSegment*>(FindEntityByName(link));
    return FirstSegmentLinkedAt(LinkStart, segment->GetName(), segment);
}

// Mirrors GetNextSegment: the start link names the previous segment, and an empty one falls back
// to a segment whose end link names this one.
CUMLLineSegment* CUMLEntityContainer::GetPreviousSegment(const CUMLLineSegment* segment) const
{
    if (segment == nullptr)
        return nullptr;
    const std::string link = segment->GetLink(LinkStart);
    if (!link.empty())
        return dynamic_cast<CUMLLineSegment*>(FindEntityByName(link));
    return FirstSegmentLinkedAt(LinkEnd, segment->GetName(), segment);
}

CUMLLineSegment* CUMLEntityContainer::GetFirstSegment(CUMLLineSegment* segment) const
{
    CUMLLineSegment* first = segment;
    // At most one step per element: a chain that runs in a circle stops.
    for (int steps = 0; first != nullptr && steps < GetSize(); ++steps) {
        CUMLLineSegment* previous = GetPreviousSegment(first);
        // Reaching the starting segment again means a circle. For a circle of A and B walked from
        // A, the walk steps to B, sees A next and returns B.
        if (previous == nullptr || previous == segment)
            break;
        first = previous;
    }
    return first;
}

CUMLLineSegment* CUMLEntityContainer::GetLastSegment(CUMLLineSegment* segment) const
{
    CUMLLineSegment* last = segment;
    // Walks forward the same way: for A, B, C walked from A it returns C, and a circle stops one
    // segment before the start.
    for (int steps = 0; last != nullptr && steps < GetSize(); ++steps) {
        CUMLLineSegment* next = GetNextSegment(last);
        if (next == nullptr || next == segment)
            break;
        last = next;
    }
    return last;
}

CUMLEntity* CUMLEntityContainer::ChainEndElement(const std::string& name) const
{
    // A chain that runs in a circle ends at a segment: it has no element there.
    CUMLEntity* element = name.empty() ? nullptr : FindEntityByName(name);
    return dynamic_cast<CUMLLineSegment*>(element) != nullptr ? nullptr : element;
}

// The element named by the start link of the chain's first segment; null when that link is empty,
// names nothing, or names a segment.
CUMLEntity* CUMLEntityContainer::GetStartEntity(CUMLLineSegment* segment) const
{
    const CUMLLineSegment* first = GetFirstSegment(segment);
    if (first == nullptr)
        return nullptr;
    return ChainEndElement(first->GetLink(LinkStart));
}

CUMLEntity* CUMLEntityContainer::GetEndEntity(CUMLLineSegment* segment) const
{
    const CUMLLineSegment* last = GetLastSegment(segment);
    if (last == nullptr)
        return nullptr;
    return ChainEndElement(last->GetLink(LinkEnd));
}

void CUMLEntityContainer::ReverseSelectedLink()
{
    // Acts only when the single selected object is a segment; any other selection is left alone.
    if (GetSelectCount() != 1)
        return;
    CUMLLineSegment* segment = nullptr;
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        if (obj->IsSelected()) {
            segment = dynamic_cast<CUMLLineSegment*>(obj);
            break;
        }
    }
    if (segment == nullptr)
        return;
    // A lone segment reverses itself. A longer chain keeps its geometry and swaps the styles of
    // its first and last segments instead.
    if (segment->IsSingleSegment()) {
        segment->Reverse();
        return;
    }
    CUMLLineSegment* first = GetFirstSegment(segment);
    CUMLLineSegment* last = GetLastSegment(segment);
    // Nothing to swap when the ends cannot be found or the walk ends on one segment.
    if (first == nullptr || last == nullptr || first == last)
        return;
    const int style = first->GetStyle();
    first->SetStyle(last->GetStyle());
    last->SetStyle(style);
}
