/*
 * Implements the push button, whose two states live in value-list entries 0 (on) and 1 (off). The
 * constructor fills both entries. AfterRead fills any entry still missing after a line is read,
 * using the earlier layout where the texts were property strings 0 and 1 and the values were the
 * range's maximum and minimum. Drawing uses the shared button face.
 */
#include "widgets/uml_entity_button.h"

#include "widgets/button_face.h"
#include "widgets/button_traits.h"
#include "widgets/widget_property_strings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityButton::kTypeName, "button", {80, 20}, {16, 12}, 0xB2B2B2,
                                   {.langId = 22152}, {.literal = ""}};

constexpr int kOn = 0;
constexpr int kOff = 1;
constexpr int kModeIndex = 0;

// A range limit as a state value. The range comes from the file: a value
// beyond the float range becomes the largest float of its sign.
float float_of(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    return std::isnan(value) ? static_cast<float>(value)
                             : static_cast<float>(std::clamp(value, -largest, largest));
}

} // namespace

CUMLEntityButton::CUMLEntityButton()
    : WidgetKind(qv::button_traits())
{
    EnableMemItem0(0);
    EnableColorItem();
    EnableFontItem(false);
    EnableColorMinMax();
    GetStringValueArray0()->Enable(0);
    ApplyDefaults(kDefaults);
    SetOnState("ButtonON", 100.0f);
    SetOffState("ButtonOFF", 0.0f);
}

int CUMLEntityButton::GetMode() const
{
    // Only a helper result of exactly 1 counts as mode B; every other number, including the
    // fallback 0 passed here, maps to mode A.
    return WidgetPropertyStrings::GetMode(*this, kModeIndex, 0) == 1 ? 1 : 0;
}

void CUMLEntityButton::SetMode(int mode)
{
    WidgetPropertyStrings::SetMode(*this, kModeIndex, mode, 1);
}

void CUMLEntityButton::SetOnState(const std::string& text, float value)
{
    GetStringValueArray0()->SetAt(kOn, text, value);
}

void CUMLEntityButton::SetOffState(const std::string& text, float value)
{
    GetStringValueArray0()->SetAt(kOff, text, value);
}

std::string CUMLEntityButton::GetOnText() const
{
    return GetStringValueArray0()->GetText(kOn);
}

std::string CUMLEntityButton::GetOffText() const
{
    return GetStringValueArray0()->GetText(kOff);
}

float CUMLEntityButton::GetOnValue() const
{
    return GetStringValueArray0()->GetValue(kOn);
}

float CUMLEntityButton::GetOffValue() const
{
    return GetStringValueArray0()->GetValue(kOff);
}

void CUMLEntityButton::AfterRead()
{
    const STRINGVALUEARRAY* states = GetStringValueArray0();
    const MINMAX* range = GetMinMax0();
    // The two entries are checked separately, so a line holding only the on state still gets its
    // off state from property string 1 and the range minimum.
    if (!states->HasIndex(kOn))
        SetOnState(WidgetPropertyStrings::GetText(*this, 0), float_of(range->maximum));
    if (!states->HasIndex(kOff))
        SetOffState(WidgetPropertyStrings::GetText(*this, 1), float_of(range->minimum));
}

void CUMLEntityButton::Draw(QPainter* dc, const qv::Rect& rect)
{
    qv::draw_button_face(*this, dc, rect);
}
