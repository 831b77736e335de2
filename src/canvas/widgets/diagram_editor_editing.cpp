// The canvas window's editing: mouse (select, move, resize by marker, place,
// rubber band, page resize), keys, the edit commands, snapping and restraints,
// the popup menus and the coupling with the one shown property dialog.

#include "canvas/widgets/diagram_editor.h"

#include "canvas/diagram_entity.h"
#include "canvas/diagram_entity_container.h"
#include "canvas/edit_step.h"
#include "canvas/entity_command.h"
#include "canvas/entity_hit_code.h"
#include "canvas/widgets/canvas_accessibility.h"
#include "canvas/widgets/canvas_focus_told.h"
#include "canvas/widgets/diagram_menu.h"
#include "canvas/widgets/diagram_property_dlg.h"
#include "canvas/widgets/edit_commands.h"
#include "canvas/widgets/element_faces.h"
#include "canvas/widgets/element_note.h"
#include "foundation/lang_strings.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/menu_by_keys.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Text id looked up through lang_text for the message that ShowProperties shows when more than one
// object is selected.
constexpr int kTextSelectOneObject = 22111;

// One wheel accumulator for every canvas of the program.
int g_wheelAccumulator = 0;

// The kinds of change AlignSelected makes. Each public align or same-size command passes one of
// these.
enum AlignHow { AlignLeft, AlignRight, AlignTop, AlignBottom, SameSize, SameWidth, SameHeight };

// Turns a widget pixel position into a qv::Point, so that it can go through ScreenToVirtual or
// into an entity hit test.
qv::Point to_point(QPoint p)
{
    return {p.x(), p.y()};
}

} // namespace

// ------------------------------------------------------------------ snapping and restraints

int CDiagramEditor::SnapX(double x) const
{
    // Rounds to the nearest multiple of the horizontal grid step by adding half a step before
    // truncating. With a grid of 10, x = 14 gives 1.9, which truncates to 1, so 10; x = 15 gives
    // 2.0, so 20. A grid of zero or less turns snapping off, and x is only truncated.
    const int grid = GetGridSize().cx;
    if (grid <= 0)
        return qv::to_int_truncated(x);
    return qv::to_int_truncated(x / grid + 0.5) * grid;
}

// The same rounding as SnapX, on the vertical grid step.
int CDiagramEditor::SnapY(double y) const
{
    const int grid = GetGridSize().cy;
    if (grid <= 0)
        return qv::to_int_truncated(y);
    return qv::to_int_truncated(y / grid + 0.5) * grid;
}

// Fills in the rectangle that objects must stay inside and returns true. When m_restraint is
// neither of the two modes, it returns false and leaves the outputs as they were. Every restrain
// helper below does nothing when it gets that false.
bool CDiagramEditor::RestraintArea(double& left, double& top, double& right, double& bottom) const
{
    const qv::Size page = GetVirtualSize();
    // The whole page, from the origin to the virtual size.
    if (m_restraint == RestraintVirtual) {
        left = 0;
        top = 0;
        right = page.cx;
        bottom = page.cy;
        return true;
    }
    // The page shrunk by its four margins. A page of 800 by 600 with margins of 20 gives 20,20 to
    // 780,580.
    if (m_restraint == RestraintMargin) {
        left = m_leftMargin;
        top = m_topMargin;
        right = page.cx - m_rightMargin;
        bottom = page.cy - m_bottomMargin;
        return true;
    }
    return false;
}

// The area's edges count as inside. With no restraint, every point is inside. OnLButtonDown uses
// this to refuse to place a new object outside the area.
bool CDiagramEditor::IsOutsideRestraints(qv::Point point) const
{
    double l = 0, t = 0, r = 0, b = 0;
    if (!RestraintArea(l, t, r, b))
        return false;
    // Strict comparisons, so a point exactly on an edge is still allowed.
    return point.x < l || point.y < t || point.x > r || point.y > b;
}

// Clamps each coordinate on its own into the area. ResizeByMarker uses it on the dragged marker
// position, so one side can stop at the edge while the other keeps following the pointer.
void CDiagramEditor::RestrainPoint(double& x, double& y) const
{
    double l = 0, t = 0, r = 0, b = 0;
    if (!RestraintArea(l, t, r, b))
        return;
    x = std::max(x, l);
    x = std::min(x, r);
    y = std::max(y, t);
    y = std::min(y, b);
}

// Shifts the rectangle back into the area and keeps its width and height. Because the checks run
// in order, a rectangle wider than the area ends up flush with the right edge: with an area of
// 0..100, width 150 and left at -10, it becomes 0..150 and then -50..100.
void CDiagramEditor::RestrainRect(double& left, double& top, double& right, double& bottom) const
{
    double L = 0, T = 0, R = 0, B = 0;
    if (!RestraintArea(L, T, R, B))
        return;
    // The sizes are taken as absolute values, so a rectangle stored with right before left keeps
    // its size after the shift too.
    const double w = std::fabs(right - left);
    const double h = std::fabs(bottom - top);
    if (left < L) {
        left = L;
        right = left + w;
    }
    if (top < T) {
        top = T;
        bottom = top + h;
    }
    // These two cases only matter for a rectangle stored reversed. For a normal one, the left and
    // top checks above have already moved the far edge past the boundary.
    if (right < L) {
        right = L;
        left = right + w;
    }
    if (bottom < T) {
        bottom = T;
        top = bottom + h;
    }
    if (right > R) {
        right = R;
        left = right - w;
    }
    if (bottom > B) {
        bottom = B;
        top = bottom - h;
    }
    // The reversed counterparts of the right and bottom checks: the near edge goes onto the far
    // boundary, and the other edge is placed a width or height back from it.
    if (left > R) {
        left = R;
        right = left - w;
    }
    if (top > B) {
        top = B;
        bottom = top - h;
    }
}

// Trims a proposed move so that the bounding box of the whole selection stays inside the restraint
// area. The selected objects then move together by one offset and keep their layout. For example,
// with a left bound of 0, a selection whose left is 5 and dx = -10 gives minX = -5, so dx becomes
// -5 and the selection lands on 0.
void CDiagramEditor::AdjustMoveOffset(double& dx, double& dy) const
{
    double L = 0, T = 0, R = 0, B = 0;
    if (!RestraintArea(L, T, R, B))
        return;
    // The minima start very large and the maxima at zero, so the first selected object sets the
    // minima.
    double minX = 4294967295.0;
    double minY = 4294967295.0;
    double maxX = 0.0;
    double maxY = 0.0;
    // Both edges of each object are included, so a rectangle stored reversed still counts by its
    // true extent.
    for (int i = 0; i < GetObjectCount(); ++i) {
        const CDiagramEntity* obj = GetObject(i);
        if (obj == nullptr || !obj->IsSelected())
            continue;
        minX = std::min({minX, obj->GetLeft() + dx, obj->GetRight() + dx});
        maxX = std::max({maxX, obj->GetLeft() + dx, obj->GetRight() + dx});
        minY = std::min({minY, obj->GetTop() + dy, obj->GetBottom() + dy});
        maxY = std::max({maxY, obj->GetTop() + dy, obj->GetBottom() + dy});
    }
    // The left and top corrections come first, and the right and bottom ones are then taken from
    // them. For a selection larger than the area, the right and bottom edges win.
    if (L > minX)
        dx += L - minX;
    if (T > minY)
        dy += T - minY;
    if (maxX > R)
        dx -= maxX - R;
    if (maxY > B)
        dy -= maxY - B;
}

// ------------------------------------------------------------------ placing

void CDiagramEditor::StartDrawingObject(std::unique_ptr<CDiagramEntity> obj)
{
    // Takes ownership of the template for placing. OnLButtonDown places clones of it, so the
    // template stays for repeated placing. A null template leaves placing mode.
    m_drawObj = std::move(obj);
    if (m_drawObj != nullptr) {
        m_drawing = true;
        m_interactMode = ModeDrawing;
        SetCursorShape(Qt::CrossCursor);
    } else {
        m_drawing = false;
        m_interactMode = ModeNone;
        SetCursorShape(Qt::ArrowCursor);
    }
    // The hint is updated in both cases, so it shows or clears the tool description to match the
    // new mode.
    ShowDrawingToolHint();
    // With an object selected, a reader's focus comes back to it, not to
    // the canvas that describes the tool: the object tells it.
    if (m_drawObj != nullptr)
        qv::canvas_tell_of_focus(*this, DrawingToolHint());
}

// Also clears the pending-click state, so a mode set from outside does not wait for the pointer to
// pass the drag threshold.
void CDiagramEditor::SetInteractMode(int mode, int subMode)
{
    m_interactMode = mode;
    m_subMode = subMode;
    // Without this, a move mode set here could still be held back by a click that is left over
    // from an earlier press.
    m_awaitingDrag = false;
}

