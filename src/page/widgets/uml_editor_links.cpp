// The page canvas's mouse and keys: drawing links segment by segment,
// keeping links attached while things move, the package icon, the cursors of
// link drawing and the link dialogs.

#include "page/widgets/uml_editor.h"

#include "canvas/entity_hit_code.h"
#include "page/uml_entity.h"
#include "page/uml_entity_container.h"
#include "page/uml_entity_dummy.h"
#include "page/uml_line_segment.h"
#include "page/widgets/page_commands.h"
#include "page/widgets/uml_link_property_dialog.h"
#include "page/widgets/uml_menu.h"
#include "page/widgets/uml_segment_menu.h"

#include <QAction>
#include <QMenu>

#include <cmath>
#include <vector>

namespace {

// The four side flags together; FindLinkPoint takes a hit only when every bit of its code lies
// inside the mask it is given, so the two masks below limit a segment's end to the sides that
// match its direction.
constexpr int kElementSides = LinkLeft | LinkRight | LinkTop | LinkBottom;
constexpr int kHorizontalSides = LinkLeft | LinkRight;
constexpr int kVerticalSides = LinkTop | LinkBottom;

// The keys after which OnKeyDown puts a lone linked segment back along its direction and
// re-attaches the links of the selection.
bool is_arrow_key(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// A box with no width and no height: a segment that has been placed but not yet dragged out.
bool is_point(const CDiagramEntity& obj)
{
    return obj.GetLeft() == obj.GetRight() && obj.GetTop() == obj.GetBottom();
}

} // namespace

// ------------------------------------------------------------------ helpers

qv::Point CUMLEditor::PagePoint(QPoint client) const
{
    // Viewport pixels become page coordinates in place, so zoom and scrolling are taken out before
    // any hit test.
    qv::Point page{client.x(), client.y()};
    ScreenToVirtual(page);
    return page;
}

bool CUMLEditor::InPackageCorner(QPoint client) const
{
    // The corner is live only while a package is shown.
    if (GetCurrentPackage().empty())
        return false;
    // The corner grows with the zoom: at zoom 1.5 it is the square of 30 pixels at the viewport's
    // top left.
    const int corner = qv::to_int_rounded(20 * GetZoom());
    return client.x() < corner && client.y() < corner;
}

CUMLEntity* CUMLEditor::FindLinkPoint(qv::Point page, int accepted, const CDiagramEntity* except, int& code) const
{
    // Objects are scanned in index order and the first element that qualifies wins, so where sides
    // of two elements overlap the lower index is taken.
    for (int i = 0; i < GetObjectCount(); ++i) {
        CDiagramEntity* obj = GetObjectAt(i);
        auto* element = dynamic_cast<CUMLEntity*>(obj);
        // except keeps a segment from finding a link point on itself.
        if (element == nullptr || obj == except)
            continue;
        const int found = element->GetLinkCode(page);
        // A code with any bit outside accepted is passed over rather than masked down, and the
        // search goes on to the next element.
        if (found != 0 && (found & ~accepted) == 0) {
            code = found;
            return element;
        }
    }
    // On a miss code is reset as well, so callers never read a stale value.
    code = 0;
    return nullptr;
}

CUMLLineSegment* CUMLEditor::SelectedSegment() const
{
    CDiagramEntity* selected = GetSelectedObject();
    // A segment counts only when it is both the canvas's selected object and marked selected.
    return selected != nullptr && selected->IsSelected() ? dynamic_cast<CUMLLineSegment*>(selected) : nullptr;
}

void CUMLEditor::AttachEnd(CUMLLineSegment* segment, int end, CUMLEntity* element, int code, qv::Point page)
{
    // The offset runs along the side: x from the element's left for a top or bottom side, y from
    // its top for a left or right one. With left 100, a point at x 137 on the top side gives 37,
    // snapped to the grid when snapping is on.
    const bool alongWidth = code == LinkTop || code == LinkBottom;
    int offset = alongWidth ? page.x - qv::to_int_truncated(element->GetLeft())
                            : page.y - qv::to_int_truncated(element->GetTop());
    if (GetSnapToGrid())
        offset = alongWidth ? SnapX(offset) : SnapY(offset);
    segment->SetLink(end, element->GetName());
    segment->SetLinkType(end, code);
    segment->SetLinkOffset(end, offset);
    // The element may not shrink past the attachment point.
    qv::Size minimum = element->GetMinimumSize();
    if (alongWidth && minimum.cx < offset)
        minimum.cx = offset;
    if (!alongWidth && minimum.cy < offset)
        minimum.cy = offset;
    element->SetMinimumSize(minimum);
}

// Both ends carry an element name; a segment missing either one is a dangling link.
bool CUMLEditor::IsSegmentLinkedAtBothEnds(const CUMLLineSegment* segment)
{
    return segment != nullptr && !segment->GetLink(LinkStart).empty() && !segment->GetLink(LinkEnd).empty();
}

bool CUMLEditor::IsLinkPartlySelected() const
{
    // True only when more than one object is selected, the selection is not everything shown, and
    // a selected segment's chain is not wholly selected. With 3 of 10 selected, one of them a
    // segment whose neighbour is not, the drag and the keys are refused.
    CUMLEntityContainer* page = Page();
    const int selected = GetSelectCount();
    if (page == nullptr || selected <= 1)
        return false;
    int shown = 0;
    bool partial = false;
    for (int i = 0; i < page->GetSize(); ++i) {
        CDiagramEntity* obj = page->GetAt(i);
        // The placeholder is not counted as shown, so a full selection matches shown exactly.
        if (obj == nullptr || dynamic_cast<const CUMLEntityDummy*>(obj) != nullptr)
            continue;
        ++shown;
        auto* segment = dynamic_cast<CUMLLineSegment*>(obj);
        if (!partial && segment != nullptr && segment->IsSelected() && !page->IsChainSelected(segment))
            partial = true;
    }
    return selected != shown && partial;
}

void CUMLEditor::AdjustSelectedLinks()
{
    CUMLEntityContainer* page = Page();
    if (page == nullptr)
        return;
    // Every selected CUMLEntity is collected, segments included, since the cast accepts them too.
    std::vector<CUMLEntity*> moved;
    for (int i = 0; i < page->GetSize(); ++i) {
        auto* element = dynamic_cast<CUMLEntity*>(page->GetAt(i));
        if (element != nullptr && element->IsSelected())
            moved.push_back(element);
    }
    // One call for the whole selection: the page finds the attached
    // segments once rather than once per element.
    page->AdjustLinks(moved);
}

CUMLEditor::RememberedSegment CUMLEditor::RememberLoneSegment() const
{
    RememberedSegment remembered;
    CUMLLineSegment* segment = SelectedSegment();
    // Only one segment alone, attached at both ends, is remembered; otherwise the result holds no
    // segment and RestoreLoneSegment leaves everything as it was.
    if (GetSelectCount() == 1 && IsSegmentLinkedAtBothEnds(segment)) {
        remembered.segment = segment;
        remembered.left = segment->GetLeft();
        remembered.top = segment->GetTop();
        remembered.right = segment->GetRight();
        remembered.bottom = segment->GetBottom();
    }
    return remembered;
}

// It runs after the base canvas has moved the segment; together with the remembered box, this
// undoes any shift along its length.
void CUMLEditor::RestoreLoneSegment(const RememberedSegment& remembered)
{
    CUMLLineSegment* segment = remembered.segment;
    if (segment == nullptr)
        return;
    // It moves only across its own direction.
    if (remembered.top == remembered.bottom) {
        // A horizontal segment gets its ends back, so it keeps its length and its attachments and
        // keeps only its vertical shift.
        segment->SetLeft(remembered.left);
        segment->SetRight(remembered.right);
    } else {
        segment->SetTop(remembered.top);
        segment->SetBottom(remembered.bottom);
    }
}

void CUMLEditor::OrientNewSegment(CUMLLineSegment* segment, qv::Point page)
{
    // Only a segment that is still a point is oriented; once it has length its direction stays as
    // it is.
    if (!is_point(*segment))
        return;
    // A segment leaving a left or right side runs horizontally, one leaving a
    // top or bottom side vertically, the next one of a chain across the one
    // before it; a segment that is still a point would otherwise be dragged
    // out slanted.
    bool horizontal = std::abs(page.x - segment->GetLeft()) >= std::abs(page.y - segment->GetTop());
    // The direction of the larger mouse offset is the fallback, a tie going horizontal: from a
    // start at (50, 80), a mouse at (60, 75) gives horizontal. A start side overrides it, and
    // failing that the previous segment of the chain.
    const int startType = segment->GetLinkType(LinkStart);
    if ((startType & kHorizontalSides) != 0) {
        horizontal = true;
    } else if ((startType & kVerticalSides) != 0) {
        horizontal = false;
    } else if (CUMLEntityContainer* container = Page()) {
        if (const CUMLLineSegment* previous = container->GetPreviousSegment(segment))
            horizontal = !previous->IsHorizontal();
    }
    // Stretching the right or the bottom to the mouse gives the segment length, so the base canvas
    // then resizes it along that axis.
    if (horizontal && page.x != segment->GetLeft())
        segment->SetRight(page.x);
    else if (!horizontal && page.y != segment->GetTop())
        segment->SetBottom(page.y);
}

void CUMLEditor::DropDanglingLinks()
{
    CUMLEntityContainer* page = Page();
    if (page == nullptr)
        return;
    // The size is compared before and after because the page reports no count of what it removed.
    const int before = page->GetSize();
    page->RemoveDanglingLinks();
    // The page leaves the flag to its callers; a removal is the user's change.
    if (page->GetSize() != before)
        page->SetModified(true);
}

// ------------------------------------------------------------------ link dialogs

CUMLLinkPropertyDialog* CUMLEditor::LinkDialogOfSelection()
{
    // A dialog is looked for in the canvas's own map, then on the segment, and only then created,
    // so each segment gets at most one that the canvas owns.
    CUMLLineSegment* segment = GetSelectCount() == 1 ? SelectedSegment() : nullptr;
    if (segment == nullptr)
        return nullptr;
    if (auto it = m_linkDialogs.find(segment); it != m_linkDialogs.end())
        return it->second.get();
    if (segment->GetPropertyDialog() != nullptr)
        return dynamic_cast<CUMLLinkPropertyDialog*>(segment->GetPropertyDialog());
    auto dialog = std::make_unique<CUMLLinkPropertyDialog>();
    // The segment keeps a plain pointer; ownership stays in m_linkDialogs, which EntityRemoving
    // empties.
    segment->SetPropertyDialog(dialog.get(), CUMLLinkPropertyDialog::kTemplate);
    return m_linkDialogs.emplace(segment, std::move(dialog)).first->second.get();
}

void CUMLEditor::EntityRemoving(CDiagramEntity* entity)
{
    // Every pointer the link code keeps into the removed entity is cleared, so none is followed
    // after the removal.
    CDiagramEditor::EntityRemoving(entity);
    if (entity == m_linkStart)
        m_linkStart = nullptr;
    if (entity == m_keyLinkStart)
        m_keyLinkStart = nullptr;
    if (entity == m_drawnSegment)
        m_drawnSegment = nullptr;
    if (auto it = m_linkDialogs.find(entity); it != m_linkDialogs.end()) {
        it->second->DestroyWindow();
        m_linkDialogs.erase(it);
    }
}

// ------------------------------------------------------------------ cursor

void CUMLEditor::UpdateLinkCursor(QPoint client)
{
    // Cleared first, so when no case below applies UpdateCursor falls back to the base canvas's
    // cursor.
    m_currentCursor.reset();
    std::optional<Qt::CursorShape> chosen;
    const int mode = GetInteractMode();
    int code = 0;
    // While a segment is resized, the cursor tells whether its far end lies on a side matching its
    // direction.
    if (CUMLLineSegment* segment = SelectedSegment(); segment != nullptr && mode == ModeResizing) {
        const qv::Rect r = segment->GetRect();
        const int sides = segment->IsHorizontal() ? kHorizontalSides : kVerticalSides;
        chosen = FindLinkPoint({r.right, r.bottom}, sides, segment, code) != nullptr ? kLinkPointCursor
                                                                                     : kNoLinkPointCursor;
    } else if (dynamic_cast<const CUMLLineSegment*>(GetDrawingObject()) != nullptr && mode == ModeDrawing) {
        chosen = FindLinkPoint(PagePoint(client), kElementSides, nullptr, code) != nullptr ? kLinkPointCursor
                                                                                          : Qt::ArrowCursor;
    } else if ((mode == ModeNone || mode == ModeRubberBand) && InPackageCorner(client)) {
        chosen = kPackageUpCursor;
    }
    m_currentCursor = chosen;
    if (chosen)
        viewport()->setCursor(*chosen);
}

std::optional<Qt::CursorShape> CUMLEditor::UpdateCursor() const
{
    if (m_currentCursor)
        return m_currentCursor;
    return CDiagramEditor::UpdateCursor();
}

// ------------------------------------------------------------------ mouse

void CUMLEditor::OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    if (InPackageCorner(point)) {
        LeavePackage();
        return;
    }
    const qv::Point page = PagePoint(point);
    const bool continuing = m_linkDrawing && GetInteractMode() == ModeResizing;
    // Read before the base canvas handles the press, since that can change the selection.
    CUMLLineSegment* selectedAtEntry = continuing && SelectedSegment() == m_drawnSegment ? m_drawnSegment : nullptr;

