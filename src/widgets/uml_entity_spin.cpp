/*
 * Sets up the spin with a plus step ("+", 1.0) and a minus step ("-", -1.0) in value list 0, after
 * ApplyDefaults. It draws the spin as the two halves from qv::spin_halves, each labelled with its
 * step's text.
 */
#include "widgets/uml_entity_spin.h"

#include "canvas/legacy_painter.h"
#include "widgets/widget_cells.h"

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntitySpin::kTypeName, "spin", {80, 16}, {24, 12}, 0xCCCCCC,
                                   {.langId = 22209}, {.literal = "+/-"}};

} // namespace

CUMLEntitySpin::CUMLEntitySpin()
    : WidgetKind(qv::WidgetTraits{.fontRule = qv::FontSizeRule{8, 5, 3, 5, 3, 4}, .titleUpdatesMinimum = false})
{
    EnableMemItem0(0);
    EnableMinMax0();
    EnableColorItem();
    EnableFontItem(false);
    GetStringValueArray0()->Enable(0);
    EnableLookItem(1, 0, 0, 0);
    ApplyDefaults(kDefaults);
    SetStep(0, "+", 1.0f);
    SetStep(1, "-", -1.0f);
}

std::string CUMLEntitySpin::GetStepText(int i) const
{
    const STRINGVALUEARRAY* steps = GetStringValueArray0();
    // An index the list lacks falls back to the base title, so a half still shows some text.
    return steps->HasIndex(i) ? steps->GetText(i) : CUMLEntity::GetTitle();
}

float CUMLEntitySpin::GetStepValue(int i) const
{
    return GetStringValueArray0()->GetValue(i);
}

void CUMLEntitySpin::SetStep(int i, const std::string& text, float value)
{
    GetStringValueArray0()->SetAt(i, text, value);
}

void CUMLEntitySpin::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    qv::select_black_pen(*dc);
    qv::select_solid_brush(*dc, GetFillColor());
    const LOOKITEM& look = GetLookItem();
    // Vertical only when the look both offers an orientation and has it set.
    const bool vertical = look.orientation_offered != 0 && look.orientation != 0;
    const auto [plus, minus] = qv::spin_halves(rect, vertical, ZoomedLength(qv::kCellGap));
    int step = 0;
    for (const qv::Rect& half : {plus, minus}) {
        if (half.IsEmpty()) {
            // The step index still advances past an empty half, so the minus half always shows
            // entry 1's text.
            ++step;
            continue;
        }
        DrawBackground(dc, half);
        DrawBottomRightEdge(dc, half);
        DrawTitleText(dc, half, GetStepText(step++), false, false);
    }
    qv::select_white_brush(*dc);
    CUMLEntity::Draw(dc, rect);
}
