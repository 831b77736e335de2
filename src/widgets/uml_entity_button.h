#pragma once
// The push button: writes a value to its variable (MEMITEM 0) when pressed.
// Its value list (STRINGVALUEARRAY 0) holds exactly two entries: 0 the on
// state ("ButtonON", 100.0), 1 the off state ("ButtonOFF", 0.0); the texts
// are what the button shows, the values what it writes. In mode B only the
// on state counts.
//
// Property strings: 0 the mode "modeA" / "modeB" (missing or other: mode A).
//
// Lines of the earlier format kept the on and off texts as property strings
// 0 and 1 and their values as the range (MINMAX 0) maximum and minimum;
// reading such a line fills the missing list entries from them.

#include "widgets/widget_base.h"

#include <string>

class CUMLEntityButton : public qv::WidgetKind<CUMLEntityButton> {
public:
    static constexpr const char* kTypeName = "uml_button";

    CUMLEntityButton();

    // 1 when property string 0 is "modeB"; 0 otherwise, also when missing.
    int GetMode() const;
    // "modeA" for 0, "modeB" for 1, an empty text for any other value;
    // grows the list to one entry.
    void SetMode(int mode);

    void SetOnState(const std::string& text, float value);
    void SetOffState(const std::string& text, float value);
    // Text or value of entry 0 or 1 ("no init!" and 0 when missing).
    std::string GetOnText() const;
    std::string GetOffText() const;
    float GetOnValue() const;
    float GetOffValue() const;

    // The on text.
    std::string GetTitle() const override { return GetOnText(); }

    // The button face: background, raised edge, title.
    void Draw(QPainter* dc, const qv::Rect& rect) override;

protected:
    void AfterRead() override;
};
