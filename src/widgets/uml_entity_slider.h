#pragma once
// The slider: sets its variable (MEMITEM 0) within its range (MINMAX 0); the
// look offers the orientation, the scale values and a reversed scale. Its
// minimum stays 42 x 36 whatever its font. Its colour pair (flag and CSS
// colour text, tinting the exported slider) is the second MISC text of its
// record; the colour text is read only when the flag field starts with a digit.

#include "widgets/color_pair_widget.h"

class CUMLEntitySlider : public qv::WidgetKind<CUMLEntitySlider, qv::ColorPairWidget> {
public:
    static constexpr const char* kTypeName = "uml_slider";

    CUMLEntitySlider();
};
