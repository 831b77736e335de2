#pragma once
// The spin: two halves, a plus and a minus step, that add their value to the
// variable (MEMITEM 0) within its range (MINMAX 0). The value list
// (STRINGVALUEARRAY 0) holds entry 0 the plus step ("+", 1.0) and entry 1 the
// minus step ("-", -1.0): the text shown on each half and the value added.
// The look offers the orientation. No property strings.

#include "widgets/widget_base.h"

#include <string>

class CUMLEntitySpin : public qv::WidgetKind<CUMLEntitySpin> {
public:
    static constexpr const char* kTypeName = "uml_spin";

    CUMLEntitySpin();

    // Text of entry i when it exists, else CUMLEntity::GetTitle.
    std::string GetStepText(int i) const;
    // Value of entry i when it exists, else 0.
    float GetStepValue(int i) const;
    // Sets entry i, growing the list to i + 1 entries when needed.
    void SetStep(int i, const std::string& text, float value);

    // The plus half with step 0's text and the minus half with step 1's,
    // side by side or (turned) one above the other.
    void Draw(QPainter* dc, const qv::Rect& rect) override;
    // The plus half's text.
    std::string GetVisibleText() const override { return GetStepText(0); }
};