    // A press with a tool waiting starts over: any half-drawn link or key-picked start is given
    // up.
    if (GetInteractMode() == ModeDrawing) {
        m_keyLinkStart = nullptr;
        m_linkDrawing = false;
        m_linkStart = nullptr;
        m_drawnSegment = nullptr;
        if (dynamic_cast<const CUMLLineSegment*>(GetDrawingObject()) != nullptr) {
            int code = 0;
            CUMLEntity* start = FindLinkPoint(page, kElementSides, nullptr, code);
            if (start == nullptr) {
                // A link starts only at a side of an element: an ordinary click.
                SetInteractMode(ModeNone);
            } else {
                m_linkStart = start;
                m_linkStartCode = code;
                m_linkDrawing = true;
            }
        }
    }

    // Counted before the base handles the press, so an object it places shows up as growth of the
    // page.
    const int countBefore = GetObjectCount();
    CDiagramEditor::OnLButtonDown(modifiers, point);
    // A placed object is a clone of the waiting one, not a copy to re-link
    // by a later paste.
    if (CUMLEntityContainer* container = Page(); container != nullptr && container->GetSize() > countBefore) {
        if (auto* placed = dynamic_cast<CUMLEntity*>(container->GetData().back().get()))
            placed->SetSourceName("");
    }

