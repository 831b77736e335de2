// Placing the waiting object by keys, and what a screen reader hears of the
// tool armed: a keyboard user finishes an insert command with Enter (or
// Ctrl+Enter) where a mouse user clicks, and leaves it with Escape.

#include "canvas/widgets/diagram_editor.h"

#include "canvas/diagram_entity.h"
#include "canvas/diagram_entity_container.h"
#include "canvas/widgets/canvas_accessibility.h"
#include "canvas/widgets/canvas_texts.h"
#include "canvas/widgets/element_faces.h"
#include "canvas/widgets/element_note.h"
#include "foundation/lang_strings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The canvas's text with the kind of object put in.
QString placing_text_of_kind(const char* key, const CDiagramEntity& obj)
{
    const std::string kind = qv::element_kind_name(obj).toStdString();
    return QString::fromStdString(format_text(qv::canvas_text(key).toStdString(), {kind}));
}

bool placing_overlap(const qv::Rect& a, const qv::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

qv::Point CDiagramEditor::PlaceInView(qv::Size size) const
{
    // The visible part of the page, in page units, less half a selection
    // marker at each side: the object shows whole with its markers.
    const qv::Size page = GetVirtualSize();
    const QSize view = viewport()->size();
    const int inset = m_markerSize.cx / 2 + 1;
    PlacingArea whole{inset, inset, page.cx - inset, page.cy - inset};
    double areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;
    if (RestraintArea(areaLeft, areaTop, areaRight, areaBottom))
        whole = whole.Within(qv::to_int_truncated(std::ceil(areaLeft)), qv::to_int_truncated(std::ceil(areaTop)),
                             qv::to_int_truncated(areaRight), qv::to_int_truncated(areaBottom));
    const PlacingArea visible = whole.Within(GetHScroll() + inset, GetVScroll() + inset,
                                             GetHScroll() + view.width() - inset, GetVScroll() + view.height() - inset);
    const std::vector<CDiagramEntity*> shown = qv::shown_objects(*this);
    const qv::Point middle = visible.Middle(size);
    if (const std::optional<qv::Point> place = NearestFreePlace(size, visible, middle, shown))
        return *place;
    // No room in view: the free place nearest to it, which then comes into view.
    if (const std::optional<qv::Point> place = NearestFreePlace(size, whole, middle, shown))
        return *place;
    return Snapped(visible, size, middle);
}

qv::Point CDiagramEditor::Snapped(const PlacingArea& area, qv::Size size, qv::Point point) const
{
    if (!GetSnapToGrid())
        return point;
    // On the grid, and the grid point inside the area.
    int x = SnapX(point.x);
    int y = SnapY(point.y);
    const int gx = std::max(1, GetGridSize().cx);
    const int gy = std::max(1, GetGridSize().cy);
    const int maxX = area.MaxLeft(size);
    const int maxY = area.MaxTop(size);
    while (x < area.left && x + gx <= maxX)
        x += gx;
    while (x > maxX && x - gx >= area.left)
        x -= gx;
    while (y < area.top && y + gy <= maxY)
        y += gy;
    while (y > maxY && y - gy >= area.top)
        y -= gy;
    return {x, y};
}

std::optional<qv::Point> CDiagramEditor::NearestFreePlace(qv::Size size, const PlacingArea& area, qv::Point near,
                                                          const std::vector<CDiagramEntity*>& shown) const
{
    const auto freeAt = [&](int x, int y) {
        const qv::Rect place{x, y, x + size.cx, y + size.cy};
        return std::none_of(shown.begin(), shown.end(), [&](const CDiagramEntity* obj) {
            qv::Rect covered = obj->GetRect().Normalized();
            // A line has no width of its own, yet it hides what lies under it.
            covered.right = std::max(covered.right, covered.left + 1);
            covered.bottom = std::max(covered.bottom, covered.top + 1);
            return placing_overlap(place, covered);
        });
    };
    const int minX = area.left;
    const int minY = area.top;
    const int maxX = area.MaxLeft(size);
    const int maxY = area.MaxTop(size);
    const qv::Point middle = Snapped(area, size, {std::clamp(near.x, minX, maxX), std::clamp(near.y, minY, maxY)});
    if (freeAt(middle.x, middle.y))
        return middle;
    // Rings of growing distance around the middle, a step apart (a grid
    // step when snapping); in each ring the places nearest the middle first.
    const bool snap = GetSnapToGrid();
    const int stepX = snap ? std::max(1, GetGridSize().cx) : 10;
    const int stepY = snap ? std::max(1, GetGridSize().cy) : 10;
    const int rings = std::max((maxX - minX) / stepX, (maxY - minY) / stepY) + 1;
    const auto distance = [&](const qv::Point& p) {
        const double dx = p.x - middle.x;
        const double dy = p.y - middle.y;
        return dx * dx + dy * dy;
    };
    for (int ring = 1; ring <= rings; ++ring) {
        std::vector<qv::Point> places;
        for (int i = -ring; i <= ring; ++i) {
            for (int j = -ring; j <= ring; ++j) {
                if (std::max(std::abs(i), std::abs(j)) != ring)
                    continue;
                const int x = middle.x + i * stepX;
                const int y = middle.y + j * stepY;
                if (x >= minX && x <= maxX && y >= minY && y <= maxY)
                    places.push_back({x, y});
            }
        }
        std::stable_sort(places.begin(), places.end(),
                         [&](const qv::Point& p, const qv::Point& q) { return distance(p) < distance(q); });
        for (const qv::Point& place : places)
            if (freeAt(place.x, place.y))
                return place;
    }
    return std::nullopt;
}

bool CDiagramEditor::PlaceDrawingObjectInView()
{
    if (m_objs == nullptr || m_drawObj == nullptr || !m_drawing || m_interactMode != ModeDrawing)
        return false;
    m_objs->Snapshot();
    UnselectAll();
    std::unique_ptr<CDiagramEntity> obj = m_drawObj->Clone();
    const qv::Size size = obj->GetDefaultSize();
    const qv::Point at = PlaceInView(size);
    obj->SetRect(at.x, at.y, at.x + size.cx, at.y + size.cy);
    obj->Select(true);
    CDiagramEntity* placed = obj.get();
    AddObject(std::move(obj));
    const QString told = placing_text_of_kind("tool_placed", *placed);
    if (!m_placeRepeatedly)
        StartDrawingObject(nullptr);
    ScrollIntoView(*placed);
    // Told by the object with its focus, which it takes now; the canvas says
    // nothing of it, or a reader would hear it twice.
    qv::set_element_note(*this, *placed, told);
    Redraw();
    SyncPropertyDialog();
    return true;
}

void CDiagramEditor::LeaveDrawingTool()
{
    const bool armed = m_drawObj != nullptr && m_drawing;
    m_drawing = false;
    m_interactMode = ModeNone;
    m_drawObj.reset();
    SetCursorShape(Qt::ArrowCursor);
    ShowDrawingToolHint();
    if (armed)
        TellReader(qv::canvas_text("tool_left"));
}

QString CDiagramEditor::DrawingToolHint() const
{
    if (!IsDrawingObject())
        return {};
    return placing_text_of_kind("tool_armed", *m_drawObj);
}

void CDiagramEditor::ShowDrawingToolHint()
{
    viewport()->setAccessibleDescription(DrawingToolHint());
}

void CDiagramEditor::TellReader(const QString& text)
{
    QWidget* shown = viewport();
    // The same words again are a change too: the description goes empty first.
    if (shown->accessibleDescription() == text)
        shown->setAccessibleDescription({});
    shown->setAccessibleDescription(text);
    // Placing ended: the canvas describes nothing any more (a reader says
    // nothing of an empty description). While an object waits, the words
    // told stay the description, as they say what to do next.
    if (!IsDrawingObject())
        shown->setAccessibleDescription({});
    // A reader hears a description's change only of its focus: when that is
    // an object on the canvas (the one just placed, a link's start picked),
    // the words are told of it too.
    qv::canvas_tell_of_focus(*this, text);
}
