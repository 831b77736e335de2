#pragma once
// What the bit array and the radio button share: one cell per entry of the
// value list (STRINGVALUEARRAY 0), the title from property string 0, the
// minimum size from the font (8 + 2s by 4 + s), and no link points.

#include "widgets/widget_base.h"

#include <string>

namespace qv {

class ValueListWidget : public WidgetBase {
public:
    // Text of entry i ("no init!" past the end).
    std::string GetValueItem(int i) const;
    int GetValueItemCount() const;
    // Sets entry i, growing the list to i + 1 entries when needed.
    void SetValueItem(int i, const std::string& text, float value);

protected:
    ValueListWidget();
};

} // namespace qv