// Ends a move, resize, rubber band or page resize. A waiting placing tool survives. Cut, delete
// and undo call this before they change the objects, so m_multiSelObj no longer points at an
// object they may remove.
void CDiagramEditor::EndDrag()
{
    // Idle and placing modes are left alone, so an object that is waiting to be placed is not
    // dropped.
    if (m_interactMode == ModeNone || m_interactMode == ModeDrawing)
        return;
    m_interactMode = ModeNone;
    m_awaitingDrag = false;
    m_subMode = 0;
    m_selectionRect = {};
    m_multiSelObj = nullptr;
    m_selectPage = false;
}

// ------------------------------------------------------------------ mouse

QSize CDiagramEditor::DragOffset(const CDiagramEntity* obj, QPoint point) const
{
    // The offset from the object's top-left corner on screen to the pointer, in screen pixels.
    // MoveByMouse divides it by the zoom. An object drawn at (100,50) and a click at (130,70) give
    // (30,20).
    qv::Rect r = obj->GetRect();
    VirtualToScreen(r);
    // VirtualToScreen normalised it, so left and top are the top-left corner.
    return {point.x() - r.left, point.y() - r.top};
}

// Runs in phases, and each phase checks the mode that the earlier ones left: moving a multiple
// selection, placing the waiting object, selecting by hit test, and then the page edge band or a
// rubber band. The press point and the awaiting-drag flag are recorded last for DragsAt.
void CDiagramEditor::OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    // Any left click ends middle-button panning.
    SetPanning(false);
    qv::Point page = to_point(point);
    ScreenToVirtual(page);
    setFocus(Qt::MouseFocusReason);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);

    // Placing mode is kept so that the placing phase below can see it. Every other mode starts
    // again from none.
    if (m_interactMode != ModeDrawing) {
        m_interactMode = ModeNone;
        m_subMode = 0;
    }
    m_selectPage = false;
    m_multiSelObj = nullptr;

    // Moving a multiple selection by one of its objects.
    if (m_objs != nullptr && GetSelectCount() > 1 && !ctrl) {
        for (int i = 0; i < GetObjectCount(); ++i) {
            CDiagramEntity* obj = GetObject(i);
            // Hit-tested in page coordinates. The loop does not break, so when selected objects
            // overlap, the last match in list order becomes the reference that MoveByMouse moves
            // the others by.
            if (obj != nullptr && obj->GetHitCode(page) == HitBody && obj->IsSelected()) {
                m_interactMode = ModeMoving;
                m_multiSelObj = obj;
                m_deltaPoint = DragOffset(obj, point);
            }
        }
        // The undo snapshot and the side record are taken here, before anything moves, so that
        // EndMoveOrResize can compare against them.
        if (m_interactMode == ModeMoving) {
            SetCursorShape(m_multiSelObj->GetCursor(HitBody));
            SnapshotBeforeMoveOrResize();
        }
    }

    // Placing the waiting object (a placing mode set without one places nothing).
    if (m_interactMode == ModeDrawing && m_drawObj == nullptr)
        m_interactMode = ModeNone;
    // Placing mode is only kept on when a template exists, so a placing mode without one falls
    // through to plain selection.
    if (m_objs != nullptr && m_interactMode == ModeDrawing) {
        // A press outside the restraint area places nothing and returns early, so no rubber band
        // starts either.
        if (IsOutsideRestraints(page)) {
            m_interactMode = ModeNone;
            return;
        }
        // The snapshot comes before the selection change and the addition, so an undo removes the
        // new object and brings back the previous selection.
        m_objs->Snapshot();
        UnselectAll();
        // A clone is placed, so the template stays ready for the next placement.
        std::unique_ptr<CDiagramEntity> obj = m_drawObj->Clone();
        int x = page.x;
        int y = page.y;
        // Only the top-left corner is snapped. The size comes from the object's default size,
        // which is not snapped.
        if (GetSnapToGrid()) {
            x = SnapX(x);
            y = SnapY(y);
        }
        const qv::Size size = obj->GetDefaultSize();
        obj->SetRect(x, y, x + size.cx, y + size.cy);
        obj->Select(true);
        AddObject(std::move(obj));
        m_interactMode = ModeNone;
        // The mode goes back to none, so the selecting phase below runs on this same press.
        m_subMode = HitBottomRight;
    }

    // Selecting, from the top of the z-order down.
    if (m_objs != nullptr && m_interactMode == ModeNone) {
        if (!ctrl)
            UnselectAll();
        // Walks from the end of the list, so where objects overlap, the one later in the list is
        // hit first. The hit test uses the screen rectangle, so markers are measured in pixels at
        // any zoom.
        for (int i = GetObjectCount() - 1; i >= 0; --i) {
            CDiagramEntity* obj = GetObject(i);
            if (obj == nullptr)
                continue;
            qv::Rect rect = obj->GetRect();
            VirtualToScreen(rect);
            // Without Ctrl, a press on empty space has already cleared the selection, and no
            // object matches here.
            const int hit = obj->GetHitCode(to_point(point), rect);
            if (hit == HitNone)
                continue;
            // Ctrl toggles the object's selection and starts no drag. Without Ctrl, the object
            // becomes the only one selected.
            if (!ctrl) {
                UnselectAll();
                obj->Select(true);
            } else {
                obj->Select(!obj->IsSelected());
            }
            // A body hit starts a move with the pointer's offset. A marker hit starts a resize,
            // with the marker's hit code as the sub-mode that ResizeByMarker and OnLButtonUp read.
            if (hit == HitBody && !ctrl) {
                SetCursorShape(obj->GetCursor(HitBody));
                m_interactMode = ModeMoving;
                m_deltaPoint = DragOffset(obj, point);
                if (GetSelectCount() > 1)
                    m_multiSelObj = obj;
            } else if (!ctrl) {
                m_interactMode = ModeResizing;
                m_subMode = hit;
            } else {
                // A Ctrl toggle only changes the selection, so no drag and no snapshot follow.
                m_interactMode = ModeNone;
            }
            break;
        }
        // Only a move or resize takes the before-record. A plain selection change keeps no undo
        // step.
        if (m_interactMode != ModeNone)
            SnapshotBeforeMoveOrResize();
    }

    // The page edge band, or a rubber band.
    if (GetSelectCount() == 0) {
        // This only runs when the press left nothing selected: the page edge band first, and
        // otherwise a rubber band.
        const qv::Size size = GetVirtualSize();
        // The band is the strip m_restraint_band wide inside the right or bottom page edge, both
        // ends included. A page 800 wide with a band of 8 takes x from 792 to 800.
        const bool inBand = (page.x >= size.cx - m_restraint_band && page.x <= size.cx) ||
                            (page.y >= size.cy - m_restraint_band && page.y <= size.cy);
        if (m_resize && inBand) {
            m_selectPage = true;
            const int hit = GetPageHitCode(page);
            // Page hit codes 0 and 1 start no resize. Any other code becomes the sub-mode that
            // ResizePage reads, and the page selection flag lets UpdateCursor show the page marker
            // cursor.
            if (hit != 0 && hit != 1) {
                m_interactMode = ModeResizingPage;
                m_subMode = hit;
                if (m_objs != nullptr)
                    m_objs->Snapshot();
            }
            Redraw();
        }
        // A press in the band that started no page resize still falls through to a rubber band.
        if (m_interactMode == ModeNone) {
            // The band is kept in screen pixels. OnMouseMove shifts its anchor by the scroll, and
            // OnLButtonUp converts it to page coordinates.
            m_selectionRect = {point.x(), point.y(), point.x(), point.y()};
            m_interactMode = ModeRubberBand;
        }
    }

    // What the press took to move or resize stays where it is until the
    // pointer drags it: a click (the first of a double click, too) moves
    // nothing, not even onto the grid.
    m_pressPoint = point;
    // Only moves and resizes wait for the threshold. A rubber band or page resize follows the
    // pointer at once.
    m_awaitingDrag = m_interactMode == ModeMoving || m_interactMode == ModeResizing;
    if (m_interactMode != ModeNone)
        Redraw();
}

// Returns whether the pointer has left the click zone around the press. The zone is the platform's
// double-click distance on each axis. With a distance of 4, a move of (3,3) is still a click and
// (5,0) starts the drag. Once it has been exceeded, the flag stays cleared for the rest of the
// press, even if the pointer comes back.
bool CDiagramEditor::DragsAt(QPoint point)
{
    if (m_awaitingDrag) {
        const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        const QPoint travel = point - m_pressPoint;
        m_awaitingDrag = std::abs(travel.x()) <= distance && std::abs(travel.y()) <= distance;
    }
    return !m_awaitingDrag;
}

