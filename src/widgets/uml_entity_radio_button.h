#pragma once
// The radio button: one cell per option of its value list (STRINGVALUEARRAY
// 0: the text shown and the value written to the variable, MEMITEM 0;
// initially "1", "2", "3" with the values 1, 2, 3). An option text may carry
// a link part after "#href=". The look offers the orientation.
//
// Property strings: 0 the text of the option selected when the dialog was
// last applied; the title when present (else "?").
// Beside them the four integer settings of qv::WithIntSettings (not stored).

#include "widgets/value_list_widget.h"

#include <string>
#include <utility>

class CUMLEntityRadioButton
    : public qv::WidgetKind<CUMLEntityRadioButton, qv::WithIntSettings<qv::ValueListWidget>> {
public:
    static constexpr const char* kTypeName = "uml_radiobutton";

    CUMLEntityRadioButton();

    // An option text split at "#href=": {the shown part before it, the link
    // part from "href=" on}; without it, {the whole text, ""}.
    static std::pair<std::string, std::string> SplitOption(const std::string& text);

    // One cell per option: the link part in bold at the cell's top right,
    // the shown part in the widget's font.
    void Draw(QPainter* dc, const qv::Rect& rect) override;
    // The shown part of the first option.
    std::string GetVisibleText() const override;
};
