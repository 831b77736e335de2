#pragma once
// What the progress bar and the slider share: the colour pair (a flag and a
// CSS colour text) kept as the second MISC text of the record
// (WidgetColorPair). The record text is the one place it lives, so clones,
// undo copies and saved lines always carry it; the flag also decides whether
// a fill colour marked "no colour" draws translucent.

#include "widgets/widget_base.h"
#include "widgets/widget_color_pair.h"

#include <string>

namespace qv {

class ColorPairWidget : public WidgetBase {
public:
    // The pair as the record holds it.
    WidgetColorPair GetColorPair() const;
    unsigned GetColorFlag() const { return GetColorPair().flag; }
    std::string GetColorText() const { return GetColorPair().color; }
    // Writes "%u^^%s" (flag 0 or 1) into the second MISC text.
    void SetColorPair(unsigned flag, const std::string& color);

    // Translucent fill only while the colour flag is set.
    bool AllowsTranslucentFill() const override { return GetColorFlag() != 0; }

protected:
    // A new widget's pair is "0^^". colorOnlyAfterDigit: the colour text is
    // read only when the flag field starts with a digit (the slider);
    // otherwise whenever it is present.
    ColorPairWidget(const WidgetTraits& traits, bool colorOnlyAfterDigit);

private:
    bool m_colorOnlyAfterDigit;
};

} // namespace qv
