#include "widgets/uml_entity_spin.h"

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntitySpin::kTypeName, "spin", {80, 16}, {24, 12}, 0xCCCCCC,
                                   {.langId = 22209}, {.literal = "+/-"}};

} // namespace

CUMLEntitySpin::CUMLEntitySpin()
    : WidgetKind(qv::WidgetTraits{.fontRule = qv::FontSizeRule{8, 5, 3, 5, 3, 4}, .titleUpdatesMinimum = false})
{
    EnableMemItem0(0);
    EnableMinMax0();
    EnableColorItem();
    EnableFontItem(false);
    GetStringValueArray0()->Enable(0);
    EnableLookItem(1, 0, 0, 0);
    ApplyDefaults(kDefaults);
    SetStep(0, "+", 1.0f);
    SetStep(1, "-", -1.0f);
}

std::string CUMLEntitySpin::GetStepText(int i) const
{
    const STRINGVALUEARRAY* steps = GetStringValueArray0();
    return steps->HasIndex(i) ? steps->GetText(i) : CUMLEntity::GetTitle();
}

float CUMLEntitySpin::GetStepValue(int i) const
{
    return GetStringValueArray0()->GetValue(i);
}

void CUMLEntitySpin::SetStep(int i, const std::string& text, float value)
{
    GetStringValueArray0()->SetAt(i, text, value);
}
