/*
 * Gives the value-list widgets their shared traits and their accessors onto value list 0. It also
 * provides DrawCells, which paints one equal cell per entry and hands each non-empty cell, with
 * its index, to the kind's content callback.
 */
#include "widgets/value_list_widget.h"

#include "canvas/legacy_painter.h"
#include "widgets/widget_cells.h"

namespace qv {

namespace {

WidgetTraits value_list_traits()
{
    WidgetTraits traits;
    traits.fontRule = FontSizeRule{8, 2, 1, 4, 1, 1};
    // GetTitle then reads property string 0 when there is one; linkable false makes GetLinkCode
    // return LinkNone.
    traits.titleFromPropertyString = true;
    traits.linkable = false;
    return traits;
}

} // namespace

ValueListWidget::ValueListWidget()
    : WidgetBase(value_list_traits())
{
}

std::string ValueListWidget::GetValueItem(int i) const
{
    return GetStringValueArray0()->GetText(i);
}

int ValueListWidget::GetValueItemCount() const
{
    return GetStringValueArray0()->GetSize();
}

void ValueListWidget::SetValueItem(int i, const std::string& text, float value)
{
    GetStringValueArray0()->SetAt(i, text, value);
}

bool ValueListWidget::IsVertical() const
{
    const LOOKITEM& look = GetLookItem();
    return look.orientation_offered != 0 && look.orientation != 0;
}

void ValueListWidget::DrawCells(QPainter* dc, const Rect& rect,
                                const std::function<void(int index, const Rect& cell)>& content)
{
    if (dc == nullptr)
        return;
    select_black_pen(*dc);
    select_solid_brush(*dc, GetFillColor());
    const std::vector<Rect> cells = equal_cells(rect, GetValueItemCount(), IsVertical(), ZoomedLength(kCellGap));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Rect& cell = cells[i];
        if (cell.IsEmpty())
            continue;
        DrawBackground(dc, cell);
        if (i == 0)
            DrawTopLeftEdge(dc, cell);
        else
            DrawBottomRightEdge(dc, cell);
        content(static_cast<int>(i), cell);
    }
    // The marker is drawn once over the whole rectangle after every cell, so no cell paints over
    // it.
    CUMLEntity::Draw(dc, rect);
}

} // namespace qv
