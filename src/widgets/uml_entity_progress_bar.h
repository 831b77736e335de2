#pragma once
// The progress bar: shows the value of its variable (MEMITEM 0) as a bar
// filled within its range (MINMAX 0), optionally with the value as text
// (SHOWFORMAT 0), horizontally or vertically. Its page-file type is
// "uml_note". Its colour pair (flag and CSS colour text) is the second MISC
// text of its record; the colour text is read whatever the flag field holds.

#include "widgets/color_pair_widget.h"

class CUMLEntityProgressBar : public qv::WidgetKind<CUMLEntityProgressBar, qv::ColorPairWidget> {
public:
    static constexpr const char* kTypeName = "uml_note";

    CUMLEntityProgressBar();

    // The bar half full (the left half, or the lower half when vertical) in
    // the foreground colour (0xD9D99D without one), outlined in black when the
    // border is shown; the title over it when the value is shown.
    void Draw(QPainter* dc, const qv::Rect& rect) override;
    // The title where the value is shown; "" otherwise.
    std::string GetVisibleText() const override;
};
