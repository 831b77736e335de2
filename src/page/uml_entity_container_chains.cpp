// Keeping link chains attached, axis-parallel and whole while the page is
// edited: following moves, removing chains, merging, styles, copies.
//
// Every walk along a chain keeps the segments it has visited, so a chain that
// runs in a circle (a damaged file, an edit gone wrong) ends the walk.

#include "page/uml_entity_container.h"
#include "page/uml_entity.h"
#include "page/uml_line_segment.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The segments of the chain from its first to its last, each once.
std::vector<CUMLLineSegment*> chain_of(const CUMLEntityContainer& page, CUMLLineSegment* segment)
{
    std::vector<CUMLLineSegment*> chain;
    std::unordered_set<const CUMLLineSegment*> seen;
    for (CUMLLineSegment* s = page.GetFirstSegment(segment); s != nullptr && seen.insert(s).second;
         s = page.GetNextSegment(s))
        chain.push_back(s);
    return chain;
}

// Puts the segment's end at p on an element's side, keeping the segment
// horizontal for a left or right side and vertical for a top or bottom side.
void place_end_on_side(CUMLLineSegment& segment, int end, qv::Point p)
{
    const int type = segment.GetLinkType(end);
    if (type != LinkLeft && type != LinkRight && type != LinkTop && type != LinkBottom)
        return;
    const bool start = end == LinkStart;
    start ? segment.SetLeft(p.x) : segment.SetRight(p.x);
    start ? segment.SetTop(p.y) : segment.SetBottom(p.y);
    if (type == LinkLeft || type == LinkRight)
        start ? segment.SetBottom(p.y) : segment.SetTop(p.y);
    else
        start ? segment.SetRight(p.x) : segment.SetLeft(p.x);
}

bool has_type(const CUMLEntity* element, const char* type)
{
    return element != nullptr && element->GetType() == type;
}

} // namespace

CUMLLineSegment* CUMLEntityContainer::FindLink(const CUMLEntity* a, const CUMLEntity* b) const
{
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        auto* segment = dynamic_cast<CUMLLineSegment*>(obj);
        if (segment == nullptr)
            continue;
        const CUMLEntity* start = GetStartEntity(segment);
        const CUMLEntity* end = GetEndEntity(segment);
        if ((start == a && end == b) || (start == b && end == a))
            return segment;
    }
    return nullptr;
}

int CUMLEntityContainer::LinkOffsetOnSide(int offset)
{
    return std::clamp(offset, 0, kMaxPageSide);
}

qv::Point CUMLEntityContainer::GetLinkPoint(const CUMLEntity* element, const CUMLLineSegment* segment) const
{
    if (element == nullptr || segment == nullptr)
        return {-1, -1};
    int type = 0;
    int offset = 0;
    if (segment->GetLink(LinkStart) == element->GetName()) {
        type = segment->GetLinkType(LinkStart);
        offset = LinkOffsetOnSide(segment->GetLinkOffset(LinkStart));
    } else if (segment->GetLink(LinkEnd) == element->GetName()) {
        type = segment->GetLinkType(LinkEnd);
        offset = LinkOffsetOnSide(segment->GetLinkOffset(LinkEnd));
    }
    const qv::Rect rect = element->GetRect();
    const qv::Point side = element->GetLinkPosition(type);
    switch (type) {
    case 1:
    case 2:
        return {side.x, rect.top + offset};
    case 4:
    case 8:
        return {rect.left + offset, side.y};
    default:
        return {-1, -1};
    }
}

void CUMLEntityContainer::AdjustLinks(CUMLEntity* moved, CUMLEntity* skip)
{
    std::unordered_set<const CDiagramEntity*> visited;
    AdjustLinksOnce(moved, skip, visited, nullptr);
}

void CUMLEntityContainer::AdjustLinks(const std::vector<CUMLEntity*>& moved)
{
    // Following a move changes rectangles only, never a link name, an
    // object's name or the page's objects: the map stays right throughout.
    const qv::LinkEndMap map(ShownSegments());
    for (CUMLEntity* object : moved) {
        std::unordered_set<const CDiagramEntity*> visited;
        AdjustLinksOnce(object, nullptr, visited, &map);
    }
}

