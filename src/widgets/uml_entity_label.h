#pragma once
// The label: a fixed text, optionally followed by the current date and time
// that the web runtime fills in. Starts without a border.
//
// Property strings: 0 the text (missing: the title "Text" is shown);
// 1 show date "1"/"0" (missing: 0); 2 show time "1"/"0" (missing: 0).
// Beside them the four integer settings of qv::WithIntSettings (not stored).

#include "widgets/widget_base.h"

#include <string>

class CUMLEntityLabel : public qv::WidgetKind<CUMLEntityLabel, qv::WithIntSettings<qv::WidgetBase>> {
public:
    static constexpr const char* kTypeName = "uml_label";

    CUMLEntityLabel();

    // Property string 0 when the list has an entry, else CUMLEntity::GetTitle.
    // Also the widget's title.
    std::string GetText() const { return PropertyTextOrTitle(); }
    // Writes property string 0, growing the list to one entry.
    void SetText(const std::string& text) { SetPropertyText(text); }
    bool GetShowDate() const;
    bool GetShowTime() const;
    // Write "1" or "0" at index 1 or 2, growing the list to three entries.
    void SetShowDate(bool show);
    void SetShowTime(bool show);

    // What the editor shows: the title, then " 18.11.2012" with the date and
    // " 15:30:25" with the time, standing in for what the web page fills in.
    std::string GetShownText() const;

    // Background without a pen of its own, then the shown text.
    void Draw(QPainter* dc, const qv::Rect& rect) override;
};
