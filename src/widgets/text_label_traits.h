#pragma once
// The behaviour the label and the multi-text label share: minimum size from
// the font (10 + s / 2 by s), the title from property string 0, no link points.

#include "widgets/widget_base.h"

namespace qv {

inline WidgetTraits text_label_traits()
{
    return WidgetTraits{
        .fontRule = FontSizeRule{10, 1, 2, 0, 1, 1}, .titleFromPropertyString = true, .linkable = false};
}

} // namespace qv
