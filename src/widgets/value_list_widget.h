#pragma once
// What the bit array and the radio button share: one cell per entry of the
// value list (STRINGVALUEARRAY 0), the title from property string 0, the
// minimum size from the font (8 + 2s by 4 + s), and no link points.

#include "widgets/widget_base.h"

#include <functional>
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

    // Whether the look lays the cells out from top to bottom.
    bool IsVertical() const;
    // The cells' common part: the black pen, then for each entry's cell its
    // background, a raised top-left edge on the first cell and a raised
    // bottom-right edge on the others, and the kind's content; at the end the
    // problem marker. Cells too small to have an inside are left out.
    void DrawCells(QPainter* dc, const Rect& rect, const std::function<void(int index, const Rect& cell)>& content);
};

} // namespace qv
