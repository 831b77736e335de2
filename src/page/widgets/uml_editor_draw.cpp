// The page canvas's drawing: the package path, the elements of the current
// package, the arcs where link segments cross, and the page as an SVG picture.

#include "page/widgets/uml_editor.h"

#include "canvas/legacy_painter.h"
#include "foundation/qt/page_font.h"
#include "foundation/lang_strings.h"
#include "foundation/safe_file_save.h"
#include "foundation/user_messages.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/qt/resource_icons.h"
#include "page/uml_entity_container.h"
#include "page/uml_line_segment.h"
#include "page/widgets/link_crossings.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>

namespace {

constexpr const char* kSection = "page editor";
constexpr const char* kPictureDescription = "UMLEditor Drawing";
constexpr std::uint32_t kPictureBackground = 0xFFFFFF;
constexpr std::uint32_t kGridColor = 0xC0C0C0;

int scaled(double value, double zoom)
{
    return qv::to_int_rounded(value * zoom);
}

// A crossing's box: marker-sized around the point, one unit inside.
qv::Rect crossing_box(qv::Point at, int mw, int mh)
{
    return {at.x - mw + 1, at.y - mh + 1, at.x + mw - 1, at.y + mh - 1};
}

// The part of the page the painter can reach, in its own (zoomed page)
// coordinates: its device, within its clip when it has one.
QRectF painted_area(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    QRectF area = painter.worldTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    if (painter.hasClipping())
        area &= painter.clipBoundingRect();
    return area;
}

// How far above and below its box a link segment draws: its labels and title.
double label_reach(const CDiagramEntity& obj, double zoom)
{
    return (14 + obj.GetMarkerSize().cx) * zoom + 2;
}

// Whether the object's box, with room above and below for the selection
// markers and for a link segment's labels, lies level with the area: nothing
// else can show when it does not. Cheap, so that on a large page most objects
// are passed by before anything else is asked of them.
bool level_with(const CDiagramEntity& obj, const QRectF& area, double zoom)
{
    const qv::Rect r = obj.GetRect().Normalized();
    const double reach = std::max(obj.GetMarkerSize().cy * zoom + 2, label_reach(obj, zoom));
    return r.top * zoom - reach <= area.bottom() && r.bottom * zoom + reach >= area.top();
}

// Whether anything the object draws can fall into the area: its box with
// room for the selection markers, and for a link segment its labels and
// title (above and below a horizontal one, beside a vertical one).
bool may_show(const CDiagramEntity& obj, const CUMLLineSegment* segment, const QRectF& area, double zoom)
{
    const qv::Rect r = obj.GetRect().Normalized();
    double marginX = obj.GetMarkerSize().cx * zoom + 2;
    double marginY = obj.GetMarkerSize().cy * zoom + 2;
    if (segment != nullptr) {
        marginY = std::max(marginY, label_reach(*segment, zoom));
        const bool texts = !segment->CDiagramEntity::GetTitle().empty() || !segment->GetStartLabel().empty() ||
                           !segment->GetEndLabel().empty() || !segment->GetSecondStartLabel().empty() ||
                           !segment->GetSecondEndLabel().empty();
        // Texts beside a vertical segment reach as far as they are long.
        if (texts && !segment->IsHorizontal())
            return r.top * zoom - marginY <= area.bottom() && r.bottom * zoom + marginY >= area.top();
    }
    const QRectF box(r.left * zoom - marginX, r.top * zoom - marginY, r.Width() * zoom + 2 * marginX,
                     r.Height() * zoom + 2 * marginY);
    return box.intersects(area);
}

} // namespace

// ------------------------------------------------------------------ drawing