// With no drag, in placing mode, or below the threshold, the pointer only updates the cursor.
// Every other mode works on the page position and scrolls the view when the pointer nears its
// edge.
void CDiagramEditor::OnMouseMove(Qt::KeyboardModifiers /*modifiers*/, QPoint point)
{
    m_lastMousePos = point;
    if (m_interactMode == ModeNone || m_interactMode == ModeDrawing || !DragsAt(point)) {
        SetCursorShape(UpdateCursor());
        return;
    }
    qv::Point page = to_point(point);
    ScreenToVirtual(page);
    switch (m_interactMode) {
    case ModeResizingPage:
        ResizePage(page);
        AutoScroll(point);
        break;
    case ModeResizing:
        ResizeByMarker(page);
        AutoScroll(point);
        Redraw();
        break;
    case ModeMoving:
        MoveByMouse(page);
        AutoScroll(point);
        Redraw();
        break;
    case ModeRubberBand: {
        // AutoScroll returns how far the view scrolled. The anchor corner moves back by that much,
        // so it stays on the same page point while the free corner follows the pointer.
        const qv::Size scrolled = AutoScroll(point);
        m_selectionRect.left -= scrolled.cx;
        m_selectionRect.top -= scrolled.cy;
        m_selectionRect.right = point.x();
        m_selectionRect.bottom = point.y();
        Redraw();
        break;
    }
    default:
        break;
    }
}

// Moves the right and bottom page edges to the pointer, snapped to the grid when snapping is on.
// The page never gets smaller than the objects' extent, and in margin mode not smaller than the
// extent plus the margins.
void CDiagramEditor::ResizePage(qv::Point page)
{
    if (m_objs == nullptr)
        return;
    if (GetSnapToGrid()) {
        page.x = SnapX(page.x);
        page.y = SnapY(page.y);
    }
    // Keeps the page at least 1 by 1, even with the pointer above or left of the origin.
    page.x = std::max(page.x, 1);
    page.y = std::max(page.y, 1);
    qv::Size size = GetVirtualSize();
    // Only the right and bottom edges follow the pointer. A top-right hit only changes the width
    // and a bottom-left hit only changes the height, because the page's origin is fixed.
    switch (m_subMode) {
    case HitTopRight:
    case HitRightMiddle:
        size.cx = page.x;
        break;
    case HitBottomRight:
        size.cx = page.x;
        size.cy = page.y;
        break;
    case HitBottomMiddle:
    case HitBottomLeft:
        size.cy = page.y;
        break;
    default:
        break;
    }
    const qv::Size extent = GetObjectsExtent();
    if (m_restraint == RestraintVirtual) {
        size.cx = std::max(size.cx, extent.cx);
        size.cy = std::max(size.cy, extent.cy);
    } else if (m_restraint == RestraintMargin) {
        // In margin mode, the right margin is added to the extent, and the size can never be less
        // than the two margins together. With a right margin of 20 and an extent 500 wide, the
        // width stays at least 520.
        size.cx = std::max({size.cx, extent.cx + m_rightMargin, m_leftMargin + m_rightMargin});
        size.cy = std::max({size.cy, extent.cy + m_bottomMargin, m_topMargin + m_bottomMargin});
    }
    SetVirtualSize(size);
}

// Resizes only the object that GetSelectedObject returns. The side or corner under the marker
// follows the pointer, and the opposite sides stay fixed.
void CDiagramEditor::ResizeByMarker(qv::Point page)
{
    CDiagramEntity* obj = GetSelectedObject();
    if (obj == nullptr)
        return;
    double x = page.x;
    double y = page.y;
    if (GetSnapToGrid()) {
        x = SnapX(page.x);
        y = SnapY(page.y);
    }
    // A limit of -1 on an axis means no limit on that axis.
    const qv::Size minimum = obj->GetMinimumSize();
    const qv::Size maximum = obj->GetMaximumSize();
    const double left = obj->GetLeft();
    const double top = obj->GetTop();
    const double right = obj->GetRight();
    const double bottom = obj->GetBottom();
    // Clamps of the moving coordinate against the fixed opposite side.
    auto clampFromTop = [&] {
        // Each clamp measures the moving coordinate against the fixed opposite side. With top =
        // 100, a minimum height of 20 and the bottom marker dragged to 110, y becomes 120.
        if (minimum.cy != -1 && y - top < minimum.cy)
            y = top + minimum.cy;
    };
    auto clampFromBottom = [&] {
        if (minimum.cy != -1 && bottom - y < minimum.cy)
            y = bottom - minimum.cy;
    };
    auto clampFromLeft = [&] {
        if (minimum.cx != -1 && x - left < minimum.cx)
            x = left + minimum.cx;
    };
    auto clampFromRight = [&] {
        if (minimum.cx != -1 && right - x < minimum.cx)
            x = right - minimum.cx;
    };
    auto maxFromTop = [&] {
        if (maximum.cy != -1 && y - top > maximum.cy)
            y = top + maximum.cy;
    };
    auto maxFromBottom = [&] {
        if (maximum.cy != -1 && bottom - y > maximum.cy)
            y = bottom - maximum.cy;
    };
    auto maxFromLeft = [&] {
        if (maximum.cx != -1 && x - left > maximum.cx)
            x = left + maximum.cx;
    };
    auto maxFromRight = [&] {
        if (maximum.cx != -1 && right - x > maximum.cx)
            x = right - maximum.cx;
    };
    // Minimum clamps run before maximum clamps, so if an object's minimum were larger than its
    // maximum, the maximum would win.
    switch (m_subMode) {
    case HitBottomMiddle:
        clampFromTop();
        maxFromTop();
        break;
    case HitTopMiddle:
        clampFromBottom();
        maxFromBottom();
        break;
    case HitLeftMiddle:
        clampFromRight();
        maxFromRight();
        break;
    case HitRightMiddle:
        clampFromLeft();
        maxFromLeft();
        break;
    case HitTopLeft:
        clampFromBottom();
        clampFromRight();
        maxFromBottom();
        maxFromRight();
        break;
    case HitTopRight:
        clampFromBottom();
        clampFromLeft();
        maxFromBottom();
        maxFromLeft();
        break;
    case HitBottomLeft:
        clampFromTop();
        clampFromRight();
        maxFromTop();
        maxFromRight();
        break;
    case HitBottomRight:
        clampFromTop();
        clampFromLeft();
        maxFromTop();
        maxFromLeft();
        break;
    // A hit code that is not a marker leaves the object unchanged.
    default:
        return;
    }
    // The restraint runs after the size clamps, so at the area's edge it wins over the minimum
    // size.
    RestrainPoint(x, y);
    // Each case passes the moved coordinates for its own sides and the stored values for the fixed
    // ones.
    switch (m_subMode) {
    case HitBottomMiddle:
        obj->SetRect(left, top, right, y);
        break;
    case HitTopMiddle:
        obj->SetRect(left, y, right, bottom);
        break;
    case HitLeftMiddle:
        obj->SetRect(x, top, right, bottom);
        break;
    case HitRightMiddle:
        obj->SetRect(left, top, x, bottom);
        break;
    case HitTopLeft:
        obj->SetRect(x, y, right, bottom);
        break;
    case HitTopRight:
        obj->SetRect(left, y, x, bottom);
        break;
    case HitBottomLeft:
        obj->SetRect(x, top, right, y);
        break;
    case HitBottomRight:
        obj->SetRect(left, top, x, y);
        break;
    default:
        break;
    }
}

// Places the selection so that the point where it was grabbed stays under the pointer. The screen
// grab offset is turned into page units: at zoom 2, an offset of (30,20) becomes (15,10), so a
// pointer at page (200,100) puts the top-left corner at (185,90).
void CDiagramEditor::MoveByMouse(qv::Point page)
{
    const int offsetX = qv::to_int_rounded(m_deltaPoint.width() / m_zoom);
    const int offsetY = qv::to_int_rounded(m_deltaPoint.height() / m_zoom);
    double x = page.x - offsetX;
    double y = page.y - offsetY;
    if (GetSnapToGrid()) {
        x = SnapX(qv::to_int_truncated(x));
        y = SnapY(qv::to_int_truncated(y));
    }
    // A multiple selection moves by one delta: the reference's movement, trimmed for the whole
    // selection. The reference is placed by SetRect and the others by MoveRect, so their relative
    // layout is kept.
    if (m_multiSelObj != nullptr) {
        double dx = x - m_multiSelObj->GetLeft();
        double dy = y - m_multiSelObj->GetTop();
        AdjustMoveOffset(dx, dy);
        CDiagramEntity* reference = m_multiSelObj;
        reference->SetRect(reference->GetLeft() + dx, reference->GetTop() + dy, reference->GetRight() + dx,
                           reference->GetBottom() + dy);
        for (int i = 0; i < GetObjectCount(); ++i) {
            CDiagramEntity* obj = GetObject(i);
            if (obj != nullptr && obj != reference && obj->IsSelected())
                obj->MoveRect(dx, dy);
        }
        return;
    }
    // A single object keeps its size and is pushed back inside the area by RestrainRect.
    CDiagramEntity* obj = GetSelectedObject();
    if (obj == nullptr)
        return;
    const double width = obj->GetRight() - obj->GetLeft();
    const double height = obj->GetBottom() - obj->GetTop();
    double left = x;
    double top = y;
    double right = left + width;
    double bottom = top + height;
    RestrainRect(left, top, right, bottom);
    obj->SetRect(left, top, right, bottom);
}

