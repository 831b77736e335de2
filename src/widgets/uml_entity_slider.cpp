#include "widgets/uml_entity_slider.h"

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntitySlider::kTypeName, "slider", {104, 48}, {42, 36}, 0xF0F0F0,
                                   {.langId = 22205}, {.literal = ""}};

} // namespace

CUMLEntitySlider::CUMLEntitySlider()
    : WidgetKind(qv::WidgetTraits{.fontRule = std::nullopt, .titleUpdatesMinimum = false}, true)
{
    EnableColorItem();
    EnableColorMinMax();
    EnableMinMax0();
    EnableMemItem0(0);
    EnableLookItem(1, 0, 1, 1);
    ApplyDefaults(kDefaults);
}
