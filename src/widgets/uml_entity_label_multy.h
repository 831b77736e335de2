#pragma once
// The multi-text label: a list of (text, value) pairs (STRINGVALUEARRAY 0,
// empty at first) and a variable (MEMITEM 0); the web page shows the text
// belonging to the variable's value, the editor the text of the entry that
// was selected when the dialog was last applied. Starts without a border.
//
// Property strings: 0 the shown text (missing: the title "Text 1").
// Beside them the four integer settings of qv::WithIntSettings (not stored).

#include "widgets/widget_base.h"

#include <string>

class CUMLEntityLabelMulty : public qv::WidgetKind<CUMLEntityLabelMulty, qv::WithIntSettings<qv::WidgetBase>> {
public:
    static constexpr const char* kTypeName = "uml_labelmulty";

    CUMLEntityLabelMulty();

    // Property string 0 when the list has an entry, else CUMLEntity::GetTitle.
    // Also the widget's title.
    std::string GetText() const { return PropertyTextOrTitle(); }
    // Writes property string 0, growing the list to one entry.
    void SetText(const std::string& text) { SetPropertyText(text); }

    // Background without a pen of its own, then the title (the shown text).
    void Draw(QPainter* dc, const qv::Rect& rect) override;
};
