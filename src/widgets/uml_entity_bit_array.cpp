#include "widgets/uml_entity_bit_array.h"

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityBitArray::kTypeName, "bitarray", {200, 20}, {24, 12}, 0xCCCCCC,
                                   {.langId = 22151}, {.literal = "?"}};

} // namespace

CUMLEntityBitArray::CUMLEntityBitArray()
{
    EnableMemItem0(0);
    EnableColorItem();
    EnableFontItem(false);
    GetStringValueArray0()->Enable(0);
    EnableLookItem(1, 0, 0, 1);
    ApplyDefaults(kDefaults);
    SetValueItem(0, "text0", 0.0f);
    SetValueItem(1, "text1", 1.0f);
    SetValueItem(2, "text2", 2.0f);
}