    // The base has just placed the segment, selected and in resize mode.
    if (GetInteractMode() == ModeResizing && m_linkDrawing) {
        CUMLLineSegment* segment = SelectedSegment();
        if (m_linkStart != nullptr && segment != nullptr) {
            // The segment just placed.
            AttachEnd(segment, LinkStart, m_linkStart, m_linkStartCode, page);
            m_drawnSegment = segment;
        }
        m_linkStart = nullptr;
        // The segment being drawn is held at its end, whichever of the
        // markers on its box (they all lie on its ends) was hit.
        if (segment != nullptr && segment == m_drawnSegment)
            SetInteractMode(ModeResizing, HitBottomRight);
    }
    // continuing came from the state before the press; a different selection afterwards means the
    // click went elsewhere.
    if (continuing && GetInteractMode() != ModeRubberBand && SelectedSegment() != m_drawnSegment) {
        // A click on something else gives the link up; the release removes it.
        m_linkDrawing = false;
        m_drawnSegment = nullptr;
    }
    // A rubber band means the press hit nothing.
    if (continuing && GetInteractMode() == ModeRubberBand) {
        if (selectedAtEntry != nullptr) {
            // A click beside the end: the segment reaches out to it.
            if (selectedAtEntry->IsHorizontal())
                selectedAtEntry->SetRight(page.x);
            else
                selectedAtEntry->SetBottom(page.y);
            selectedAtEntry->Select(true);
            SetInteractMode(ModeResizing, HitBottomRight);
        } else {
            m_linkDrawing = false;
            m_drawnSegment = nullptr;
        }
    }
    UpdateLinkCursor(point);
}