// Finishes whatever the press began. A move or resize is snapped and compared with its
// before-record, a rubber band selects what lies inside it, and the placing mode either stays for
// the next placement or ends.
void CDiagramEditor::OnLButtonUp(Qt::KeyboardModifiers /*modifiers*/, QPoint /*point*/)
{
    // A press that never dragged was a click: the release snaps nothing.
    const bool clicked = m_awaitingDrag;
    // Cleared here so the next press starts with no click state left over.
    m_awaitingDrag = false;
    if (m_objs != nullptr) {
        // A press that never passed the drag threshold is not snapped, so a click never moves an
        // object onto the grid.
        const bool snap = GetSnapToGrid() && !clicked;
        if (m_interactMode == ModeMoving) {
            // A click skips the whole loop, so no selected object is written back.
            for (int i = 0; i < GetObjectCount() && !clicked; ++i) {
                CDiagramEntity* obj = GetObject(i);
                if (obj == nullptr || !obj->IsSelected())
                    continue;
                qv::Rect r = obj->GetRect();
                if (snap) {
                    const int w = r.Width();
                    const int h = r.Height();
                    // Snaps the top-left corner and keeps the integer width and height, so a moved
                    // object keeps its size on the grid.
                    r.left = SnapX(obj->GetLeft());
                    r.top = SnapY(obj->GetTop());
                    r.right = r.left + w;
                    r.bottom = r.top + h;
                }
                SetObjectRect(obj, r);
            }
            EndMoveOrResize();
        } else if (m_interactMode == ModeResizing) {
            // A snapped resize only snaps the sides that the marker moved. The opposite sides keep
            // their position, even off the grid.
            if (snap) {
                for (int i = 0; i < GetObjectCount(); ++i) {
                    CDiagramEntity* obj = GetObject(i);
                    if (obj == nullptr || !obj->IsSelected())
                        continue;
                    qv::Rect r = obj->GetRect();
                    const int left = SnapX(obj->GetLeft());
                    const int right = SnapX(obj->GetRight());
                    const int top = SnapY(obj->GetTop());
                    const int bottom = SnapY(obj->GetBottom());
                    // The corner marker codes appear in two tests each, so a corner snaps both of
                    // its sides.
                    const int m = m_subMode;
                    if (m == HitTopLeft || m == HitBottomLeft || m == HitLeftMiddle)
                        r.left = left;
                    if (m == HitTopLeft || m == HitTopMiddle || m == HitTopRight)
                        r.top = top;
                    if (m == HitTopRight || m == HitBottomRight || m == HitRightMiddle)
                        r.right = right;
                    if (m == HitBottomLeft || m == HitBottomMiddle || m == HitBottomRight)
                        r.bottom = bottom;
                    obj->SetRect(r);
                }
            }
            EndMoveOrResize();
        } else if (m_interactMode == ModeRubberBand) {
            // The rubber band replaces the selection rather than adding to it.
            UnselectAll();
            qv::Rect band = m_selectionRect;
            ScreenRectToVirtual(band);
            // A band of zero size is a click on empty space. It grows by one unit each way so
            // BodyInRect can still catch an object under the point: (50,50) becomes 49,49 to
            // 51,51.
            if (band.TopLeft() == band.BottomRight())
                band = {band.left - 1, band.top - 1, band.right + 1, band.bottom + 1};
            for (int i = 0; i < GetObjectCount(); ++i) {
                CDiagramEntity* obj = GetObject(i);
                if (obj != nullptr && obj->BodyInRect(band))
                    obj->Select(true);
            }
        }
    }
    Redraw();
    // With repeated placing on and a template waiting, the canvas goes back to placing mode.
    // Otherwise placing ends after one object.
    if (m_placeRepeatedly && m_drawing && m_drawObj != nullptr) {
        m_interactMode = ModeDrawing;
    } else {
        m_interactMode = ModeNone;
        m_drawing = false;
    }
    m_subMode = 0;
    m_selectionRect = {};
    ShowDrawingToolHint();
    // The shown property dialog follows the selection that the release left.
    SyncPropertyDialog();
}

// Every object's sides, in list order. SnapshotBeforeMoveOrResize records these and
// EndMoveOrResize compares against them, so even a fractional change counts as a move.
std::vector<std::array<double, 4>> CDiagramEditor::ObjectSides() const
{
    std::vector<std::array<double, 4>> sides;
    for (int i = 0; i < GetObjectCount(); ++i)
        if (const CDiagramEntity* obj = GetObject(i))
            sides.push_back({obj->GetLeft(), obj->GetTop(), obj->GetRight(), obj->GetBottom()});
    return sides;
}

// Must be called with a container present. The undo size is recorded after the snapshot, so it
// counts the step just taken.
void CDiagramEditor::SnapshotBeforeMoveOrResize()
{
    m_objs->Snapshot();
    m_sidesBeforeMove = ObjectSides();
    m_undoBeforeMove = m_objs->GetUndo().size();
}

// Decides whether the press produced an undo step and a modified page.
void CDiagramEditor::EndMoveOrResize()
{
    // A press and release that moved nothing (a click that selects, the first
    // click of the double click that opens the properties) is no change: the
    // page stays unmodified and keeps no undo step for it.
    if (ObjectSides() != m_sidesBeforeMove)
        m_objs->SetModified(true);
    else if (m_objs->GetUndo().size() == m_undoBeforeMove && m_undoBeforeMove > 0)
        m_objs->GetUndo().pop_back();
    // Cleared so the next comparison starts from a fresh record.
    m_sidesBeforeMove.clear();
}

// The first press of the double click moved nothing, so its snapshot has already been dropped
// before the properties open.
void CDiagramEditor::OnLButtonDblClk(Qt::KeyboardModifiers /*modifiers*/, QPoint /*point*/)
{
    ShowProperties();
}

// Right-clicking an unselected object makes it the only one selected. Right-clicking an already
// selected object keeps a multiple selection for the popup. Either way, placing ends.
void CDiagramEditor::OnRButtonDown(Qt::KeyboardModifiers /*modifiers*/, QPoint point)
{
    SetPanning(false);
    if (m_objs != nullptr) {
        qv::Point page = to_point(point);
        ScreenToVirtual(page);
        for (int i = 0; i < GetObjectCount(); ++i) {
            CDiagramEntity* obj = GetObject(i);
            // The loop does not stop at the first match, so with overlapping unselected objects,
            // the last match in list order stays selected.
            if (obj != nullptr && obj->GetHitCode(page) == HitBody && !obj->IsSelected()) {
                UnselectAll();
                obj->Select(true);
            }
        }
        Redraw();
    }
    // A right click ends placing as well as any drag.
    m_interactMode = ModeNone;
    m_drawing = false;
    ShowDrawingToolHint();
}

// The object menu opens only when exactly one object is selected and the pointer is on its body.
// Every other case gets the page menu, at the pointer's screen position.
void CDiagramEditor::OnRButtonUp(Qt::KeyboardModifiers /*modifiers*/, QPoint point)
{
    const QPoint screen = viewport()->mapToGlobal(point);
    qv::Point page = to_point(point);
    ScreenToVirtual(page);
    if (GetSelectCount() == 1) {
        CDiagramEntity* obj = GetSelectedObject();
        if (obj != nullptr && obj->GetHitCode(page) == HitBody) {
            ShowObjectPopup(obj, screen);
            return;
        }
    }
    ShowPopup(screen);
}

void CDiagramEditor::OnMButtonDown(Qt::KeyboardModifiers /*modifiers*/, QPoint point)
{
    // The middle button toggles panning. Panning only starts when a scroll bar is shown, and its
    // origin is what UpdateCursor measures the pointer direction from.
    if (m_panning) {
        SetPanning(false);
    } else if (GetScrollInfo(Qt::Horizontal).shown || GetScrollInfo(Qt::Vertical).shown) {
        m_panOrigin = point;
        SetPanning(true);
    }
    Redraw();
}

