/*
 * Draws a bit array as one cell per value-list entry, each cell showing a bold bit label and the
 * entry's text. ShownIndex maps a cell to an entry and reverses the order when the look's fourth
 * option is both offered and chosen. The bit label, the visible text and the drawing all go
 * through ShownIndex, so they stay in step.
 */
#include "widgets/uml_entity_bit_array.h"

namespace {

const qv::WidgetDefaults kDefaults{CUMLEntityBitArray::kTypeName, "bitarray", {200, 20}, {24, 12}, 0xCCCCCC,
                                   {.langId = 22151}, {.literal = "?"}};

// Width of the bit label's box; the text starts one unit after it.
constexpr int kLabelWidth = 20;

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

int CUMLEntityBitArray::ShownIndex(int i) const
{
    const LOOKITEM& look = GetLookItem();
    // Both flags must be nonzero. With three entries reversed, cell 0 shows entry 2 and is
    // labelled b2, and cell 2 shows entry 0.
    const bool reversed = look.fourth_offered != 0 && look.fourth_option != 0;
    return reversed ? GetValueItemCount() - 1 - i : i;
}

std::string CUMLEntityBitArray::GetBitLabel(int i) const
{
    return "b" + std::to_string(ShownIndex(i));
}

std::string CUMLEntityBitArray::GetVisibleText() const
{
    // An empty list gives an empty text; without this check, ShownIndex(0) would be -1 when
    // reversed.
    return GetValueItemCount() > 0 ? GetValueItem(ShownIndex(0)) : std::string();
}

void CUMLEntityBitArray::Draw(QPainter* dc, const qv::Rect& rect)
{
    DrawCells(dc, rect, [&](int i, const qv::Rect& cell) {
        const int label = cell.left + ZoomedLength(kLabelWidth);
        DrawBoldText(dc, {cell.left, cell.top, label, cell.bottom}, GetBitLabel(i));
        DrawTitleText(dc, {label + ZoomedLength(1), cell.top, cell.right, cell.bottom},
                      GetValueItem(ShownIndex(i)), false, false);
    });
}
