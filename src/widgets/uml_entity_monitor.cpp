/*
 * Constructs the value monitor by enabling its colour, font, colour range, display format,
 * variable and a border-only look before applying its defaults.
 */
#include "widgets/uml_entity_monitor.h"

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityMonitor::kTypeName, "monitor", {80, 20}, {16, 12}, 0xF6F6D8,
                                   {.langId = 22179}, {.literal = "1234"}};

} // namespace

CUMLEntityMonitor::CUMLEntityMonitor()
    : WidgetKind(qv::WidgetTraits{.fontRule = qv::FontSizeRule{10, 1, 3, 0, 1, 1}})
{
    EnableColorItem();
    EnableFontItem(true);
    EnableColorMinMax();
    EnableShowFormat0(0);
    EnableMemItem0(0);
    EnableLookItem(0, 1, 0, 0);
    ApplyDefaults(kDefaults);
}
