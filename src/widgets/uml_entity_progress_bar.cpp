#include "widgets/uml_entity_progress_bar.h"

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityProgressBar::kTypeName, "progressbar", {72, 24}, {24, 12}, 0xF6F6D8,
                                   {.langId = 22180}, {.literal = "1234"}};

} // namespace

CUMLEntityProgressBar::CUMLEntityProgressBar()
    : WidgetKind(qv::WidgetTraits{.fontRule = qv::FontSizeRule{10, 1, 3, 4, 4, 5}}, false)
{
    EnableColorItem();
    EnableFontItem(false);
    EnableColorMinMax();
    EnableMinMax0();
    EnableShowFormat0(0);
    EnableMemItem0(0);
    EnableLookItem(1, 1, 1, 0);
    ApplyDefaults(kDefaults);
}
