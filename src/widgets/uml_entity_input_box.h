#pragma once
// The input box: the operator types a value for its variable (MEMITEM 0)
// within its range (MINMAX 0), shaped by its display format (SHOWFORMAT 0,
// separator only), font and colours, with a text beside the field.
//
// Property strings: 0 the text (missing: the title is shown).

#include "widgets/widget_base.h"

#include <string>

class CUMLEntityInputBox : public qv::WidgetKind<CUMLEntityInputBox> {
public:
    static constexpr const char* kTypeName = "uml_inputbox";

    CUMLEntityInputBox();

    // Property string 0 when the list has an entry, else CUMLEntity::GetTitle.
    // Also the widget's title.
    std::string GetText() const { return PropertyTextOrTitle(); }
    // Writes property string 0 (growing the list to one entry), then
    // UpdateMinimumSize.
    void SetText(const std::string& text);

    // Minimum size from the text: twice its width by its height in the font
    // item's face, its size taken as a pixel height, bold italic; nothing
    // changes for an empty text. A widget smaller than that is widened to the
    // right by the minimum width (and raised to the minimum height). Needs the
    // application's fonts: without a GUI application object nothing changes.
    void UpdateMinimumSize() override;

    // Split at right - width / 2: the left part a sunken sample field with
    // "1234", the right part from two units further on in the widget's
    // colours with its text.
    void Draw(QPainter* dc, const qv::Rect& rect) override;
    // What the eye reads on it: the sample value with its text ("1234 °C").
    std::string GetVisibleText() const override;

private:
    bool m_growing = false;
};
