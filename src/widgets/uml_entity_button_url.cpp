/*
 * Implements the link button over four property strings: extra text, caption, target page and link
 * letter. Every setter passes FullCount, so a shorter list read from a file grows to all four
 * entries before one is written, while getters read an entry as it stands. The constructor enables
 * the second variable binding and the second value list with their flags cleared, then writes the
 * four default strings.
 */
#include "widgets/uml_entity_button_url.h"

#include "foundation/lang_strings.h"
#include "widgets/button_face.h"
#include "widgets/button_traits.h"
#include "widgets/widget_property_strings.h"

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityButtonURL::kTypeName, "buttonURL", {80, 20}, {16, 12}, 0xB2B2B2,
                                   {.langId = 22153}, {.literal = ""}};

// FullCount is one past the last index, the size each setter grows the list to.
enum Index : int { ExtraText = 0, Caption = 1, TargetPage = 2, LinkMode = 3, FullCount = 4 };

} // namespace

CUMLEntityButtonURL::CUMLEntityButtonURL()
    : WidgetKind(qv::button_traits())
{
    EnableColorItem();
    EnableFontItem(false);
    EnableMemItem3();
    // The binding is enabled but its active_user is left at 0, and the value list's flag is
    // cleared the same way, so neither is marked in use from construction.
    MEMITEM* binding = GetMemItem1();
    binding->Enable(0);
    binding->active_user = 0;
    STRINGVALUEARRAY* values = GetStringValueArray1();
    values->Enable(0);
    values->flag = 0;
    ApplyDefaults(kDefaults);

    // The four entries exist before any default is written, so each setter below only replaces an
    // entry.
    WidgetPropertyStrings::EnsureCount(*this, FullCount);
    SetExtraText(lang_text(22154) + "...");
    SetCaption(lang_text(22155));
    SetTargetPage("index2.html");
    SetLinkMode("B");
}

std::string CUMLEntityButtonURL::GetExtraText() const
{
    return WidgetPropertyStrings::GetText(*this, ExtraText);
}

void CUMLEntityButtonURL::SetExtraText(const std::string& text)
{
    WidgetPropertyStrings::SetText(*this, ExtraText, text, FullCount);
}

std::string CUMLEntityButtonURL::GetCaption() const
{
    return WidgetPropertyStrings::GetText(*this, Caption);
}

void CUMLEntityButtonURL::SetCaption(const std::string& text)
{
    WidgetPropertyStrings::SetText(*this, Caption, text, FullCount);
}

std::string CUMLEntityButtonURL::GetTargetPage() const
{
    return WidgetPropertyStrings::GetText(*this, TargetPage);
}

void CUMLEntityButtonURL::SetTargetPage(const std::string& text)
{
    WidgetPropertyStrings::SetText(*this, TargetPage, text, FullCount);
}

std::string CUMLEntityButtonURL::GetLinkMode() const
{
    return WidgetPropertyStrings::GetText(*this, LinkMode);
}

void CUMLEntityButtonURL::SetLinkMode(const std::string& text)
{
    WidgetPropertyStrings::SetText(*this, LinkMode, text, FullCount);
}

void CUMLEntityButtonURL::Draw(QPainter* dc, const qv::Rect& rect)
{
    qv::draw_button_face(*this, dc, rect);
}
