/*
 * Constructs the multi-text label. It enables its variable, colour, colour range, font, an empty
 * text-value list and a border-only look, applies defaults and clears the border. Draw paints the
 * background, then the title as text.
 */
#include "widgets/uml_entity_label_multy.h"

#include "widgets/text_label_traits.h"

#include "canvas/legacy_painter.h"

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityLabelMulty::kTypeName, "labelmulty", {80, 20}, {1, 1}, 0xCCCCCC,
                                   {.langId = 22177}, {.literal = "Text 1"}};

} // namespace

CUMLEntityLabelMulty::CUMLEntityLabelMulty()
    : WidgetKind(qv::text_label_traits())
{
    EnableMemItem0(0);
    EnableColorItem();
    EnableColorMinMax();
    EnableFontItem(true);
    GetStringValueArray0()->Enable(0);
    EnableLookItem(0, 1, 0, 0);
    ApplyDefaults(kDefaults);
    // Cleared after ApplyDefaults, so a new widget starts borderless.
    GetLookItem().border_shown = 0;
}

void CUMLEntityLabelMulty::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    qv::select_null_pen(*dc);
    DrawBackground(dc, rect);
    DrawTitleText(dc, rect, std::nullopt, false, false);
    CUMLEntity::Draw(dc, rect);
}
