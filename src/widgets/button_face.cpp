/*
 * Paints the shared button face in this order: black pen, background, bottom-right edge and title,
 * then, with a white brush, the base entity's own drawing. The qualified call bypasses any
 * override. A null painter draws nothing.
 */
#include "widgets/button_face.h"

#include "canvas/legacy_painter.h"
#include "page/uml_entity.h"

#include <QPainter>

namespace qv {

void draw_button_face(CUMLEntity& button, QPainter* dc, const Rect& rect)
{
    if (dc == nullptr)
        return;
    select_black_pen(*dc);
    button.DrawBackground(dc, rect);
    button.DrawBottomRightEdge(dc, rect);
    button.DrawTitleText(dc, rect, button.GetTitle(), false, false);
    select_white_brush(*dc);
    button.CUMLEntity::Draw(dc, rect);
}

} // namespace qv
