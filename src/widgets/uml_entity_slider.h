#pragma once
// The slider: sets its variable (MEMITEM 0) within its range (MINMAX 0); the
// look offers the orientation, the scale values and a reversed scale. Its
// minimum stays 42 x 36 whatever its font. Its colour pair (flag and CSS
// colour text, tinting the exported slider) is the second MISC text of its
// record; the colour text is read only when the flag field starts with a digit.

#include "widgets/color_pair_widget.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CUMLEntitySlider : public qv::WidgetKind<CUMLEntitySlider, qv::ColorPairWidget> {
public:
    static constexpr const char* kTypeName = "uml_slider";

    CUMLEntitySlider();

    // Track and thumb, and with the values shown a scale of "%d" labels from
    // the range's minimum to its maximum (the other way round when the scale
    // is reversed) spread over the scale area.
    void Draw(QPainter* dc, const qv::Rect& rect) override;
    // The variable it sets with its range, or the range alone ("0 to 100"),
    // in the interface's language.
    std::string GetShownContent() const override;
    // Where the thumb stands on the scale: a fifth of the way from the
    // scale's first value (its minimum, its maximum when reversed), as a
    // whole number as the scale's labels are; the scale's ends as its labels
    // show them, step 1.
    std::optional<ScaleValue> GetShownScaleValue() const override;
};

namespace qv {

// One label of the slider's scale: its text and its top-left corner.
struct SliderLabel {
    std::string text;
    Point at;
};

// The scale's labels: `textWidth` measures a text in the scale's font. The
// ends are the range's, cut toward zero and held within the int range; the
// label count is (side * 10) / (12 * c) with c the wider end's width, at
// least 1 (also when c is 0); the last label is always the other end.
std::vector<SliderLabel> slider_scale_labels(const Rect& scale, bool vertical, bool reversed, double minimum,
                                             double maximum, const std::function<int(const std::string&)>& textWidth);

} // namespace qv
