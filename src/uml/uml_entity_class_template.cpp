/*
 * Adds a template parameter type to the class shape and draws it in a dotted box over the class
 * box's top-right corner. Copy, the line reading and writing, and Draw each run the class's
 * behaviour first and then handle the parameter type.
 */
#include "uml/uml_entity_class_template.h"

#include "canvas/legacy_painter.h"
#include "uml/shape_text.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

constexpr double kParameterFontHeight = 10.0;
constexpr double kFontHeight = 12.0;

} // namespace

CUMLEntityClassTemplate::CUMLEntityClassTemplate()
    : CUMLEntityClass(kTypeName, kDialogTemplate, kDefaultNameString)
{
}

std::unique_ptr<CDiagramEntity> CUMLEntityClassTemplate::Clone() const
{
    return clone_shape(*this);
}

void CUMLEntityClassTemplate::Copy(const CDiagramEntity* src)
{
    if (src == nullptr || src == this)
        return;
    // Everything the class copies is taken first. The parameter type is copied only when the
    // source is itself a template, so copying from a plain class keeps the current type.
    CUMLEntityClass::Copy(src);
    if (const auto* other = dynamic_cast<const CUMLEntityClassTemplate*>(src))
        m_parameterType = other->m_parameterType;
}

bool CUMLEntityClassTemplate::FromString(const std::string& text)
{
    return ReadClassLine(text, &m_parameterType);
}

std::string CUMLEntityClassTemplate::GetString() const
{
    return ClassLine(&m_parameterType);
}

std::unique_ptr<CUMLEntityClassTemplate> CUMLEntityClassTemplate::CreateFromString(const std::string& line)
{
    return shape_from_line<CUMLEntityClassTemplate>(line);
}

qv::Rect CUMLEntityClassTemplate::ParameterRect(const qv::Rect& rect, int typeWidth) const
{
    const double zoom = GetZoom();
    const int c = qv::to_int_rounded(GetMarkerSize().cx * zoom);
    // With rect 100 wide, c = 8 at zoom 1 and a type 30 wide, w = 50. The box then spans 66 pixels
    // ending at rect.right + 8, and is 20 high with its bottom at rect.top + 4.
    const int w = std::max(rect.Width() / 2, typeWidth);
    qv::Rect box;
    box.right = rect.right + c;
    box.left = box.right - (w + 2 * c);
    box.bottom = rect.top + c / 2;
    box.top = box.bottom - (qv::to_int_rounded(kFontHeight * zoom) + c);
    return box;
}

void CUMLEntityClassTemplate::Draw(QPainter* dc, const qv::Rect& rect)
{
    CUMLEntityClass::Draw(dc, rect);
    // The class box is drawn even when there is no parameter type. Only the parameter box needs a
    // non-empty type.
    if (dc == nullptr || m_parameterType.empty())
        return;
    const QFont font = qv::shape_font(GetFontName(), qv::to_int_rounded(kParameterFontHeight * GetZoom()), {}, dc);
    qv::Rect box = ParameterRect(rect, qv::shape_text_width(font, m_parameterType, dc));

    qv::select_white_brush(*dc);
    QPen dotted(Qt::black);
    dotted.setStyle(Qt::DotLine);
    // The pen has width 0, so the dotted border does not thicken with the zoom.
    dotted.setWidth(0);
    dc->setPen(dotted);
    qv::draw_rectangle(*dc, box);
    // The text box is shrunk by 1 pixel on each side so the text does not paint over the dotted
    // border.
    box = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    qv::draw_shape_text(dc, box, m_parameterType, font, qv::ShapeTextAlign::CentreMiddle);

    qv::select_white_brush(*dc);
    qv::select_black_pen(*dc);
}
