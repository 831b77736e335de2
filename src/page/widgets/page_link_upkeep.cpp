/*
 * Keeps link chains attached as things move. adjust walks outward from a moved object: it puts
 * segment ends onto element sides and joints, or moves elements to meet segment ends, and recurses
 * only where something changed. One visited set per call lets each object follow at most once. The
 * other functions find link points and selection, restyle and merge segments, remove chains and
 * rebuild the PLC list, finding chains through the page's first, next, previous, start and end
 * lookups.
 */
#include "page/widgets/page_link_upkeep.h"

#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/uml_entity_dummy.h"
#include "page/uml_line_segment.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace qv::page_links {
namespace {

using Visited = std::unordered_set<const CDiagramEntity*>;

// Whether a link type is one of a pair, such as the two horizontal or the two vertical sides.
bool is_side(int type, int a, int b)
{
    return type == a || type == b;
}

// The chain of a segment from its first segment on, each segment once.
std::vector<CUMLLineSegment*> chain_of(const CUMLEntityContainer& page, CUMLLineSegment* segment)
{
    // Walks from the chain's first segment by next until null or a repeat. If that walk never
    // reached the given segment, the segment is appended, so the result always holds it.
    std::vector<CUMLLineSegment*> chain;
    Visited visited;
    for (CUMLLineSegment* s = page.GetFirstSegment(segment); s != nullptr && visited.insert(s).second;
         s = page.GetNextSegment(s))
        chain.push_back(s);
    if (visited.count(segment) == 0)
        chain.push_back(segment);
    return chain;
}

// Compared before and after an edit, so the walk recurses only when a side actually moved.
struct Sides {
    double left, top, right, bottom;
    friend bool operator==(const Sides&, const Sides&) = default;
};

Sides sides_of(const CDiagramEntity& obj)
{
    return {obj.GetLeft(), obj.GetTop(), obj.GetRight(), obj.GetBottom()};
}

void adjust(CUMLEntityContainer& page, CUMLEntity* moved, CDiagramEntity* skip, Visited& visited);

// A segment end joined to another segment's start (16) or end (32): that end
// goes to the point and the other segment stays axis-parallel.
void follow_joint(CUMLEntityContainer& page, CUMLLineSegment* other, int otherEnd, Point p, CUMLLineSegment* from,
                  Visited& visited)
{
    // The orientation is read before the edit. The perpendicular coordinate is then copied from
    // the moved one, so a horizontal start moved to (5,8) gets bottom 8 too.
    const Sides before = sides_of(*other);
    const bool horizontal = other->IsHorizontal();
    if (otherEnd == LinkStart) {
        other->SetLeft(p.x);
        other->SetTop(p.y);
        if (horizontal)
            other->SetBottom(other->GetTop());
        else
            other->SetRight(other->GetLeft());
    } else {
        other->SetRight(p.x);
        other->SetBottom(p.y);
        if (horizontal)
            other->SetTop(other->GetBottom());
        else
            other->SetLeft(other->GetRight());
    }
    // The segment the change came from is passed as skip, so this one does not push it back.
    if (!(sides_of(*other) == before))
        adjust(page, other, from, visited);
}

void adjust_segment(CUMLEntityContainer& page, CUMLLineSegment* segment, CDiagramEntity* skip, Visited& visited)
{
    // Each end linked by name to another object makes that object follow. A side link moves the
    // element; a joint link moves the other segment's end.
    for (const int end : {LinkEnd, LinkStart}) {
        const std::string name = segment->GetLink(end);
        if (name.empty() || name == segment->GetName())
            continue;
        CUMLEntity* linked = page.FindEntityByName(name);
        if (linked == nullptr || linked == skip || linked->IsSelected())
            continue;
        const Point p = segment->GetLinkPosition(end);
        const int type = segment->GetLinkType(end);
        if (is_side(type, LinkTop, LinkBottom) || is_side(type, LinkLeft, LinkRight)) {
            const Point at = link_point(page, linked, segment);
            const bool across = is_side(type, LinkTop, LinkBottom);
            // A top or bottom link shifts the element along x; a left or right link shifts it
            // along y. For example, an end at x 120 against a link point at x 100 moves the
            // element 20 right.
            const int distance = across ? p.x - at.x : p.y - at.y;
            if (distance != 0) {
                linked->MoveRect(across ? distance : 0, across ? 0 : distance);
                // The segment is the skip, so the element's own links do not move this segment
                // again.
                adjust(page, linked, segment, visited);
            }
        } else if (is_side(type, LinkStart, LinkEnd)) {
            if (auto* other = dynamic_cast<CUMLLineSegment*>(linked))
                follow_joint(page, other, type, p, segment, visited);
        }
    }
}

void adjust_element(CUMLEntityContainer& page, CUMLEntity* moved, CDiagramEntity* skip, Visited& visited)
{
    const std::string name = moved->GetName();
    // Scans the whole page until GetAt returns null, looking for segments whose start or end names
    // the moved element.
    for (int i = 0; CDiagramEntity* obj = page.GetAt(i); ++i) {
        auto* segment = dynamic_cast<CUMLLineSegment*>(obj);
        if (segment == nullptr || segment == moved || segment == skip || segment->IsSelected())
            continue;
        const bool atStart = segment->GetLink(LinkStart) == name;
        const bool atEnd = segment->GetLink(LinkEnd) == name;
        if (!atStart && !atEnd)
            continue;
        const Point p = link_point(page, moved, segment);
        const Sides before = sides_of(*segment);
        // A left or right link sets top and bottom to the point's y, which keeps the segment
        // horizontal. A top or bottom link sets left and right to its x, which keeps it vertical.
        if (atStart) {
            const int type = segment->GetLinkType(LinkStart);
            if (is_side(type, LinkLeft, LinkRight)) {
                segment->SetTop(p.y);
                segment->SetLeft(p.x);
                segment->SetBottom(p.y);
            } else if (is_side(type, LinkTop, LinkBottom)) {
                segment->SetTop(p.y);
                segment->SetLeft(p.x);
                segment->SetRight(p.x);
            }
        }
        if (atEnd) {
            const int type = segment->GetLinkType(LinkEnd);
            if (is_side(type, LinkLeft, LinkRight)) {
                segment->SetBottom(p.y);
                segment->SetRight(p.x);
                segment->SetTop(p.y);
            } else if (is_side(type, LinkTop, LinkBottom)) {
                segment->SetBottom(p.y);
                segment->SetRight(p.x);
                segment->SetLeft(p.x);
            }
        }
        if (!(sides_of(*segment) == before))
            adjust(page, segment, moved, visited);
    }
}

// Each object follows at most once per move, so a chain that runs in a
// circle ends the walk.
void adjust(CUMLEntityContainer& page, CUMLEntity* moved, CDiagramEntity* skip, Visited& visited)
{
    // A null object, or one already visited, ends this branch of the walk.
    if (moved == nullptr || !visited.insert(moved).second)
        return;
    if (auto* segment = dynamic_cast<CUMLLineSegment*>(moved))
        adjust_segment(page, segment, skip, visited);
    else
        adjust_element(page, moved, skip, visited);
}

} // namespace