// In scrolling mode, wheel deltas build up in whole steps of 120, so two deltas of 60 scroll one
// step and a positive delta scrolls up. The build-up is only used when the vertical bar is shown
// and has a range. In any other mode, each wheel event zooms by one step, and a negative delta
// zooms in.
void CDiagramEditor::OnMouseWheel(int delta, QPoint /*point*/)
{
    if (m_scrollWheelMode == 0) {
        g_wheelAccumulator += delta;
        const int notches = g_wheelAccumulator / 120;
        const ScrollInfo bar = GetScrollInfo(Qt::Vertical);
        // Until the bar is shown with a range, the accumulator keeps everything it has received.
        if (bar.shown && bar.max != 0) {
            g_wheelAccumulator -= notches * 120;
            SetVScroll(bar.pos - notches);
            Redraw();
        }
    } else {
        // SetZoom receives the new value as it is, so any bound on the zoom is up to SetZoom.
        SetZoom(delta < 0 ? m_zoom + m_zoomStep : m_zoom - m_zoomStep);
    }
}

void CDiagramEditor::OnKillFocus()
{
    SetPanning(false);
}

// Picks the cursor for the last mouse position. While panning, it shows the direction from the pan
// origin, with 16 pixels of dead zone. Otherwise it shows a marker cursor of a selected object,
// then a page marker cursor while the page is selected. Nullopt lets the viewport fall back to its
// default cursor.
std::optional<Qt::CursorShape> CDiagramEditor::UpdateCursor() const
{
    const QPoint client = m_lastMousePos;
    if (m_panning) {
        const int x = client.x();
        const int y = client.y();
        const int ax = m_panOrigin.x();
        const int ay = m_panOrigin.y();
        // The y axis grows downward, so right and down gives the forward diagonal. Inside the
        // horizontal dead zone, the vertical cursor shows even when y is also inside its dead
        // zone.
        if (x > ax + 16) {
            if (y > ay + 16)
                return Qt::SizeFDiagCursor;
            if (y < ay - 16)
                return Qt::SizeBDiagCursor;
            return Qt::SizeHorCursor;
        }
        if (x < ax - 16) {
            if (y > ay + 16)
                return Qt::SizeBDiagCursor;
            if (y < ay - 16)
                return Qt::SizeFDiagCursor;
            return Qt::SizeHorCursor;
        }
        return Qt::SizeVerCursor;
    }
    if (m_interactMode == ModeDrawing)
        return Qt::CrossCursor;
    if (m_objs == nullptr)
        return std::nullopt;
    std::optional<Qt::CursorShape> cursor;
    // All selected objects are tested, so where their markers overlap, the last one in list order
    // decides.
    for (int i = 0; i < GetObjectCount(); ++i) {
        const CDiagramEntity* obj = GetObject(i);
        if (obj == nullptr || !obj->IsSelected())
            continue;
        qv::Rect rect = obj->GetRect();
        VirtualToScreen(rect);
        const int hit = obj->GetHitCode(to_point(client), rect);
        if (hit != HitNone && hit != HitBody)
            cursor = obj->GetCursor(hit);
    }
    if (cursor)
        return cursor;
    qv::Point page = to_point(client);
    ScreenToVirtual(page);
    const int hit = GetPageHitCode(page);
    // The page cursor only shows while the page is selected, and only for hit codes above 1, the
    // codes that OnLButtonDown lets resize the page.
    if (hit > 1 && m_selectPage)
        return GetPageCursor(hit);
    return std::nullopt;
}

// Nullopt unsets the cursor rather than setting a fixed shape, so the viewport's default cursor
// returns.
void CDiagramEditor::SetCursorShape(std::optional<Qt::CursorShape> shape)
{
    if (shape)
        viewport()->setCursor(*shape);
    else
        viewport()->unsetCursor();
}

// ------------------------------------------------------------------ keys

bool CDiagramEditor::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Any key ends middle-button panning, even a key that m_keyFlags leaves to the widget.
    SetPanning(false);
    // With no key groups enabled, every key goes back to the widget unhandled.
    if (m_keyFlags == 0)
        return false;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    bool handled = false;

    // Enter or Ctrl+Enter finishes an insert command where a click would:
    // while an object waits, they place it rather than open properties.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter counts only with no modifiers other than Ctrl or the keypad flag, and Ctrl only when
    // the Ctrl keys are enabled. Otherwise Enter falls through to the normal handling.
    if (enter && IsDrawingObject() && (modifiers & ~(Qt::ControlModifier | Qt::KeypadModifier)) == Qt::NoModifier &&
        (!ctrl || (m_keyFlags & KeyCtrl) != 0))
        return PlaceDrawingObjectInView();

    if (m_objs != nullptr) {
        // One step is one screen pixel in page units, or one screen grid cell with snapping on. At
        // zoom 2 with a grid of 10, an arrow moves 5.
        double stepX = 1.0 / m_zoom;
        double stepY = 1.0 / m_zoom;
        if (GetSnapToGrid()) {
            stepX = GetGridSize().cx / m_zoom;
            stepY = GetGridSize().cy / m_zoom;
        }
        auto step = [&](double dx, double dy) {
            if (shift)
                ResizeSelection(dx, dy);
            else
                MoveSelection(dx, dy);
        };
        // Every branch that does not match sets this back to false, so an unknown key still goes
        // to the widget.
        handled = true;
        const bool arrows = (m_keyFlags & KeyArrow) != 0;
        const bool ctrlKeys = (m_keyFlags & KeyCtrl) != 0 && ctrl;
        const bool pages = (m_keyFlags & KeyPgUpDown) != 0;
        // The first enabled branch that matches wins. Shift changes arrows to resize, Delete to
        // cut, Insert to paste, and Tab to go backwards.
        if (arrows && key == Qt::Key_Down)
            step(0, stepY);
        else if (arrows && key == Qt::Key_Up)
            step(0, -stepY);
        else if (arrows && key == Qt::Key_Left)
            step(-stepX, 0);
        else if (arrows && key == Qt::Key_Right)
            step(stepX, 0);
        else if ((m_keyFlags & KeyDelete) != 0 && key == Qt::Key_Delete)
            shift ? Cut() : DeleteAllSelected();
        else if ((m_keyFlags & KeyInsert) != 0 && key == Qt::Key_Insert)
            shift ? Paste() : DuplicateSelected();
        else if (!ctrl && (key == Qt::Key_Tab || key == Qt::Key_Backtab))
            SelectNextObject(shift || key == Qt::Key_Backtab);
        else if (ctrlKeys && (key == Qt::Key_Return || key == Qt::Key_Enter))
            ShowProperties();
        else if (ctrlKeys && key == Qt::Key_A)
            SelectAll();
        else if (ctrlKeys && key == Qt::Key_X)
            Cut();
        else if (ctrlKeys && key == Qt::Key_V)
            Paste();
        else if (ctrlKeys && key == Qt::Key_C)
            Copy();
        else if (ctrlKeys && key == Qt::Key_Z)
            Undo();
        else if (pages && ctrl && key == Qt::Key_PageDown)
            SendSelectedToBack();
        else if (pages && ctrl && key == Qt::Key_PageUp)
            BringSelectedToFront();
        else if (pages && key == Qt::Key_PageDown)
            MoveSelectedDown();
        else if (pages && key == Qt::Key_PageUp)
            MoveSelectedUp();
        else
            handled = false;
        // Redraws after any key while a container is present, whether or not the key was handled.
        Redraw();
    }

    // Escape and the keypad zoom keys work even without a container.
    if ((m_keyFlags & KeyEscape) != 0 && key == Qt::Key_Escape) {
        if (m_interactMode == ModeDrawing || m_drawing)
            LeaveDrawingTool();
        m_interactMode = ModeNone;
        m_drawing = false;
        handled = true;
    } else if ((m_keyFlags & KeyPlusMinus) != 0 && keypad && key == Qt::Key_Plus) {
        SetZoom(m_zoom + m_zoomStep);
        handled = true;
    } else if ((m_keyFlags & KeyPlusMinus) != 0 && keypad && key == Qt::Key_Minus) {
        SetZoom(m_zoom - m_zoomStep);
        handled = true;
    }
    // The caller passes an unhandled key on to the base widget.
    return handled;
}

// Moves each selected object by the offset as trimmed for the whole selection. Each object is then
// snapped on its own, held in the area, and stored with integer sides.
void CDiagramEditor::MoveSelection(double dx, double dy)
{
    // Trimmed before the snapshot, so the step records the objects as they were before the key.
    AdjustMoveOffset(dx, dy);
    m_objs->Snapshot();
    const bool snap = GetSnapToGrid();
    for (int i = 0; i < GetObjectCount(); ++i) {
        CDiagramEntity* obj = GetObject(i);
        if (obj == nullptr || !obj->IsSelected())
            continue;
        const double width = obj->GetRight() - obj->GetLeft();
        const double height = obj->GetBottom() - obj->GetTop();
        double left = obj->GetLeft() + dx;
        double top = obj->GetTop() + dy;
        // The top-left corner is snapped from the moved position, so one arrow step smaller than a
        // grid cell can round back to the same cell.
        if (snap) {
            left = SnapX(qv::to_int_truncated(left));
            top = SnapY(qv::to_int_truncated(top));
        }
        double right = left + width;
        double bottom = top + height;
        RestrainRect(left, top, right, bottom);
        // Rounded to whole units, so a fractional step at high zoom may leave an object where it
        // was.
        SetObjectRect(obj, {qv::to_int_rounded(left), qv::to_int_rounded(top), qv::to_int_rounded(right),
                            qv::to_int_rounded(bottom)});
    }
    m_objs->SetModified(true);
}