void CUMLEntityContainer::AdjustLinksOnce(CUMLEntity* moved, CUMLEntity* skip,
                                          std::unordered_set<const CDiagramEntity*>& visited,
                                          const qv::LinkEndMap* map)
{
    if (moved == nullptr || !visited.insert(moved).second)
        return;
    if (auto* segment = dynamic_cast<CUMLLineSegment*>(moved)) {
        // The end point first, then the start point.
        for (const int end : {LinkEnd, LinkStart}) {
            const std::string link = segment->GetLink(end);
            // A segment end naming the segment itself is ignored.
            if (link.empty() || link == segment->GetName())
                continue;
            CUMLEntity* other = FindEntityByName(link);
            if (other == nullptr || other == skip || other->IsSelected())
                continue;
            const qv::Point p = segment->GetLinkPosition(end);
            const int type = segment->GetLinkType(end);
            if (type == 4 || type == 8 || type == 1 || type == 2) {
                const qv::Point at = GetLinkPoint(other, segment);
                const bool sideways = type == 4 || type == 8;
                const int distance = sideways ? p.x - at.x : p.y - at.y;
                if (distance != 0) {
                    other->MoveRect(sideways ? distance : 0, sideways ? 0 : distance);
                    AdjustLinksOnce(other, segment, visited, map);
                }
            } else if (type == LinkStart || type == LinkEnd) {
                auto* next = dynamic_cast<CUMLLineSegment*>(other);
                if (next == nullptr)
                    continue;
                const qv::Rect before = next->GetRect();
                const bool horizontal = next->IsHorizontal();
                if (type == LinkStart) {
                    next->SetLeft(p.x);
                    next->SetTop(p.y);
                    if (horizontal)
                        next->SetBottom(next->GetTop());
                    else
                        next->SetRight(next->GetLeft());
                } else {
                    next->SetRight(p.x);
                    next->SetBottom(p.y);
                    if (horizontal)
                        next->SetTop(next->GetBottom());
                    else
                        next->SetLeft(next->GetRight());
                }
                if (!(next->GetRect() == before))
                    AdjustLinksOnce(next, segment, visited, map);
            }
        }
        return;
    }
    const std::string name = moved->GetName();
    for (CUMLLineSegment* segment : SegmentsAttachedTo(name, map)) {
        if (segment == skip || segment->IsSelected())
            continue;
        const bool atStart = segment->GetLink(LinkStart) == name;
        const bool atEnd = segment->GetLink(LinkEnd) == name;
        const qv::Point p = GetLinkPoint(moved, segment);
        const qv::Rect before = segment->GetRect();
        if (atStart)
            place_end_on_side(*segment, LinkStart, p);
        if (atEnd)
            place_end_on_side(*segment, LinkEnd, p);
        if (!(segment->GetRect() == before))
            AdjustLinksOnce(segment, moved, visited, map);
    }
}

void CUMLEntityContainer::CollectLeaving(CDiagramEntity* entity,
                                         std::vector<const CDiagramEntity*>& leaving) const
{
    if (entity == nullptr || entity == &m_placeholder)
        return;
    if (auto* segment = dynamic_cast<CUMLLineSegment*>(entity)) {
        for (CUMLLineSegment* s : chain_of(*this, segment))
            CDiagramEntityContainer::CollectLeaving(s, leaving);
        return;
    }
    CDiagramEntityContainer::CollectLeaving(entity, leaving);
    for (CUMLLineSegment* attached : SegmentsAttachedTo(entity->GetName(), nullptr))
        for (CUMLLineSegment* s : chain_of(*this, attached))
            CDiagramEntityContainer::CollectLeaving(s, leaving);
}

void CUMLEntityContainer::RemoveLinkChain(CUMLLineSegment* segment)
{
    if (segment == nullptr)
        return;
    if (MayEntityLeave(segment))
        RemoveLinkChainAsked(segment);
}