void CUMLEditor::OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint point)
{
    // The cursor is updated first, so it is right even when the move is refused below.
    UpdateLinkCursor(point);
    if (IsLinkPartlySelected())
        return;
    const int mode = GetInteractMode();
    // A press still within the click's distance drags nothing yet.
    const bool dragging = (mode == ModeMoving || mode == ModeResizing) && DragsAt(point);
    // Taken before the base drags, so the segment's box from before the move can be put back
    // afterwards.
    const RememberedSegment lone = dragging ? RememberLoneSegment() : RememberedSegment{};
    // Oriented before the base resizes it, so the resize already follows one axis.
    if (m_linkDrawing && mode == ModeResizing) {
        if (CUMLLineSegment* segment = SelectedSegment())
            OrientNewSegment(segment, PagePoint(point));
    }
    CDiagramEditor::OnMouseMove(modifiers, point);
    if (dragging) {
        RestoreLoneSegment(lone);
        AdjustSelectedLinks();
        // Where the end of a segment being drawn lies now.
        UpdateLinkCursor(point);
        Redraw();
    }
}

void CUMLEditor::FinishSegment(CUMLLineSegment* segment)
{
    CUMLEntityContainer* page = Page();
    if (is_point(*segment)) {
        // Nothing drawn yet: the end keeps following the mouse.
        SetInteractMode(ModeResizing, HitBottomRight);
        return;
    }
    UnselectAll();
    const qv::Rect r = segment->GetRect();
    const qv::Point end{r.right, r.bottom};
    int code = 0;
    CUMLEntity* target =
        FindLinkPoint(end, segment->IsHorizontal() ? kHorizontalSides : kVerticalSides, segment, code);
    if (target != nullptr) {
        // Attached at its end, the link is complete and drawing stops.
        AttachEnd(segment, LinkEnd, target, code, end);
        page->MergeWithPrevious(segment);
        page->ApplyLinkStyle(segment);
        m_linkDrawing = false;
        m_drawnSegment = nullptr;
        Redraw();
        return;
    }
    // The chain goes on with a segment starting at this one's end.
    std::unique_ptr<CDiagramEntity> clone = segment->Clone();
    auto* next = static_cast<CUMLLineSegment*>(clone.get());
    // The next segment starts as a point at this one's end, with no end link and no offsets, and
    // only its start chained to this one.
    next->SetLeft(end.x);
    next->SetTop(end.y);
    next->SetRight(end.x);
    next->SetBottom(end.y);
    next->SetLink(LinkEnd, "");
    next->SetLinkType(LinkEnd, 0);
    next->SetLinkOffset(LinkStart, 0);
    next->SetLinkOffset(LinkEnd, 0);
    // Not a copy for the paste's re-linking: it is a segment of its own.
    next->SetSourceName("");
    next->Select(true);
    page->Add(std::move(clone));
    // The two segments name each other, this one's end meeting the next one's start, as
    // DrawLinkByKeys chains its legs.
    segment->SetLink(LinkEnd, next->GetName());
    segment->SetLinkType(LinkEnd, LinkStart);
    next->SetLink(LinkStart, segment->GetName());
    next->SetLinkType(LinkStart, LinkEnd);
    page->MergeWithPrevious(segment);
    m_drawnSegment = next;
    SetInteractMode(ModeResizing, HitBottomRight);
}