Size used_size(const CUMLEntityContainer& page)
{
    double right = 0.0;
    double bottom = 0.0;
    // Starts at zero, so an empty page gives (0,0) and negative sides never lower the result.
    for (int i = 0; const CDiagramEntity* obj = page.GetAt(i); ++i) {
        right = std::max(right, obj->GetRight());
        bottom = std::max(bottom, obj->GetBottom());
    }
    return {to_int_truncated(right), to_int_truncated(bottom)};
}

bool is_single_link_selected(const CUMLEntityContainer& page)
{
    if (page.GetSelectCount() != 1)
        return false;
    for (int i = 0; const CDiagramEntity* obj = page.GetAt(i); ++i) {
        if (obj->IsSelected())
            return dynamic_cast<const CUMLLineSegment*>(obj) != nullptr;
    }
    return false;
}

bool is_chain_selected(const CUMLEntityContainer& page, CUMLLineSegment* segment)
{
    if (segment == nullptr || !segment->IsSelected())
        return false;
    const CUMLEntity* start = page.GetStartEntity(segment);
    const CUMLEntity* end = page.GetEndEntity(segment);
    if (start == nullptr || !start->IsSelected() || end == nullptr || !end->IsSelected())
        return false;
    const std::vector<CUMLLineSegment*> chain = chain_of(page, segment);
    return std::all_of(chain.begin(), chain.end(), [](const CUMLLineSegment* s) { return s->IsSelected(); });
}

