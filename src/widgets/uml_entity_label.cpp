/*
 * Implements the text label. The constructor enables colour, font and a border-only look, applies
 * defaults and then switches the border off. The date and time flags are property strings 1 and 2.
 * GetShownText builds the editor's text from the title and fixed samples, which Draw paints.
 */
#include "widgets/uml_entity_label.h"

#include "widgets/text_label_traits.h"
#include "widgets/widget_property_strings.h"

#include "canvas/legacy_painter.h"

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityLabel::kTypeName, "label", {80, 20}, {1, 1}, 0xCCCCCC,
                                   {.literal = "Text"}, {.literal = "Text"}};

constexpr int kShowDateIndex = 1;
constexpr int kShowTimeIndex = 2;
constexpr int kFullCount = 3;

// The sample date and time the editor shows in place of the runtime's.
constexpr const char* kSampleDate = " 18.11.2012";
constexpr const char* kSampleTime = " 15:30:25";

} // namespace

CUMLEntityLabel::CUMLEntityLabel()
    : WidgetKind(qv::text_label_traits())
{
    EnableColorItem();
    EnableFontItem(true);
    EnableLookItem(0, 1, 0, 0);
    ApplyDefaults(kDefaults);
    // Set after ApplyDefaults, so every new label starts with the border off.
    GetLookItem().border_shown = 0;
}

bool CUMLEntityLabel::GetShowDate() const
{
    return WidgetPropertyStrings::GetFlag(*this, kShowDateIndex);
}

bool CUMLEntityLabel::GetShowTime() const
{
    return WidgetPropertyStrings::GetFlag(*this, kShowTimeIndex);
}

void CUMLEntityLabel::SetShowDate(bool show)
{
    // kFullCount makes setting the date alone still grow the list to three entries, so the time
    // entry exists too.
    WidgetPropertyStrings::SetFlag(*this, kShowDateIndex, show, kFullCount);
}

void CUMLEntityLabel::SetShowTime(bool show)
{
    WidgetPropertyStrings::SetFlag(*this, kShowTimeIndex, show, kFullCount);
}

// Date always comes before time; with title "Text" and both flags set, the result is "Text
// 18.11.2012 15:30:25".
std::string CUMLEntityLabel::GetShownText() const
{
    std::string text = GetTitle();
    if (GetShowDate())
        text += kSampleDate;
    if (GetShowTime())
        text += kSampleTime;
    return text;
}

void CUMLEntityLabel::Draw(QPainter* dc, const qv::Rect& rect)
{
    if (dc == nullptr)
        return;
    qv::select_null_pen(*dc);
    DrawBackground(dc, rect);
    DrawTitleText(dc, rect, GetShownText(), false, false);
    CUMLEntity::Draw(dc, rect);
}