// Moves the right and bottom sides of every selected object and keeps left and top fixed. The
// offset is trimmed the same way a move of the whole selection would be.
void CDiagramEditor::ResizeSelection(double dx, double dy)
{
    m_objs->Snapshot();
    // Unlike MoveSelection, here the snapshot comes before the trim. The trim does not touch the
    // objects, so the recorded state is the same either way.
    AdjustMoveOffset(dx, dy);
    const bool snap = GetSnapToGrid();
    for (int i = 0; i < GetObjectCount(); ++i) {
        CDiagramEntity* obj = GetObject(i);
        if (obj == nullptr || !obj->IsSelected())
            continue;
        // Snapping rounds the moved right and bottom sides to the grid. No minimum or maximum size
        // is applied here.
        double right = obj->GetRight() + dx;
        double bottom = obj->GetBottom() + dy;
        if (snap) {
            right = SnapX(right);
            bottom = SnapY(bottom);
        }
        obj->SetRect(obj->GetLeft(), obj->GetTop(), right, bottom);
    }
    m_objs->SetModified(true);
}

// ------------------------------------------------------------------ edit commands

void CDiagramEditor::Cut()
{
    // Every edit command does nothing without a container.
    if (m_objs == nullptr)
        return;
    EndDrag();
    // Asked before the snapshot and the copy: a refused cut changes neither.
    if (!m_objs->SnapshotBeforeRemoving(m_objs->LeavingWithSelection()))
        return;
    // Copied only after the removal was allowed, so a refused cut does not replace the clipboard
    // content.
    m_objs->CopyAllSelected();
    DeleteAllSelected();
}

void CDiagramEditor::Copy()
{
    // Copy changes no object, yet it still takes a snapshot.
    if (m_objs == nullptr)
        return;
    m_objs->Snapshot();
    m_objs->CopyAllSelected();
}

void CDiagramEditor::Paste()
{
    if (m_objs == nullptr)
        return;
    m_objs->Snapshot();
    // The selection is cleared first, so afterwards only what the container's Paste selects is
    // selected.
    m_objs->UnselectAll();
    m_objs->Paste();
    Redraw();
}

void CDiagramEditor::Undo()
{
    if (m_objs == nullptr)
        return;
    // Ends a drag first, because the undo can replace the objects that the drag state points at.
    EndDrag();
    m_objs->Undo();
    Redraw();
}

void CDiagramEditor::Group()
{
    if (m_objs == nullptr)
        return;
    m_objs->Snapshot();
    m_objs->Group();
    Redraw();
}

void CDiagramEditor::Ungroup()
{
    if (m_objs == nullptr)
        return;
    m_objs->Snapshot();
    m_objs->Ungroup();
    Redraw();
}

void CDiagramEditor::SelectAll()
{
    if (m_objs == nullptr)
        return;
    m_objs->SelectAll();
    Redraw();
}

void CDiagramEditor::UnselectAll()
{
    if (m_objs != nullptr)
        m_objs->UnselectAll();
}

void CDiagramEditor::DeleteAllSelected()
{
    if (m_objs == nullptr)
        return;
    // Ends any drag before the objects go.
    EndDrag();
    // The container asks whether the selected objects may leave. A refusal leaves the objects, the
    // undo stack and the selection unchanged.
    if (!m_objs->SnapshotBeforeRemoving(m_objs->LeavingWithSelection()))
        return;
    m_objs->RemoveAllSelected();
    Redraw();
}

void CDiagramEditor::DuplicateSelected()
{
    // Needs exactly one selected object. With more or none, nothing happens.
    if (m_objs == nullptr || GetSelectCount() != 1)
        return;
    CDiagramEntity* obj = GetSelectedObject();
    m_objs->Snapshot();
    m_objs->Duplicate(obj);
    // The original is unselected after the container has made its copy.
    obj->Select(false);
    Redraw();
}

// The z-order commands act only on a single selection, and they take no undo snapshot here.
void CDiagramEditor::MoveSelectedUp()
{
    if (m_objs == nullptr || GetSelectCount() != 1)
        return;
    m_objs->Up(GetSelectedObject());
    Redraw();
}

void CDiagramEditor::MoveSelectedDown()
{
    if (m_objs == nullptr || GetSelectCount() != 1)
        return;
    m_objs->Down(GetSelectedObject());
    Redraw();
}

void CDiagramEditor::BringSelectedToFront()
{
    if (m_objs == nullptr || GetSelectCount() != 1)
        return;
    m_objs->Front(GetSelectedObject());
    Redraw();
}

void CDiagramEditor::SendSelectedToBack()
{
    if (m_objs == nullptr || GetSelectCount() != 1)
        return;
    m_objs->Bottom(GetSelectedObject());
    Redraw();
}

// Lines up, or sizes, every selected object against the one that GetSelectedObject returns. The
// reference is also in the loop, and the change leaves it as it was. Needs at least two selected
// objects.
void CDiagramEditor::AlignSelected(int how)
{
    if (m_objs == nullptr || GetSelectCount() < 2)
        return;
    m_objs->Snapshot();
    // The reference's sides are copied before the loop, so moving objects in the loop cannot
    // change the target values.
    const CDiagramEntity* reference = GetSelectedObject();
    const double L = reference->GetLeft();
    const double T = reference->GetTop();
    const double R = reference->GetRight();
    const double B = reference->GetBottom();
    const double W = R - L;
    const double H = B - T;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CDiagramEntity* obj = GetObject(i);
        if (obj == nullptr || !obj->IsSelected())
            continue;
        const double l = obj->GetLeft();
        const double t = obj->GetTop();
        const double r = obj->GetRight();
        const double b = obj->GetBottom();
        // Each alignment keeps the object's own width and height. With a right edge of 300, an
        // object at 100..150 becomes 250..300. The size commands keep the top-left corner.
        switch (how) {
        case AlignLeft:
            obj->SetRect(L, t, L + (r - l), b);
            break;
        // The width is measured from the stored sides, so a rectangle stored reversed keeps its
        // orientation.
        case AlignRight:
            obj->SetRect(R - (r - l), t, R, b);
            break;
        case AlignTop:
            obj->SetRect(l, T, r, T + (b - t));
            break;
        case AlignBottom:
            obj->SetRect(l, B - (b - t), r, B);
            break;
        case SameSize:
            obj->SetRect(l, t, l + W, t + H);
            break;
        case SameWidth:
            obj->SetRect(l, t, l + W, b);
            break;
        case SameHeight:
            obj->SetRect(l, t, r, t + H);
            break;
        default:
            break;
        }
    }
    // The page is marked changed without comparing sides, even when every object was already
    // aligned.
    m_objs->SetModified(true);
    Redraw();
}

void CDiagramEditor::LeftAlignSelected()
{
    AlignSelected(AlignLeft);
}

void CDiagramEditor::RightAlignSelected()
{
    AlignSelected(AlignRight);
}

void CDiagramEditor::TopAlignSelected()
{
    AlignSelected(AlignTop);
}

void CDiagramEditor::BottomAlignSelected()
{
    AlignSelected(AlignBottom);
}

void CDiagramEditor::MakeSameSizeSelected()
{
    AlignSelected(SameSize);
}

void CDiagramEditor::MakeSameWidthSelected()
{
    AlignSelected(SameWidth);
}

void CDiagramEditor::MakeSameHeightSelected()
{
    AlignSelected(SameHeight);
}

void CDiagramEditor::OnCommand(unsigned command)
{
    // Ids inside the object command range go to the objects. The rest are page edit commands, and
    // any other id is ignored.
    if (command >= qv::kFirstObjectCommand && command <= qv::kLastObjectCommand) {
        OnObjectCommand(command);
        return;
    }
    switch (command) {
    case CommandEditCut:
        Cut();
        break;
    case CommandEditCopy:
        Copy();
        break;
    case CommandEditPaste:
        Paste();
        break;
    case CommandEditGroup:
        Group();
        break;
    case CommandEditUngroup:
        Ungroup();
        break;
    default:
        break;
    }
}