void CUMLEntityContainer::RemoveLinkChainAsked(CUMLLineSegment* segment)
{
    CUMLEntity* start = GetStartEntity(segment);
    CUMLEntity* end = GetEndEntity(segment);
    for (CUMLLineSegment* s : chain_of(*this, segment)) {
        const int index = Find(s);
        if (index != -1)
            DeleteAt(index);
    }
    // The end elements are looked up again: a chain may end at a segment.
    if (start != nullptr && Find(start) != -1)
        start->UpdateMinimumSize();
    if (end != nullptr && end != start && Find(end) != -1)
        end->UpdateMinimumSize();
}

void CUMLEntityContainer::RemoveDanglingLinks()
{
    // Asked once for every chain that goes (removing segments leaves the
    // elements, so no other chain starts or stops dangling meanwhile).
    std::vector<const CDiagramEntity*> leaving;
    for (int i = 0; CDiagramEntity* obj = GetAt(i); ++i) {
        auto* segment = dynamic_cast<CUMLLineSegment*>(obj);
        if (segment != nullptr && (GetStartEntity(segment) == nullptr || GetEndEntity(segment) == nullptr))
            CollectLeaving(segment, leaving);
    }
    if (!MayEntitiesLeave(leaving, qv::EntityLeaving::Removal))
        return;
    for (int i = 0; CDiagramEntity* obj = GetAt(i);) {
        auto* segment = dynamic_cast<CUMLLineSegment*>(obj);
        if (segment != nullptr && (GetStartEntity(segment) == nullptr || GetEndEntity(segment) == nullptr)) {
            RemoveLinkChainAsked(segment);
            i = 0;
            continue;
        }
        ++i;
    }
}

void CUMLEntityContainer::MergeWithPrevious(CUMLLineSegment* segment)
{
    if (segment == nullptr)
        return;
    ApplyLinkStyle(segment);
    CUMLLineSegment* previous = GetPreviousSegment(segment);
    if (previous == nullptr || previous == segment || previous->IsHorizontal() != segment->IsHorizontal())
        return;
    if (!MayEntitiesLeave({previous}, qv::EntityLeaving::Removal))
        return;
    CUMLLineSegment* beforePrevious = GetPreviousSegment(previous);
    segment->SetLeft(previous->GetLeft());
    segment->SetTop(previous->GetTop());
    segment->SetLink(LinkStart, previous->GetLink(LinkStart));
    segment->SetLinkType(LinkStart, previous->GetLinkType(LinkStart));
    segment->SetLinkOffset(LinkStart, previous->GetLinkOffset(LinkStart));
    if (beforePrevious != nullptr && beforePrevious != segment)
        beforePrevious->SetLink(LinkEnd, segment->GetName());
    // A chain of two segments in a circle would leave the segment naming itself.
    if (segment->GetLink(LinkStart) == segment->GetName())
        segment->SetLink(LinkStart, std::string());
    const int index = Find(previous);
    if (index != -1)
        DeleteAt(index);
}

void CUMLEntityContainer::ApplyLinkStyle(CUMLLineSegment* segment)
{
    if (segment == nullptr)
        return;
    const CUMLEntity* start = GetStartEntity(segment);
    const CUMLEntity* end = GetEndEntity(segment);
    if (has_type(start, "uml_note") || has_type(end, "uml_note"))
        segment->AddLinkStyle(CUMLLineSegment::StyleDotted);
    else if (has_type(end, "uml_package"))
        segment->SetLinkStyle(CUMLLineSegment::StyleCircleEnd);
}

bool CUMLEntityContainer::IsChainSelected(CUMLLineSegment* segment) const
{
    if (segment == nullptr || !segment->IsSelected())
        return false;
    const CUMLEntity* start = GetStartEntity(segment);
    const CUMLEntity* end = GetEndEntity(segment);
    if (start == nullptr || end == nullptr || !start->IsSelected() || !end->IsSelected())
        return false;
    const std::vector<CUMLLineSegment*> chain = chain_of(*this, segment);
    return std::all_of(chain.begin(), chain.end(), [](const CUMLLineSegment* s) { return s->IsSelected(); });
}

