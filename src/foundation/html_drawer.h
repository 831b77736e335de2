#pragma once
// The laid-out text of one formatted-text control: the runs of the text cut
// into fragments that fit a rectangle, placed line by line on a common
// baseline, aligned per line and centred vertically; drawn on request, and
// asked which link lies under a point.

#include "foundation/html_atom.h"
#include "foundation/html_device.h"
#include "foundation/html_font.h"

#include <cstdint>
#include <string_view>
#include <vector>

class CHTMLDrawer {
public:
    CHTMLDrawer() = default;
    virtual ~CHTMLDrawer() = default;

    // Replaces the laid-out text with text laid out into rect: parsed with the
    // base font (copied, never changed) and default alignment, wrapped at the
    // rectangle's right edge, each line aligned, the block centred vertically
    // when it is lower than the rectangle is high. Returns the bottom of the
    // laid-out block; 0 when the text yields no run.
    std::int64_t Layout(HtmlMeasurer& measurer, std::string_view text, const CHTMLFont& base_font,
                        const HtmlRect& rect, std::uint16_t default_alignment);

    // Draws every run; a run the pointer rests on is drawn in the hover colour
    // (0x00BBGGRR), underlined when hover_underline is set.
    void Draw(HtmlPainter& painter, std::uint32_t hover_colour, bool hover_underline) const;

    // The first link run (in drawing order) whose rectangle holds the point;
    // null when there is none.
    const CHTMLAtom* HitTest(HtmlPoint point) const;

    // Marks atom (a link run of this layout, or null for none) as the one the
    // pointer rests on and clears the mark on every other link run. The
    // rectangle of each run whose mark changed is united into changed. True
    // when at least one run changed.
    bool SetHoverLink(const CHTMLAtom* atom, HtmlRect& changed);

    int GetLinkCount() const { return static_cast<int>(m_links.size()); }

    // The laid-out runs in drawing order.
    const std::vector<CHTMLAtom>& Atoms() const { return m_atoms; }

    // Lays the text out and draws it once, with no run hovered.
    static void DrawHTML(HtmlMeasurer& measurer, HtmlPainter& painter, std::string_view text,
                         const CHTMLFont& base_font, const HtmlRect& rect, std::uint16_t default_alignment);

private:
    std::vector<CHTMLAtom> m_atoms;
    std::vector<std::size_t> m_links; // indexes into m_atoms
};
