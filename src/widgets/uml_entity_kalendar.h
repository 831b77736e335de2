#pragma once
// The calendar: presents a block of calendar data held in the PLC (174 words
// read through MEMITEM 0, variable part only), with an optional second
// variable (MEMITEM 1, whose address always follows the first binding's,
// with its own display format SHOWFORMAT 1 and range MINMAX 1), two optional
// value lists (STRINGVALUEARRAY 1 and 2, in use only while their flags are
// set), three further flags, a mode and a text.
//
// Property strings (constructor value; a missing entry reads as):
//   0 use the second variable "1" (0)     4 mode "modeA" ("modeAB", 2)
//   1 use value list 1 "0" (0)            5 flag 5 "1" (0)
//   2 use value list 2 "0" (0)            6 flag 6, empty (0)
//   3 flag 3 "0" (0)                      7 text, language text 22169 (empty)
// The size limits follow the mode: 550 x 320 in mode B, else 250 x 75.

#include "widgets/widget_base.h"

#include <string>

class CUMLEntityKalendar : public qv::WidgetKind<CUMLEntityKalendar> {
public:
    static constexpr const char* kTypeName = "uml_kalendar";

    CUMLEntityKalendar();

    // The integer value of the property string, 0 when missing.
    int GetUseBinding() const;
    int GetUseValueList1() const;
    int GetUseValueList2() const;
    int GetFlag3() const;
    int GetFlag5() const;
    int GetFlag6() const;
    // Write "1" for a nonzero value, "0" for 0, growing the list as needed.
    void SetUseBinding(int value);
    void SetFlag3(int value);
    void SetFlag5(int value);
    void SetFlag6(int value);
    // The same; a nonzero value also marks value list 1 or 2 used (mode 0),
    // a zero one unused (it keeps its entries).
    void SetUseValueList1(int value);
    void SetUseValueList2(int value);

    // 0 "modeA", 1 "modeB", 2 "modeAB" or anything else or missing.
    int GetMode() const;
    // "modeA", "modeB", "modeAB" for 0, 1, 2; any other value is a
    // programming error (debug assertion) and writes an empty text.
    void SetMode(int mode);
    // Property string 7; empty when missing.
    std::string GetText() const;
    void SetText(const std::string& text);
    // The caption (property string 7); "" without one (the placeholder
    // drawn then says nothing of this calendar).
    std::string GetVisibleText() const override { return GetText(); }

    // The size limits of the mode (minimum 550 x 320 in mode B, else
    // 250 x 75, no maximum), then the rectangle set again so it grows to them.
    void ApplyModeSize();
    // Copies the address part of the first binding into the second: kind,
    // PLC, area, address, size, symbol name, memory text, byte order, the
    // older channel fields, symbol object, channel reference and element
    // size; not the element count, enable flags or display format.
    void BindSecondVariable();

    // The size limits of the mode first (ApplyModeSize); then a framed box
    // with the text, or language text 22170 when the text is empty.
    void Draw(QPainter* dc, const qv::Rect& rect) override;

protected:
    // The value-list flags are set again to the values read (so the lists'
    // use follows them); the second variable is switched on and bound to the
    // first.
    void AfterRead() override;
};