void CUMLEditor::OnLButtonUp(Qt::KeyboardModifiers modifiers, QPoint point)
{
    // Decided before the base release changes the selection or the mode.
    CUMLLineSegment* drawn = m_linkDrawing && SelectedSegment() == m_drawnSegment ? m_drawnSegment : nullptr;
    CDiagramEditor::OnLButtonUp(modifiers, point);
    // FinishSegment dereferences the page, so it runs only when there is one.
    if (drawn != nullptr && Page() != nullptr)
        FinishSegment(drawn);
    const int mode = GetInteractMode();
    if (mode == ModeNone || mode == ModeRubberBand) {
        // No link is being drawn now; one left without an element at an end goes.
        m_linkDrawing = false;
        m_drawnSegment = nullptr;
        DropDanglingLinks();
        Redraw();
    }
    UpdateLinkCursor(point);
}

void CUMLEditor::OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    // A right press on a lone segment that is not attached at both ends removes it before the base
    // canvas sees the press.
    CUMLEntityContainer* page = Page();
    if (page != nullptr && GetSelectCount() == 1) {
        CUMLLineSegment* segment = SelectedSegment();
        if (segment != nullptr && !IsSegmentLinkedAtBothEnds(segment)) {
            // The dangling link (the one being drawn, for one) goes as a whole:
            // the page removes a segment with its chain and marks itself modified.
            page->Remove(segment);
        }
    }
    CDiagramEditor::OnRButtonDown(modifiers, point);
}

