#pragma once
// One run of formatted text: its characters, font, alignment and link, and
// once laid out the rectangle it is drawn in.

#include "foundation/html_font.h"

#include <cstdint>
#include <string>

// Pixel coordinates of the laid-out text. 64-bit so that no input, however
// large its fonts or long its text, can overflow the arithmetic.
struct HtmlPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// A rectangle whose left and top edges are inside and whose right and bottom
// edges are outside.
struct HtmlRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    std::int64_t Width() const { return right - left; }
    std::int64_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(HtmlPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void Offset(std::int64_t dx, std::int64_t dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Grows to hold other too; empty rectangles add nothing.
    void Unite(const HtmlRect& other);

    bool operator==(const HtmlRect&) const = default;
};

enum HtmlAlign : std::uint16_t {
    kHtmlAlignLeft = 0,
    kHtmlAlignCenter = 1,
    kHtmlAlignRight = 2,
};

class CHTMLAtom {
public:
    std::string m_text;      // entities already decoded
    CHTMLFont m_font;
    HtmlRect m_rect;         // empty until laid out
    std::int64_t m_ascent = 0;
    std::uint16_t m_alignment = kHtmlAlignLeft; // in force when the text was parsed
    int m_line = 0;          // the line the run was placed on; kHtmlNoLine for an empty line's filler
    std::string m_link;      // the link target; empty when the run is no link
    bool m_hover = false;    // the pointer rests on this run
};

// The line number of the filler that keeps an empty line's height: it belongs
// to no numbered line, so alignment never shifts it sideways.
inline constexpr int kHtmlNoLine = -1;
