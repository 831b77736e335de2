#pragma once
// The value monitor: shows the value of its variable (MEMITEM 0) as text,
// formatted by its display format (SHOWFORMAT 0, whose prefix and suffix
// frame the title), recoloured by value range (COLORMINMAX), in its own font
// and colours; the look offers the border only. No settings of its own.

#include "widgets/widget_base.h"

class CUMLEntityMonitor : public qv::WidgetKind<CUMLEntityMonitor> {
public:
    static constexpr const char* kTypeName = "uml_monitor";

    CUMLEntityMonitor();
};