void CUMLEditor::DrawObjects(QPainter* dc, double zoom)
{
    CUMLEntityContainer* page = Page();
    if (page == nullptr || dc == nullptr) {
        CDiagramEditor::DrawObjects(dc, zoom);
        return;
    }
    DrawPackagePath(dc, zoom);
    // The current package's objects in z-order (what the page's GetAt hands
    // out but for the placeholder), and of those only what can show: on a
    // large page most of them lie outside the window. A crossing that shows
    // lies on two segments that show.
    const std::string package = page->GetCurrentPackage();
    const bool allPackages = package == CUMLEntityContainer::kAllPackages;
    const QRectF area = painted_area(*dc);
    std::vector<qv::AxisSegment> segments;
    const CDiagramEntityContainer::EntityList& objects = page->GetData();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        CDiagramEntity* obj = objects[i].get();
        if (!level_with(*obj, area, zoom))
            continue;
        const auto* element = dynamic_cast<const CUMLEntity*>(obj);
        if (element != nullptr && !allPackages && element->GetPackage() != package)
            continue;
        const auto* segment = element != nullptr ? dynamic_cast<const CUMLLineSegment*>(element) : nullptr;
        if (!may_show(*obj, segment, area, zoom))
            continue;
        obj->DrawObject(dc, zoom);
        if (segment != nullptr)
            segments.push_back({static_cast<int>(i), segment->GetRect(), segment->IsHorizontal()});
    }
    DrawCrossings(dc, zoom, segments);
}

void CUMLEditor::DrawGrid(QPainter* dc, const qv::Rect& rect, double zoom)
{
    const qv::Size grid = GetGridSize();
    if (dc == nullptr || grid.cx <= 0 || grid.cy <= 0 || GetGridPenStyle() != 0) {
        CDiagramEditor::DrawGrid(dc, rect, zoom);
        return;
    }
    // The canvas's solid grid, but only the lines and the stretch of each
    // that can show: a large page has thousands of lines, most of them
    // outside the window.
    const QRectF area = painted_area(*dc);
    const qv::Size page = GetVirtualSize();
    const int columns = page.cx / grid.cx;
    const int rows = page.cy / grid.cy;
    const int top = std::max(0, qv::to_int_truncated(area.top()) - 1);
    const int bottom = std::min(rect.Height(), qv::to_int_truncated(area.bottom()) + 2);
    const int left = std::max(0, qv::to_int_truncated(area.left()) - 1);
    const int right = std::min(rect.Width(), qv::to_int_truncated(area.right()) + 2);
    // Each line is one pixel wide and leaves out its end point, as the
    // canvas draws it; filled as a one-pixel rectangle, which costs a
    // fraction of a stroked line.
    const QColor colour = qv::to_qcolor(GetGridColor());
    const double stepX = grid.cx * zoom;
    const double stepY = grid.cy * zoom;
    for (int i = std::max(0, qv::to_int_truncated(left / stepX) - 1); i <= columns; ++i) {
        const int x = qv::to_int_rounded(grid.cx * i * zoom);
        if (x > right)
            break;
        if (x >= left && top < bottom)
            dc->fillRect(QRect(x, top, 1, bottom - top), colour);
    }
    for (int j = std::max(0, qv::to_int_truncated(top / stepY) - 1); j <= rows; ++j) {
        const int y = qv::to_int_rounded(grid.cy * j * zoom);
        if (y > bottom)
            break;
        if (y >= top && left < right)
            dc->fillRect(QRect(left, y, right - left, 1), colour);
    }
    qv::select_black_pen(*dc);
}

void CUMLEditor::Print(QPainter* dc, const qv::Rect& rect, double zoom)
{
    m_printing = true;
    CDiagramEditor::Print(dc, rect, zoom);
    m_printing = false;
}

std::string CUMLEditor::GetShownPartCaption() const
{
    const std::string path = IsInPackage() ? GetPackagePath() : std::string();
    if (path.empty())
        return {};
    return format_text(dialog_text(kSection, "shown_package").toStdString(), {path});
}

void CUMLEditor::DrawPackagePath(QPainter* dc, double zoom)
{
    if (GetCurrentPackage().empty())
        return;
    const int d = qv::to_int_rounded(4 * zoom);
    const int s = qv::to_int_rounded(32 * zoom);
    if (!m_printing) {
        if (m_packageIcon.width() != s) {
            const QIcon icon = resource_icon(kPackageIcon);
            m_packageIcon = icon.isNull() ? QPixmap() : icon.pixmap(QSize(s, s));
        }
        if (!m_packageIcon.isNull())
            dc->drawPixmap(QRect(d, d, s, s), m_packageIcon);
    }
    const QFont font = qv::page_font("Arial", -qv::to_int_rounded(12 * zoom), {}, dc);
    dc->save();
    dc->setFont(font);
    dc->setPen(qv::to_qcolor(qv::text_color(*dc)));
    const QFontMetrics metrics(font, dc->device());
    dc->drawText(QPoint(7 * d, d + metrics.ascent()), QString::fromStdString(GetPackagePath()));
    dc->restore();
}