bool CUMLEntityContainer::IsSingleLinkSelected() const
{
    return GetSelectCount() == 1 && dynamic_cast<CUMLLineSegment*>(GetSelectedObject()) != nullptr;
}

qv::Size CUMLEntityContainer::GetLinkOffsets(const std::string& name) const
{
    qv::Size offsets{-1, -1};
    if (name.empty())
        return offsets;
    bool horizontalSeen = false;
    bool verticalSeen = false;
    for (const CUMLLineSegment* segment : SegmentsAttachedTo(name, nullptr)) {
        // The end link wins when both ends name the element.
        const int end = segment->GetLink(LinkEnd) == name ? LinkEnd : LinkStart;
        const int offset = LinkOffsetOnSide(segment->GetLinkOffset(end));
        // A segment counts as it lies: horizontal where its top equals its
        // bottom (a point too), else vertical. Only one lying diagonally (a
        // damaged file, or a segment read without a position until the page
        // places it) counts by the side it attaches to, since placing it
        // turns it that way and the page read again must find the same minimum.
        const int side = segment->GetLinkType(end);
        const bool diagonal = !segment->IsHorizontal() && segment->GetLeft() != segment->GetRight();
        const bool horizontal = diagonal ? side == LinkLeft || side == LinkRight : segment->IsHorizontal();
        if (horizontal) {
            offsets.cx = std::max(offsets.cx, offset);
            horizontalSeen = true;
        } else {
            offsets.cy = std::max(offsets.cy, offset);
            verticalSeen = true;
        }
        if (horizontalSeen && verticalSeen)
            break;
    }
    return offsets;
}

void CUMLEntityContainer::ReLinkCopies(std::vector<std::unique_ptr<CDiagramEntity>>& objects)
{
    // The segments' ends by the name they hold, found in one pass, so that a
    // whole page (every undo snapshot) re-joins in time proportional to its size.
    using SegmentEnd = std::pair<CUMLLineSegment*, int>;
    std::unordered_map<std::string, std::vector<SegmentEnd>> ends;
    for (const std::unique_ptr<CDiagramEntity>& obj : objects) {
        if (auto* segment = dynamic_cast<CUMLLineSegment*>(obj.get())) {
            for (const int end : {LinkStart, LinkEnd})
                ends[segment->GetLink(end)].emplace_back(segment, end);
        }
    }
    // Elements in array order, each taking over the ends that name its source;
    // a renamed end can be taken over again by a later element, as it would
    // be renaming the segments one element at a time.
    for (const std::unique_ptr<CDiagramEntity>& obj : objects) {
        auto* element = dynamic_cast<CUMLEntity*>(obj.get());
        if (element == nullptr || element->GetSourceName().empty())
            continue;
        const std::string source = element->GetSourceName();
        const std::string name = element->GetName();
        element->SetSourceName(std::string());
        const auto found = ends.find(source);
        if (found == ends.end() || source == name)
            continue;
        std::vector<SegmentEnd> named = std::move(found->second);
        ends.erase(found);
        std::vector<SegmentEnd> kept;
        std::vector<SegmentEnd>& renamed = ends[name];
        for (const SegmentEnd& at : named) {
            if (at.first == element) {
                kept.push_back(at);
                continue;
            }
            at.first->SetLink(at.second, name);
            renamed.push_back(at);
        }
        if (!kept.empty())
            ends[source] = std::move(kept);
    }
}

std::string CUMLEntityContainer::GetPackagePath(const CUMLEntity* element)
{
    if (element == nullptr)
        return {};
    const std::string package = m_currentPackage;
    m_currentPackage = kAllPackages;
    std::string path;
    std::unordered_set<const CUMLEntity*> seen;
    for (std::string name = element->GetPackage(); !name.empty();) {
        const CUMLEntity* owner = FindEntityByName(name);
        if (owner == nullptr || !seen.insert(owner).second)
            break;
        path = owner->GetTitle() + ":" + path;
        name = owner->GetPackage();
    }
    m_currentPackage = package;
    if (!path.empty())
        path.pop_back();
    return path;
}
