/*
 * Draws the interface symbol as a filled ellipse with its bold name in a row above it. Only the
 * four corner selection markers are drawn, and a link code is found by testing the four link
 * marker squares. NameRect depends on the zoom and marker width, so Draw computes it from the same
 * values it draws with.
 */
#include "uml/uml_entity_interface.h"

#include "canvas/entity_hit_code.h"
#include "canvas/legacy_painter.h"
#include "foundation/lang_strings.h"
#include "uml/shape_text.h"

#include <QPainter>

namespace {

// Character height and row height of the name at zoom 1.
constexpr double kFontHeight = 12.0;
constexpr double kRowHeight = 14.0;

} // namespace

CUMLEntityInterface::CUMLEntityInterface()
    : CUMLShape(kTypeName, kDialogTemplate)
{
    // The minimum and maximum constraints are both kSide by kSide, which fixes the size.
    SetDefaultSize({kSide, kSide});
    // The title is set through CDiagramEntity directly, so the loaded string is stored without any
    // processing a derived SetTitle might apply.
    CDiagramEntity::SetTitle(LoadLangString(kDefaultNameString));
    SetConstraints({kSide, kSide}, {kSide, kSide});
    SetFillColor(kDefaultFill);
}

std::unique_ptr<CDiagramEntity> CUMLEntityInterface::Clone() const
{
    return clone_shape(*this);
}

bool CUMLEntityInterface::FromString(const std::string& text)
{
    return ReadLineWithTitle(text);
}

std::string CUMLEntityInterface::GetString() const
{
    return LineWithTitle();
}

std::unique_ptr<CUMLEntityInterface> CUMLEntityInterface::CreateFromString(const std::string& line)
{
    return shape_from_line<CUMLEntityInterface>(line);
}

qv::Rect CUMLEntityInterface::NameRect(const qv::Rect& rect, int nameWidth) const
{
    const double zoom = GetZoom();
    const int c = qv::to_int_rounded(GetMarkerSize().cx * zoom);
    const int row = qv::to_int_rounded(kRowHeight * zoom);
    qv::Rect name{rect.left, rect.top - row, rect.right, rect.top};
    // The d value is the overflow of the name plus two marker widths over the row. With a 32-wide
    // circle, c = 8 and a name 40 wide, d = 24 and the row grows by 12 on each side. An odd d
    // loses one pixel in the halving.
    const int d = nameWidth + 2 * c - name.Width();
    if (d > 0) {
        name.left -= d / 2;
        name.right += d / 2;
    }
    return name;
}

void CUMLEntityInterface::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    qv::select_black_pen(*dc);
    qv::select_solid_brush(*dc, GetFillColor());
    qv::draw_ellipse(*dc, rect);

    const QFont font = qv::shape_font(GetFontName(), qv::to_int_rounded(kFontHeight * GetZoom()), {.bold = true}, dc);
    const std::string title = GetTitle();
    const qv::Rect name = NameRect(rect, qv::shape_text_width(font, title, dc));
    qv::draw_shape_text(dc, name, title, font, qv::ShapeTextAlign::Centre, true);

    qv::select_black_pen(*dc);
    qv::select_white_brush(*dc);
}

std::optional<Qt::CursorShape> CUMLEntityInterface::GetCursor(int hitCode) const
{
    // Every hit code other than the body, including the corner markers, gets the arrow.
    if (hitCode == HitBody)
        return Qt::SizeAllCursor;
    return Qt::ArrowCursor;
}

void CUMLEntityInterface::DrawSelectionMarkers(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    qv::select_black_brush(*dc);
    for (int marker : {HitTopLeft, HitTopRight, HitBottomLeft, HitBottomRight})
        qv::draw_rectangle(*dc, GetSelectionMarkerRect(marker, rect));
}

int CUMLEntityInterface::GetLinkCode(qv::Point point) const
{
    int code = LinkNone;
    // The loop does not stop at the first match, so when marker squares overlap the side tested
    // last wins.
    for (int side : {LinkLeft, LinkTop, LinkRight, LinkBottom}) {
        if (GetLinkMarkerRect(side).PtInRect(point))
            code = side;
    }
    return code;
}
