#pragma once
// A measurer with fixed character cells, so that layout can be worked out by
// hand: every character (a whole UTF-8 sequence, or a stray byte) is one cell
// wide; a cell is the font's point size rounded to whole pixels (at least 1)
// wide; the ascent is the cell width and the descent a quarter of it (at least
// 1). Bold and italic change nothing.

#include "foundation/html_device.h"

class HtmlFixedMeasurer : public HtmlMeasurer {
public:
    void SelectFont(const CHTMLFont& font) override;
    std::int64_t TextWidth(std::string_view text) override;
    std::int64_t Ascent() override { return m_cell; }
    std::int64_t Descent() override { return m_cell / 4 > 0 ? m_cell / 4 : 1; }

    // The cell width of the selected font.
    std::int64_t Cell() const { return m_cell; }
    // How many fonts were selected (layout selects one per run).
    int SelectCount() const { return m_selects; }

private:
    std::int64_t m_cell = 8;
    int m_selects = 0;
};