Point link_point(const CUMLEntityContainer& /*page*/, const CUMLEntity* element, const CUMLLineSegment* segment)
{
    // (-1,-1) also comes back when neither end names the element or the link type is not a side.
    // With a rect top of 50, an offset of 12 and a right side at x 200, a right link gives
    // (200,62).
    if (element == nullptr || segment == nullptr)
        return {-1, -1};
    const std::string name = element->GetName();
    int end = 0;
    if (segment->GetLink(LinkStart) == name)
        end = LinkStart;
    else if (segment->GetLink(LinkEnd) == name)
        end = LinkEnd;
    if (end == 0)
        return {-1, -1};
    const int type = segment->GetLinkType(end);
    const int offset = segment->GetLinkOffset(end);
    const Rect r = element->GetRect();
    const Point side = element->GetLinkPosition(type);
    if (is_side(type, LinkLeft, LinkRight))
        return {side.x, r.top + offset};
    if (is_side(type, LinkTop, LinkBottom))
        return {r.left + offset, side.y};
    return {-1, -1};
}

void adjust_links(CUMLEntityContainer& page, CUMLEntity* moved, CUMLEntity* skip)
{
    // A fresh set per call, so each move lets every object follow again.
    Visited visited;
    adjust(page, moved, skip, visited);
}

void apply_link_style(CUMLEntityContainer& page, CUMLLineSegment* segment)
{
    if (segment == nullptr)
        return;
    const CUMLEntity* start = page.GetStartEntity(segment);
    const CUMLEntity* end = page.GetEndEntity(segment);
    const auto is_type = [](const CUMLEntity* e, const char* type) { return e != nullptr && e->GetType() == type; };
    // A note at either end is checked first and adds the dotted style. Only otherwise does a
    // package end replace the style with the circle end.
    if (is_type(start, "uml_note") || is_type(end, "uml_note"))
        segment->AddLinkStyle(CUMLLineSegment::StyleDotted);
    else if (is_type(end, "uml_package"))
        segment->SetLinkStyle(CUMLLineSegment::StyleCircleEnd);
}

void merge_with_previous(CUMLEntityContainer& page, CUMLLineSegment* segment)
{
    apply_link_style(page, segment);
    CUMLLineSegment* previous = page.GetPreviousSegment(segment);
    if (previous == nullptr || previous == segment || previous->IsHorizontal() != segment->IsHorizontal())
        return;
    // Read before previous is removed; this is the segment that must now point at this one.
    CUMLLineSegment* before = page.GetPreviousSegment(previous);
    // This segment takes over previous's start point and start link and keeps its own end, so the
    // pair becomes one line.
    segment->SetLeft(previous->GetLeft());
    segment->SetTop(previous->GetTop());
    segment->SetLink(LinkStart, previous->GetLink(LinkStart));
    segment->SetLinkType(LinkStart, previous->GetLinkType(LinkStart));
    segment->SetLinkOffset(LinkStart, previous->GetLinkOffset(LinkStart));
    if (before != nullptr && before != segment && before != previous)
        before->SetLink(LinkEnd, segment->GetName());
    page.Remove(previous);
}

void remove_dangling_links(CUMLEntityContainer& page)
{
    for (int i = 0; CDiagramEntity* obj = page.GetAt(i); ++i) {
        auto* segment = dynamic_cast<CUMLLineSegment*>(obj);
        if (segment == nullptr || (page.GetStartEntity(segment) != nullptr && page.GetEndEntity(segment) != nullptr))
            continue;
        remove_link_chain(page, segment);
        // Removing a chain shifts the indices, so the scan restarts at 0 after the increment. Each
        // pass removes at least the segment it found.
        i = -1;
    }
}

void remove_link_chain(CUMLEntityContainer& page, CUMLLineSegment* segment)
{
    if (segment == nullptr)
        return;
    // The chain is collected before any removal, so removing does not disturb the walk.
    for (CUMLLineSegment* s : chain_of(page, segment))
        page.Remove(s);
}

bool build_plc_list(CUMLEntityContainer& page)
{
    qv::ExportDataList& list = page.GetPlcList();
    list.clear();
    for (int i = 0; i < page.GetSize(); ++i) {
        auto* element = dynamic_cast<CUMLEntity*>(page.GetAt(i));
        if (element == nullptr || dynamic_cast<const CUMLEntityDummy*>(element) != nullptr)
            continue;
        // Each record is an information entry pointing at its element. Export(2) is called before
        // the PLC number of the element's first binding is read into the message.
        element->Export(2);
        auto record = std::make_unique<CExportData>();
        record->kind = CExportData::Information;
        record->message = "PLC:" + std::to_string(element->GetMemItem0()->plc);
        record->entity = element;
        list.push_back(std::move(record));
    }
    return true;
}

} // namespace qv::page_links