void CDiagramEditor::OnObjectCommand(unsigned command)
{
    // Cut asks the container first whether the selection may leave, as Cut and DeleteAllSelected
    // do. Every other command runs inside an EditStep that lives until the objects have handled
    // it.
    if (m_objs == nullptr)
        return;
    if (command == CommandCut) {
        EndDrag();
        if (!m_objs->SnapshotBeforeRemoving(m_objs->LeavingWithSelection()))
            return;
        m_objs->SendMessageToObjects(command, true, nullptr, this);
    } else {
        // One undo step when the command changes the page; one that changes
        // nothing (Properties, which opens the dialog; Copy) is no step and
        // marks nothing.
        const qv::EditStep step(m_objs);
        // The step's scope closes after this call, so the whole command becomes at most one undo
        // step.
        m_objs->SendMessageToObjects(command, true, nullptr, this);
    }
    Redraw();
}

// ------------------------------------------------------------------ properties

void CDiagramEditor::ShowProperties()
{
    // No selection shows nothing. More than one gets a message, because the dialog edits only one
    // object at a time.
    const int count = GetSelectCount();
    if (count == 0)
        return;
    if (count > 1) {
        qv::message_box(lang_text(kTextSelectOneObject), qv::MessageButtons::Ok, qv::MessageIcon::Information);
        return;
    }
    // Exactly one object is selected here, so GetSelectedObject returns that object.
    GetSelectedObject()->ShowProperties(this, true);
}

// Only a single selection receives the message. Otherwise it is dropped.
void CDiagramEditor::ShowPropertiesOnPage(const CExportData* message)
{
    if (GetSelectCount() == 1)
        GetSelectedObject()->ShowPropertiesOnPage(this, message);
}

void CDiagramEditor::SyncPropertyDialog()
{
    // Makes the one shown property dialog follow this canvas's selection, after a release or a
    // change of selection. Nothing happens without a container or a valid shown dialog.
    if (m_objs == nullptr || !CDiagramPropertyDlg::IsShownDialogValid())
        return;
    CDiagramPropertyDlg* shown = CDiagramPropertyDlg::GetShownDialog();
    const int count = GetSelectCount();
    CDiagramEntity* selected = GetSelectedObject();
    // The shown dialog is the selected object's own: compared by the object it
    // edits, since an object may hold its dialog through a slot that makes it.
    if (count == 1 && selected != nullptr && shown->GetEntity() == selected)
        return;
    // An edited object with no parent, or with another container as parent, belongs to another
    // page. Only a single selection here takes the dialog over, without asking first. For this
    // page's own object, its pending edits are offered through AskApply first.
    if (shown->GetEntity() == nullptr || shown->GetEntity()->GetParent() != m_objs) {
        // The dialog of another page's object, which stays selected there:
        // only one object selected here takes the dialog over, and the
        // dialog's show asks about the other's edits (Yes, No, Cancel).
        if (count != 1)
            return;
    } else if (!shown->AskApply()) {
        // A refused apply keeps the edits and the dialog where they are.
        return;
    }
    // Every other object is told to hide its properties, so the selected object's dialog is the
    // only one left.
    for (int i = 0; i < GetObjectCount(); ++i) {
        CDiagramEntity* obj = GetObject(i);
        if (obj != nullptr && !(count == 1 && obj == selected))
            obj->ShowProperties(this, false);
    }
    // With no selection, ShowProperties does nothing. With several, it shows its message.
    ShowProperties();
    // Checked again, because the calls above can close the dialog.
    if (CDiagramPropertyDlg::IsShownDialogValid())
        CDiagramPropertyDlg::RefreshShownDialog();
}

bool CDiagramEditor::MayEntitiesLeave(const std::vector<const CDiagramEntity*>& leaving, qv::EntityLeaving why)
{
    // Answers whether objects may leave the page. The answer is yes unless the shown dialog has
    // unasked edits for one of the leaving objects. Otherwise the user decides.
    if (!CDiagramPropertyDlg::IsShownDialogValid())
        return true;
    CDiagramPropertyDlg* shown = CDiagramPropertyDlg::GetShownDialog();
    // A dialog with no unasked edits, or one editing an object that stays, never stops the
    // removal.
    if (!shown->HasUnaskedEdits() || std::find(leaving.begin(), leaving.end(), shown->GetEntity()) == leaving.end())
        return true;
    const bool undo = why == qv::EntityLeaving::Undo;
    // Yes applies the edit as every apply does, as an undo step of its own.
    // Yes to an undo: applied after the undo, the edit would be lost with
    // the object the undo replaces, and there is no redo to get it back. So
    // this undo stops at the edit's step: the edit stays in the object, and
    // the next undo takes it back (an edit that changed nothing is no step,
    // and the undo goes on). Every other command goes on after Yes, with
    // the edit already in the object (and in the command's snapshot).
    const std::uint64_t changesBefore = m_objs != nullptr ? m_objs->GetChangeCount() : 0;
    // Applied checks the change count, so during an undo, only an apply that really changed the
    // page stops the undo. Kept refuses the removal, and NothingToAsk lets it go on.
    switch (shown->AskBeforeLosingEdits()) {
    case CDiagramPropertyDlg::EditFate::Applied:
        Redraw();
        // With no container there is no count to compare, so the undo goes on.
        return !undo || m_objs == nullptr || m_objs->GetChangeCount() == changesBefore;
    case CDiagramPropertyDlg::EditFate::Declined:
        // A page that closes leaves the edits as an end does: the save
        // question may still keep the page, and then the edits with it.
        if (why != qv::EntityLeaving::Closing)
            shown->DeclineEdits();
        return true;
    // The user kept the edits, so the objects stay.
    case CDiagramPropertyDlg::EditFate::Kept:
        return false;
    case CDiagramPropertyDlg::EditFate::NothingToAsk:
        break;
    }
    return true;
}

// ------------------------------------------------------------------ popup menus

QAction* CDiagramEditor::TrackPopupMenu(QMenu* menu, QPoint screen)
{
    // Blocks until the menu closes. Returns the chosen action, or null when the menu was
    // dismissed.
    return menu->exec(screen);
}

QMenu* CDiagramEditor::PageMenu()
{
    // Built on first use and kept, so later popups reuse the same menu object.
    if (m_popupMenu == nullptr)
        m_popupMenu = std::make_unique<CDiagramMenu>();
    return m_popupMenu->GetPopupMenu(this);
}

void CDiagramEditor::ShowPopup(QPoint screen, bool byKeys)
{
    QMenu* menu = PageMenu();
    if (menu == nullptr)
        return;
    QAction* chosen = nullptr;
    {
        // Keeps its effect on the menu for as long as the menu is open, and ends before the
        // command runs.
        const qv::MenuByKeys keys(*menu, byKeys);
        chosen = TrackPopupMenu(menu, screen);
    }
    // Each action carries its command id as data, so the page menu and the object commands go
    // through OnCommand.
    if (chosen != nullptr)
        OnCommand(chosen->data().toUInt());
}

void CDiagramEditor::ShowObjectPopup(CDiagramEntity* obj, QPoint screen, bool byKeys)
{
    // The menu is built, shown and destroyed inside the inner block. Only the command id survives,
    // so the command may remove the object and the menu along with it.
    if (obj == nullptr)
        return;
    // The object may go with the chosen command: the menu is done with first.
    unsigned command = 0;
    {
        const std::unique_ptr<QMenu> menu = qv::make_canvas_menu(ObjectMenuEntries(*obj), this);
        const qv::MenuByKeys keys(*menu, byKeys);
        if (QAction* chosen = TrackPopupMenu(menu.get(), screen))
            command = chosen->data().toUInt();
    }
    // An id of 0 means nothing was chosen.
    if (command != 0)
        OnCommand(command);
}

qv::CanvasMenuEntries CDiagramEditor::ObjectMenuEntries(const CDiagramEntity& obj) const
{
    qv::CanvasMenuEntries entries;
    // One entry for each object menu item. An item with command 0 gets an empty caption.
    for (const qv::PopupMenuItem& item : obj.GetPopupMenuItems())
        entries.push_back(
            {item.command, item.command != 0 ? QString::fromStdString(qv::popup_menu_caption(item)) : QString()});
    return entries;
}

bool CDiagramEditor::IsMenuKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Decides which keys count as the menu key. keyPressEvent checks it before any other key
    // handling.
    return qv::is_menu_key(key, modifiers);
}

void CDiagramEditor::ShowMenuByKeys()
{
    SetPanning(false);
    // With no single selected object, the page menu opens at the view's top-left corner.
    const QRect view = viewport()->rect();
    CDiagramEntity* obj = KeyTarget();
    if (obj == nullptr) {
        ShowPopup(viewport()->mapToGlobal(view.topLeft()), true);
        return;
    }
    // On the object brought into view (at the part of it in view, where it
    // is larger than the view).
    ScrollIntoView(*obj);
    // The menu opens at the centre of the visible part of the object. If none of it is visible
    // even after the scroll, it opens at the view's top-left corner.
    const QRect shown = qv::object_client_rect(*this, *obj).intersected(view);
    ShowObjectPopup(obj, viewport()->mapToGlobal(shown.isEmpty() ? view.topLeft() : shown.center()), true);
}

