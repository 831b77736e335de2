/*
 * Keeps the dynamic string's maximum length in property string 0 and mirrors it into the variable
 * binding's element count. Reads clamp the stored number to 1 to 40, SetMaxLength clamps after
 * asserting, and GetExportData resyncs the count before exporting. A file-read length such as 0 or
 * 99 therefore exports as 1 or 40.
 */
#include "widgets/uml_entity_dstring.h"

#include "foundation/debug_assert.h"
#include "widgets/widget_property_strings.h"

#include <algorithm>

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityDString::kTypeName, "dstring", {80, 20}, {16, 12}, 0xF6F6D8,
                                   {.langId = 22165}, {.literal = "Abcd"}};

constexpr int kLengthIndex = 0;
constexpr int kFullCount = 1;

} // namespace

CUMLEntityDString::CUMLEntityDString()
    : WidgetKind(qv::WidgetTraits{.fontRule = qv::FontSizeRule{10, 1, 3, 0, 1, 1}})
{
    EnableColorItem();
    EnableFontItem(true);
    EnableMemItem0(1);
    EnableLookItem(0, 1, 0, 0);
    ApplyDefaults(kDefaults);
    GetMemItem0()->element_size = 1;
    SetMaxLength(kMaxLength);
}

int CUMLEntityDString::GetMaxLength() const
{
    return std::clamp(WidgetPropertyStrings::GetInt(*this, kLengthIndex, kMaxLength), 1, kMaxLength);
}

void CUMLEntityDString::SetMaxLength(int n)
{
    QV_ASSERT(n >= 1 && n <= kMaxLength);
    n = std::clamp(n, 1, kMaxLength);
    WidgetPropertyStrings::SetInt(*this, kLengthIndex, n, kFullCount);
    GetMemItem0()->element_count = n;
}

CExportData CUMLEntityDString::GetExportData()
{
    // A length read from a file does not pass through SetMaxLength, so the count is refreshed from
    // the clamped value here.
    GetMemItem0()->element_count = GetMaxLength();
    return CUMLEntity::GetExportData();
}
