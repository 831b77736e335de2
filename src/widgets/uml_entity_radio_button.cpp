/*
 * Configures the radio button's items and three default options, then draws it through the shared
 * value-list cells. Each option text is split at "#href=" into a shown part and a link part; the
 * link is drawn in bold and the shown part as the cell's title. The first option's shown part is
 * the widget's visible text.
 */
#include "widgets/uml_entity_radio_button.h"

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityRadioButton::kTypeName, "radiobutton", {150, 20}, {24, 12}, 0xCCCCCC,
                                   {.langId = 22194}, {.literal = "?"}};

} // namespace

CUMLEntityRadioButton::CUMLEntityRadioButton()
{
    EnableMemItem0(0);
    EnableColorItem();
    EnableFontItem(false);
    GetStringValueArray0()->Enable(0);
    EnableLookItem(1, 0, 0, 0);
    ApplyDefaults(kDefaults);
    SetValueItem(0, "1", 1.0f);
    SetValueItem(1, "2", 2.0f);
    SetValueItem(2, "3", 3.0f);
}

std::pair<std::string, std::string> CUMLEntityRadioButton::SplitOption(const std::string& text)
{
    const std::size_t p = text.find("#href=");
    if (p == std::string::npos)
        return {text, std::string()};
    // For "Pump#href=p2", p is 4 and the result is {"Pump", "href=p2"}: only the "#" is dropped.
    return {text.substr(0, p), text.substr(p + 1)};
}

std::string CUMLEntityRadioButton::GetVisibleText() const
{
    return GetValueItemCount() > 0 ? SplitOption(GetValueItem(0)).first : std::string();
}

void CUMLEntityRadioButton::Draw(QPainter* dc, const qv::Rect& rect)
{
    DrawCells(dc, rect, [&](int i, const qv::Rect& cell) {
        const auto [shown, link] = SplitOption(GetValueItem(i));
        if (!link.empty())
            DrawBoldText(dc, cell, link);
        DrawTitleText(dc, cell, shown, false, false);
    });
}