namespace {

// How far to scroll along one axis so that the span [start, end) lies in the
// view's [viewStart, viewEnd): not at all when it does; else by the least
// distance, and a span longer than the view shows its start.
int scroll_to_show(int start, int end, int viewStart, int viewEnd)
{
    // Example with a view of 0..400: the span 450..500 gives 100, the span -50..10 gives -50, and
    // the longer span 100..700 gives 100, which shows its start.
    if (start < viewStart || end - start > viewEnd - viewStart)
        return start - viewStart;
    return end > viewEnd ? end - viewEnd : 0;
}

} // namespace

// Scrolls by the least amount that shows the object's drawn area. It tries at most three times and
// stops as soon as a pass leaves both scroll positions unchanged.
void CDiagramEditor::ScrollIntoView(const CDiagramEntity& obj)
{
    // Again while it moves: a scroll may show or hide the other scroll bar,
    // which resizes the view.
    for (int pass = 0; pass < 3; ++pass) {
        const QRect view = viewport()->rect();
        // The whole of what shows of it selected: its border and its markers.
        const QRect place = qv::object_drawn_client_rect(*this, obj);
        const int dx = scroll_to_show(place.left(), place.left() + place.width(), view.left(), view.left() + view.width());
        const int dy = scroll_to_show(place.top(), place.top() + place.height(), view.top(), view.top() + view.height());
        // The positions are read before scrolling, so the check below can tell whether the bars
        // actually moved, for example when they are already at their ends.
        const int h = GetHScroll();
        const int v = GetVScroll();
        if (dx != 0)
            SetHScroll(h + dx);
        if (dy != 0)
            SetVScroll(v + dy);
        // An unchanged pass means the object is shown, or the bars cannot go further.
        if (GetHScroll() == h && GetVScroll() == v)
            return;
    }
}

// Scrolls only when the selection took effect, so an object that SelectObject left unselected does
// not move the view.
void CDiagramEditor::SelectObjectInView(CDiagramEntity* obj)
{
    SelectObject(obj);
    if (obj != nullptr && obj->IsSelected())
        ScrollIntoView(*obj);
}

CDiagramEntity* CDiagramEditor::KeyTarget() const
{
    // Only a single selection has a target. The IsSelected check also excludes an object that
    // GetSelectedObject returned but that is not selected.
    CDiagramEntity* obj = GetSelectCount() == 1 ? GetSelectedObject() : nullptr;
    return obj != nullptr && obj->IsSelected() ? obj : nullptr;
}

void CDiagramEditor::SelectNextObject(bool backwards)
{
    // Cycles through the shown objects and wraps at both ends. With five objects, forward from
    // index 4 goes to 0, and backward from 0 goes to 4. Adding count - 1 keeps the modulo from
    // going negative. When no selected object is in the list, it starts from the first one, or
    // from the last one going backward.
    const std::vector<CDiagramEntity*> shown = qv::shown_objects(*this);
    if (shown.empty())
        return;
    CDiagramEntity* current = GetSelectCount() > 0 ? GetSelectedObject() : nullptr;
    const auto found = std::find(shown.begin(), shown.end(), current);
    const auto count = static_cast<std::ptrdiff_t>(shown.size());
    std::ptrdiff_t next = backwards ? count - 1 : 0;
    if (found != shown.end())
        next = ((found - shown.begin()) + (backwards ? count - 1 : 1)) % count;
    SelectObjectInView(shown[static_cast<std::size_t>(next)]);
}

// ------------------------------------------------------------------ Qt events

void CDiagramEditor::mousePressEvent(QMouseEvent* event)
{
    // Any press clears the element note first.
    qv::clear_element_note(*this);
    const QPoint point = event->position().toPoint();
    m_lastMousePos = point;
    switch (event->button()) {
    case Qt::LeftButton:
        // The flag lets mouseMoveEvent and focusOutEvent end a drag whose release never reaches
        // this widget.
        m_leftButtonHeld = true;
        OnLButtonDown(event->modifiers(), point);
        break;
    case Qt::RightButton:
        OnRButtonDown(event->modifiers(), point);
        break;
    case Qt::MiddleButton:
        OnMButtonDown(event->modifiers(), point);
        break;
    default:
        break;
    }
    event->accept();
}

void CDiagramEditor::mouseMoveEvent(QMouseEvent* event)
{
    // The button came up where the canvas did not see it: the drag ends
    // where the canvas saw the mouse last, and this move drags nothing.
    if (m_leftButtonHeld && !event->buttons().testFlag(Qt::LeftButton))
        LeftButtonUp(event->modifiers(), m_lastMousePos);
    // Passes the move on even after a synthetic release, so the cursor updates. That move drags
    // nothing, because the mode has ended.
    OnMouseMove(event->modifiers(), event->position().toPoint());
    event->accept();
}

// The flag is cleared before the release runs, so a release that opens a window cannot run twice
// through focusOutEvent.
void CDiagramEditor::LeftButtonUp(Qt::KeyboardModifiers modifiers, QPoint point)
{
    m_leftButtonHeld = false;
    OnLButtonUp(modifiers, point);
}

void CDiagramEditor::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    m_lastMousePos = point;
    if (event->button() == Qt::LeftButton)
        LeftButtonUp(event->modifiers(), point);
    else if (event->button() == Qt::RightButton)
        OnRButtonUp(event->modifiers(), point);
    SetCursorShape(UpdateCursor());
    event->accept();
}

void CDiagramEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A left double click opens the properties. A double click of another button counts as a
    // press, so right and middle buttons behave the same on the second click.
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event->modifiers(), event->position().toPoint());
    else
        mousePressEvent(event);
    event->accept();
}

void CDiagramEditor::wheelEvent(QWheelEvent* event)
{
    // Only the vertical wheel delta is used, and the position is not used by OnMouseWheel.
    OnMouseWheel(event->angleDelta().y(), event->position().toPoint());
    event->accept();
}

void CDiagramEditor::keyPressEvent(QKeyEvent* event)
{
    qv::clear_element_note(*this);
    // The menu key is handled before the key flags, so it works even when m_keyFlags turns the
    // other keys off.
    if (IsMenuKey(event->key(), event->modifiers())) {
        event->accept();
        ShowMenuByKeys();
        return;
    }
    // An object that a key selects (Tab, Insert, a paste, an undo) comes
    // into view whole, where the keys and the menu keys work on it.
    const CDiagramEntity* before = KeyTarget();
    // An arrow moves the selection (with Shift, resizes it): a screen reader
    // hears where the object the keys work on went, as the eye sees it.
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // The rectangle is recorded before the key, so the announcement afterwards only happens when
    // the selected object's rectangle actually changed and the canvas shows it.
    CDiagramEntity* moving = arrow && GetSelectCount() > 0 ? GetSelectedObject() : nullptr;
    const qv::Rect was = moving != nullptr ? moving->GetRect() : qv::Rect{};
    if (OnKeyDown(key, event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
    // Shift tells the announcement that the arrow resized rather than moved.
    if (moving != nullptr && qv::canvas_shows(*this, moving) && moving->GetRect() != was)
        qv::canvas_object_moved(*this, moving, event->modifiers().testFlag(Qt::ShiftModifier));
    // Only a new key target scrolls the view. Arrow moves of the same object do not.
    if (CDiagramEntity* target = KeyTarget(); target != nullptr && target != before)
        ScrollIntoView(*target);
}

void CDiagramEditor::contextMenuEvent(QContextMenuEvent* event)
{
    // A mouse context menu event is ignored, because the right-button release already opens the
    // menus through OnRButtonUp. Only the keyboard reason opens one here.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    event->accept();
    ShowMenuByKeys();
}

void CDiagramEditor::focusInEvent(QFocusEvent* event)
{
    // The base handler runs first, then the focus is announced for the canvas.
    QAbstractScrollArea::focusInEvent(event);
    qv::tell_canvas_focus(*this);
}

void CDiagramEditor::focusOutEvent(QFocusEvent* event)
{
    // A window that takes the keys while the button is held (a question, a
    // popup menu) takes the mouse too: its release will not come here.
    if (m_leftButtonHeld)
        LeftButtonUp(QGuiApplication::keyboardModifiers(), m_lastMousePos);
    // Ends panning along with the drag, so neither carries on after the focus has moved elsewhere.
    OnKillFocus();
    QAbstractScrollArea::focusOutEvent(event);
}

bool CDiagramEditor::focusNextPrevChild(bool /*next*/)
{
    // The canvas wants every key, Tab included, also inside a dialog.
    return false;
}
