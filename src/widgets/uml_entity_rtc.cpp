/*
 * Sets up the clock widget and keeps its four settings (mode, clock format, first and last counter
 * unit) as property strings, read and written through WidgetPropertyStrings by fixed index. Every
 * setter passes the full count of four, so a shorter list is grown first. Preview turns a set of
 * those settings into fixed sample text without touching any object.
 */
#include "widgets/uml_entity_rtc.h"

#include "widgets/widget_property_strings.h"

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityRTC::kTypeName, "displejrtc", {80, 20}, {16, 12}, 0xF6F6D8,
                                   {.langId = 22195}, {.literal = "10:20"}};

enum Index : int { Mode = 0, ClockFormat = 1, FirstUnit = 2, LastUnit = 3, FullCount = 4 };

} // namespace

CUMLEntityRTC::CUMLEntityRTC()
    : WidgetKind(qv::WidgetTraits{.fontRule = qv::FontSizeRule{8, 2, 3, 0, 1, 1}})
{
    EnableColorItem();
    EnableFontItem(true);
    EnableMemItem0(1);
    EnableLookItem(0, 1, 0, 0);
    ApplyDefaults(kDefaults);
    // Creates all four entries up front, so every index the getters and setters use exists on a
    // new widget.
    WidgetPropertyStrings::EnsureCount(*this, FullCount);
}

int CUMLEntityRTC::GetMode() const
{
    // Any stored value other than 1, including a missing one read as 0, counts as clock mode.
    return WidgetPropertyStrings::GetMode(*this, Mode, 0) == 1 ? 1 : 0;
}

void CUMLEntityRTC::SetMode(int mode)
{
    WidgetPropertyStrings::SetMode(*this, Mode, mode, 1, FullCount);
}

int CUMLEntityRTC::GetClockFormat() const
{
    return WidgetPropertyStrings::GetInt(*this, ClockFormat);
}

int CUMLEntityRTC::GetFirstUnit() const
{
    return WidgetPropertyStrings::GetInt(*this, FirstUnit);
}

int CUMLEntityRTC::GetLastUnit() const
{
    return WidgetPropertyStrings::GetInt(*this, LastUnit);
}

void CUMLEntityRTC::SetClockFormat(int format)
{
    WidgetPropertyStrings::SetInt(*this, ClockFormat, format, FullCount);
}

void CUMLEntityRTC::SetFirstUnit(int unit)
{
    WidgetPropertyStrings::SetInt(*this, FirstUnit, unit, FullCount);
}

void CUMLEntityRTC::SetLastUnit(int unit)
{
    WidgetPropertyStrings::SetInt(*this, LastUnit, unit, FullCount);
}

std::string CUMLEntityRTC::Preview(int mode, int format, int firstUnit, int lastUnit)
{
    constexpr const char* kUnknown = "???";
    if (mode == 0) {
        switch (format) {
        case 0:
            return "07.09.2018 11:03:42";
        case 1:
            return "07.09.2018";
        case 2:
            return "11:03:42";
        default:
            return kUnknown;
        }
    }
    if (mode != 1)
        return kUnknown;
    // Per unit (days, hours, minutes, seconds): the first part shown, a later one.
    struct Part {
        const char* first;
        const char* later;
    };
    constexpr Part kParts[] = {{"1234d", ""}, {"1234h", " 17h"}, {"1234m", " 8m"}, {"1234s", " 41s"}};
    std::string text;
    for (int unit = 0; unit < 4; ++unit) {
        // Days only as the first unit; the others from the first to the last.
        const bool present = unit == 0 ? firstUnit == 0 : firstUnit <= unit && lastUnit >= unit;
        if (present)
            text += text.empty() ? kParts[unit].first : kParts[unit].later;
    }
    // Empty only when no unit qualified, for example first 2 and last 1.
    return text.empty() ? kUnknown : text;
}