void CUMLEditor::OnRButtonUp(Qt::KeyboardModifiers modifiers, QPoint point)
{
    // A right release while drawing only ends the drawing; no popup follows.
    if (m_linkDrawing) {
        m_linkDrawing = false;
        m_drawnSegment = nullptr;
        return;
    }
    if (!ShowSegmentPopup(point))
        CDiagramEditor::OnRButtonUp(modifiers, point);
}

bool CUMLEditor::ShowSegmentPopup(QPoint client)
{
    // The segment popup shows only for a lone selected segment when the click hits its body;
    // anything else goes to the base canvas.
    CUMLLineSegment* segment = GetSelectCount() == 1 ? SelectedSegment() : nullptr;
    if (segment == nullptr || segment->GetHitCode(PagePoint(client)) != HitBody)
        return false;
    ShowObjectPopup(segment, viewport()->mapToGlobal(client));
    return true;
}

qv::CanvasMenuEntries CUMLEditor::ObjectMenuEntries(const CDiagramEntity& obj) const
{
    // A segment gets its own menu; every other object gets the base canvas's menu.
    qv::CanvasMenuEntries entries = dynamic_cast<const CUMLLineSegment*>(&obj) != nullptr
                                        ? segment_menu_entries(static_cast<const CUMLLineSegment&>(obj))
                                        : CDiagramEditor::ObjectMenuEntries(obj);
    // Inside a package every element's menu also leads back out.
    if (IsInPackage()) {
        entries.push_back({});
        entries.push_back({CommandPackageUp, page_menu_caption(CommandPackageUp)});
    }
    return entries;
}

// ------------------------------------------------------------------ keys

bool CUMLEditor::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Backspace counts only with no modifier other than the keypad's.
    if (key == Qt::Key_Backspace && (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier && IsInPackage()) {
        LeavePackage();
        return true;
    }
    // With a link partly selected, every key but Delete is refused, so the chain cannot be pulled
    // apart.
    if (IsLinkPartlySelected() && key != Qt::Key_Delete)
        return false;
    // Escape also drops the start picked for a link drawn by keys.
    if (key == Qt::Key_Escape)
        m_keyLinkStart = nullptr;
    const bool arrow = is_arrow_key(key);
    // Remembered only for arrows, before the base moves the selection.
    const RememberedSegment lone = arrow ? RememberLoneSegment() : RememberedSegment{};
    const bool handled = CDiagramEditor::OnKeyDown(key, modifiers);
    // The base handles the key first; then the lone segment keeps its direction and the links
    // follow the moved elements.
    if (arrow) {
        RestoreLoneSegment(lone);
        AdjustSelectedLinks();
        Redraw();
    }
    if (key == Qt::Key_Escape && m_linkDrawing) {
        // Escape gives up the link being drawn.
        m_linkDrawing = false;
        m_drawnSegment = nullptr;
        DropDanglingLinks();
        Redraw();
    }
    return handled;
}
