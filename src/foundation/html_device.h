#pragma once
// What the formatted-text engine needs of a drawing surface: measuring text in
// a font, and drawing one laid-out run. The Qt program measures and draws with
// its fonts (foundation/qt/html_qt_device.h); tests and fuzzing measure with
// fixed character cells (foundation/html_fixed_measurer.h).

#include "foundation/html_atom.h"
#include "foundation/html_font.h"

#include <cstdint>
#include <string_view>

class HtmlMeasurer {
public:
    virtual ~HtmlMeasurer() = default;

    // Makes font the one that the calls below measure with.
    virtual void SelectFont(const CHTMLFont& font) = 0;
    // The advance width of the text (UTF-8) on one line.
    virtual std::int64_t TextWidth(std::string_view text) = 0;
    // Ascent and descent of the selected font; a run is ascent + descent high.
    virtual std::int64_t Ascent() = 0;
    virtual std::int64_t Descent() = 0;
};

class HtmlPainter {
public:
    virtual ~HtmlPainter() = default;

    // Draws the text on one line into rect (clipped to it), from its top-left
    // corner, in the font's face, size, weight, slant, underline and colour.
    virtual void DrawRun(const CHTMLFont& font, const HtmlRect& rect, std::string_view text) = 0;
};
