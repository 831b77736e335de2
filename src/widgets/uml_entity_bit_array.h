#pragma once
// The bit array: one cell per bit of its variable (MEMITEM 0), each with a
// bit label and the text of its entry in the value list (STRINGVALUEARRAY 0,
// in bit order; initially "text0", "text1", "text2" with the values 0, 1, 2).
// The look offers the orientation and the scale side (reversed numbering).
//
// Property strings: 0 the title when present (else "?").
// Beside them the four integer settings of qv::WithIntSettings (not stored).

#include "widgets/value_list_widget.h"

class CUMLEntityBitArray
    : public qv::WidgetKind<CUMLEntityBitArray, qv::WithIntSettings<qv::ValueListWidget>> {
public:
    static constexpr const char* kTypeName = "uml_bitarray";

    CUMLEntityBitArray();

    // The bit label of cell i: "b" and the bit number, counted from the far
    // end when the look puts the scale on the right.
    std::string GetBitLabel(int i) const;

    // One cell per entry: the bit label in bold in the cell's first 20
    // units, the entry's text in the rest.
    void Draw(QPainter* dc, const qv::Rect& rect) override;
    // The first cell's text.
    std::string GetVisibleText() const override;

private:
    // The entry shown in cell i.
    int ShownIndex(int i) const;
};
