#pragma once
// The behaviour the push button and the link button share: minimum size from
// the font (8 + 5s / 4 by 5 + s); setting the title does not rerun it.

#include "widgets/widget_base.h"

namespace qv {

inline WidgetTraits button_traits()
{
    return WidgetTraits{.fontRule = FontSizeRule{8, 5, 4, 5, 1, 1}, .titleUpdatesMinimum = false};
}

} // namespace qv