void CUMLEditor::DrawCrossings(QPainter* dc, double zoom, const std::vector<qv::AxisSegment>& segments)
{
    const std::vector<qv::LinkCrossing> crossings = qv::find_link_crossings(segments);
    if (crossings.empty())
        return;
    const std::uint32_t cover = IsGridVisible() ? GetGridColor() : GetBackgroundColor();
    const int mw = scaled(GetMarkerSize().cx, zoom);
    const int mh = scaled(GetMarkerSize().cy, zoom);
    const QRectF area = painted_area(*dc);
    for (const qv::LinkCrossing& crossing : crossings) {
        const qv::Point at{scaled(crossing.at.x, zoom), scaled(crossing.at.y, zoom)};
        const qv::Rect box = crossing_box(at, mw, mh);
        if (!QRectF(box.left, box.top, box.Width(), box.Height()).intersects(area))
            continue;
        const int midX = (box.left + box.right) / 2;
        const int midY = (box.top + box.bottom) / 2;
        // The jumping segment is painted over in the box, but for the crossing pixel.
        qv::select_solid_pen(*dc, cover, 1);
        qv::Rect half;
        if (crossing.jumperVertical) {
            qv::draw_line(*dc, {at.x, box.top}, {at.x, midY});
            qv::draw_line(*dc, {at.x, midY + 1}, {at.x, box.bottom});
            half = {box.left, box.top, midX, box.bottom};
        } else {
            qv::draw_line(*dc, {box.left, at.y}, {midX, at.y});
            qv::draw_line(*dc, {midX + 1, at.y}, {box.right, at.y});
            half = {box.left, box.top, box.right, midY};
        }
        // Half of the circle in the box, on the left of a vertical jump and
        // above a horizontal one.
        dc->save();
        dc->setClipRect(QRect(half.left, half.top, half.Width(), half.Height()), Qt::IntersectClip);
        qv::select_black_pen(*dc);
        qv::select_null_brush(*dc);
        qv::draw_ellipse(*dc, box);
        dc->restore();
    }
    qv::select_white_brush(*dc);
    qv::select_black_pen(*dc);
}

// ------------------------------------------------------------------ picture export

std::string CUMLEditor::RenderPictureSvg()
{
    const qv::Size size = GetVirtualSize();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(size.cx, size.cy));
    generator.setViewBox(QRect(0, 0, size.cx, size.cy));
    generator.setResolution(96);
    generator.setDescription(QString::fromLatin1(kPictureDescription));
    const std::uint32_t remembered = GetBackgroundColor();
    SetBackgroundColor(kPictureBackground);
    {
        QPainter painter(&generator);
        Print(&painter, {0, 0, size.cx, size.cy}, 1.0);
    }
    SetBackgroundColor(remembered);
    Redraw();
    return buffer.data().toStdString();
}

bool CUMLEditor::ExportPictureTo(const std::string& path, std::string& error)
{
    const std::string svg = RenderPictureSvg();
    return qv::save_file_safely(path, svg, error);
}

void CUMLEditor::ExportPicture()
{
    qv::FileChoice choice;
    choice.caption = dialog_text(kSection, "export_caption").toStdString();
    choice.filter = dialog_text(kSection, "export_filter").toStdString();
    choice.for_saving = true;
    choice.ending = "svg";
    const std::optional<std::string> chosen = qv::choose_file(choice);
    if (!chosen || chosen->empty())
        return;
    const std::string& path = *chosen;
    std::string error;
    if (!ExportPictureTo(path, error)) {
        const std::string text =
            format_text(dialog_text(kSection, "export_failed").toStdString(), {path, error});
        qv::message_box(text, qv::MessageButtons::Ok, qv::MessageIcon::Error);
    }
}
