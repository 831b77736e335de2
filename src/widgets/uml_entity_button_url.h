#pragma once
// The link button: shows a caption and performs one of six link actions
// chosen by a letter "A" to "F". A to C work with a target page (and an extra
// text) or, instead, with a variable (MEMITEM 1, its enable flag 0 until the
// page check sets it) and its value list (STRINGVALUEARRAY 1, flag 0 likewise);
// D to F use neither. MEMITEM 3 gives it the event page.
//
// Property strings, all four created by the constructor:
//   0 extra text (language text 22154 followed by "...")
//   1 caption, the text the button shows (language text 22155)
//   2 target page ("index2.html")
//   3 link letter "A" to "F" ("B")
// A getter of a missing entry gives an empty text. A line read from a file
// may carry fewer entries: the setters first grow the list to all four.

#include "widgets/widget_base.h"

#include <string>

class CUMLEntityButtonURL : public qv::WidgetKind<CUMLEntityButtonURL> {
public:
    static constexpr const char* kTypeName = "uml_buttonURL";

    CUMLEntityButtonURL();

    std::string GetExtraText() const;
    void SetExtraText(const std::string& text);
    std::string GetCaption() const;
    void SetCaption(const std::string& text);
    std::string GetTargetPage() const;
    void SetTargetPage(const std::string& text);
    std::string GetLinkMode() const;
    void SetLinkMode(const std::string& text);

    // The caption.
    std::string GetTitle() const override { return GetCaption(); }
    // The button face: background, raised edge, title.
    void Draw(QPainter* dc, const qv::Rect& rect) override;
};
