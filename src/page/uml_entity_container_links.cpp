// Finding elements by name and walking the link chains that join them.

#include "page/uml_entity_container.h"
#include "page/uml_entity.h"
#include "page/uml_line_segment.h"

#include <utility>

CUMLEntity* CUMLEntityContainer::GetUMLEntity(int index) const
{
    return dynamic_cast<CUMLEntity*>(GetAt(index));
}

CUMLEntity* CUMLEntityContainer::FindEntityByName(const std::string& name) const
{
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        if (obj->GetName() == name)
            return dynamic_cast<CUMLEntity*>(obj);
    }
    return nullptr;
}

CUMLLineSegment* CUMLEntityContainer::GetNextSegment(const CUMLLineSegment* segment) const
{
    if (segment == nullptr)
        return nullptr;
    const std::string link = segment->GetLink(LinkEnd);
    if (!link.empty())
        return dynamic_cast<CUMLLineSegment*>(FindEntityByName(link));
    const std::string name = segment->GetName();
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        auto* other = dynamic_cast<CUMLLineSegment*>(obj);
        if (other != nullptr && other != segment && other->GetLink(LinkStart) == name)
            return other;
    }
    return nullptr;
}

CUMLLineSegment* CUMLEntityContainer::GetPreviousSegment(const CUMLLineSegment* segment) const
{
    if (segment == nullptr)
        return nullptr;
    const std::string link = segment->GetLink(LinkStart);
    if (!link.empty())
        return dynamic_cast<CUMLLineSegment*>(FindEntityByName(link));
    const std::string name = segment->GetName();
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        auto* other = dynamic_cast<CUMLLineSegment*>(obj);
        if (other != nullptr && other != segment && other->GetLink(LinkEnd) == name)
            return other;
    }
    return nullptr;
}

CUMLLineSegment* CUMLEntityContainer::GetFirstSegment(CUMLLineSegment* segment) const
{
    CUMLLineSegment* first = segment;
    // At most one step per element: a chain that runs in a circle stops.
    for (int steps = 0; first != nullptr && steps < GetSize(); ++steps) {
        CUMLLineSegment* previous = GetPreviousSegment(first);
        if (previous == nullptr || previous == segment)
            break;
        first = previous;
    }
    return first;
}

CUMLLineSegment* CUMLEntityContainer::GetLastSegment(CUMLLineSegment* segment) const
{
    CUMLLineSegment* last = segment;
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
    if (segment->IsSingleSegment()) {
        segment->Reverse();
        return;
    }
    CUMLLineSegment* first = GetFirstSegment(segment);
    CUMLLineSegment* last = GetLastSegment(segment);
    if (first == nullptr || last == nullptr || first == last)
        return;
    const int style = first->GetStyle();
    first->SetStyle(last->GetStyle());
    last->SetStyle(style);
}
